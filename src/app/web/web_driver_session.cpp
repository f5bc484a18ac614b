/*
 * Answers driver requests from the page one at a time, in the order they arrive. Take queues a
 * line and Pump works through the queue: `step` and `wait` stay at the head and hold back what is
 * behind them until the page has run enough frames, while the others are answered at once.
 * AfterFrame counts the page's frames and pumps again, so an answer is sent either from Take or
 * after a frame.
 */
#include "app/web/web_driver_session.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/backend/web/web_page.h"
#include "platform/driver/request_fields.h"

namespace tw {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Once the page has run the frames of a held request, this line gets the driver's usual step
// answer without running more.
constexpr const char* kNoFrames = R"({"op": "step", "frames": 0})";

}  // namespace

// Frames a request runs itself (the one a tap runs) are ordinary passes of the window loop.
class WebDriverSession::Host final : public DriverHost {
 public:
  explicit Host(WebLoop& loop) : loop_(loop) {}
  void RunFrame() override { loop_.Window().Step(kFrameSeconds); }
  double FrameDelta() const override { return kFrameSeconds; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "a screenshot to a file makes no sense in a page";
    return false;
  }
  bool ResizeScreen(int width, int height) override {
    loop_.Window().ResizeWindow(width, height);
    return true;
  }

 private:
  WebLoop& loop_;
};

// `host_` is declared before `driver_` because the driver is built with a reference to it.
WebDriverSession::WebDriverSession(Runtime& runtime, WebLoop& loop)
    : runtime_(runtime), host_(std::make_unique<Host>(loop)), driver_(runtime, *host_) {
  SetRequestHandler([this](int id, std::string line) { Take(id, std::move(line)); });
}

WebDriverSession::~WebDriverSession() {
  // The handler captured `this`, so it must go before the session does.
  SetRequestHandler(nullptr);
}

void WebDriverSession::Take(int id, std::string line) {
  queue_.push_back({id, std::move(line)});
  Pump();
}

void WebDriverSession::AfterFrame() {
  driver_.NoteFrameRun();
  // A `wait` counts frames too, as it has a cap on them.
  if (held_ != Held::Not) {
    --framesLeft_;
  }
  Pump();
}

void WebDriverSession::Answer(int id, const std::string& answer) {
  AnswerRequest(id, answer);
}

bool WebDriverSession::Hold(const Request& request) {
  nlohmann::json parsed;
  try {
    parsed = ParseRequestLine(request.line);
  } catch (const RequestError&) {
    Answer(request.id, driver_.HandleLine(request.line));  // the driver's own error
    return false;
  }
  const auto op = parsed.find("op");
  // A missing or non-string `op` becomes an empty name, matches no case here and goes to the
  // driver.
  const std::string name = op != parsed.end() && op->is_string() ? op->get<std::string>() : "";
  try {
    if (name == "step") {
      framesLeft_ =
          parsed.contains("frames") ? RequireInteger(parsed, "frames", 0, kMaxStepFrames) : 1;
      held_ = Held::Frames;
      return true;
    }
    if (name == "wait") {
      const double seconds = RequireNumber(parsed, "seconds", 0, kMaxWaitSeconds);
      until_ = runtime_.Time().RealtimeSinceStartup() + seconds;
      // A wait ends at its time or after this many frames, whichever comes first.
      framesLeft_ = kMaxStepFrames;
      held_ = Held::Time;
      return true;
    }
  } catch (const RequestError&) {
    Answer(request.id, driver_.HandleLine(request.line));  // refused before any frame runs
    return false;
  }
  if (name == "quit" || name == "screenshot") {
    const std::string why = name == "quit"
                                ? "quit makes no sense in a page: the page ends when its tab closes"
                                : "a screenshot to a file makes no sense in a page: take one of "
                                  "the page instead";
    nlohmann::json answer = {
        {"ok", false}, {"error", why}, {"frame", runtime_.Time().FrameCount()}};
    Answer(request.id, answer.dump());
    return false;
  }
  Answer(request.id, driver_.HandleLine(request.line));
  return false;
}

void WebDriverSession::Pump() {
  while (!queue_.empty()) {
    if (held_ == Held::Not) {
      if (!Hold(queue_.front())) {
        queue_.pop_front();
        continue;
      }
    }
    // The 1e-9 absorbs rounding in the clock sum, which could otherwise cost a wait one more
    // frame. A step of 0 frames is over right here, in the same call that started it.
    const bool over =
        held_ == Held::Frames
            ? framesLeft_ <= 0
            : runtime_.Time().RealtimeSinceStartup() + 1e-9 >= until_ || framesLeft_ <= 0;
    if (!over) return;
    held_ = Held::Not;
    // The id is copied out first because pop_front destroys the request.
    const int id = queue_.front().id;
    queue_.pop_front();
    Answer(id, driver_.HandleLine(kNoFrames));
  }
}

}  // namespace tw
