#pragma once
// The debug log: lines the game writes for developers. They go to standard error and are kept
// until someone (a test, the driver's `log`) takes them.

#include <string>
#include <vector>

namespace tw {

class DebugLog {
 public:
  void Log(std::string line);
  std::vector<std::string> TakeLines();
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetEcho(bool echoToStderr) { echo_ = echoToStderr; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = true;
};

}  // namespace tw
