#pragma once
// The debug log: lines the game writes for developers. They go to standard error and are kept
// until someone (a test, the driver's `log`) takes them.
//
// Warnings are the engine's and the game's reports of faults they recovered from (a damaged file,
// a misused call). They go to standard error too, but are kept apart, so that the log the driver
// reads holds only what the game means to log.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

// For parts that report through a runtime once they have one (the preference store, the
// application): `line` to `sink`, or to standard error while there is none.
void WarnOrPrint(const std::function<void(std::string)>& sink, std::string line);

class DebugLog {
 public:
  void Log(std::string line);
  std::vector<std::string> TakeLines();
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetEcho(bool echoToStderr) { echo_ = echoToStderr; }

  void Warn(std::string line);
  const std::vector<std::string>& Warnings() const { return warnings_; }
  std::vector<std::string> TakeWarnings() { return std::exchange(warnings_, {}); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  bool echo_ = true;
};

}  // namespace tw
