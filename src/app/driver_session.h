#pragma once
// Driver mode: requests from standard input, answers on standard output, one JSON line each.

#include <istream>
#include <ostream>
#include <string>

#include "platform/driver/driver.h"

namespace tw {

class HeadlessBackend;
class SdlWindowLoop;

// Answers requests until end of input, a `quit` request or the game quitting by itself (which
// writes {"event": "quit"}). Frames advance only when a request asks. Returns the exit code.
int RunDriverSession(Runtime& runtime, DriverHost& host, std::istream& in, std::ostream& out);

// In a window: the game runs in real time between requests, which are read on a thread of their
// own and handled between frames; `step` and `wait` run frames of the fixed delta.
int RunWindowDriverSession(Runtime& runtime, SdlWindowLoop& loop, double delta, std::istream& in,
                           std::ostream& out);

class HeadlessDriverHost final : public DriverHost {
 public:
  explicit HeadlessDriverHost(HeadlessBackend& backend) : backend_(backend) {}
  void RunFrame() override;
  double FrameDelta() const override;
  bool Screenshot(const std::string& file, std::string& error) override;

 private:
  HeadlessBackend& backend_;
};

}  // namespace tw
