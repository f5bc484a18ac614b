#pragma once
// Driver mode: requests from standard input, answers on standard output, one JSON line each.

#include <istream>
#include <ostream>

#include "platform/driver/driver.h"
#include "platform/render/renderer.h"

namespace tw {

// Answers requests until end of input, a `quit` request or the game quitting by itself (which
// writes {"event": "quit"}). Returns the process exit code.
int RunDriverSession(Runtime& runtime, DriverHost& host, std::istream& in, std::ostream& out);

// Frames advance only when asked, each by a fixed delta; screenshots are drawn off screen on
// demand with `renderer` (may be null: screenshots then fail with a reason).
class HeadlessDriverHost final : public DriverHost {
 public:
  HeadlessDriverHost(Runtime& runtime, double delta, Renderer* renderer)
      : runtime_(runtime), delta_(delta), renderer_(renderer) {}
  void RunFrame() override { runtime_.RunFrame(delta_); }
  double FrameDelta() const override { return delta_; }
  bool Screenshot(const std::string& file, std::string& error) override;

 private:
  Runtime& runtime_;
  double delta_;
  Renderer* renderer_;
};

}  // namespace tw
