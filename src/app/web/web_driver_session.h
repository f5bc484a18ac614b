#pragma once
// The driver in the page: `window.tarnwell.request(line)` takes a request line of docs/driver.md
// and its promise resolves with the answer line. Requests are answered in order; `step` answers
// after that many of the page's animation frames and `wait` after that much real time, while the
// page goes on running its frames. `quit` and `screenshot` make no sense in a page and answer an
// error that says so.

#include <deque>
#include <memory>
#include <string>

#include "platform/backend/web/web_loop.h"
#include "platform/core/runtime.h"
#include "platform/driver/driver.h"

namespace tw {

class WebDriverSession {
 public:
  WebDriverSession(Runtime& runtime, WebLoop& loop);
  ~WebDriverSession();
  WebDriverSession(const WebDriverSession&) = delete;
  WebDriverSession& operator=(const WebDriverSession&) = delete;

  // After each of the page's frames.
  void AfterFrame();

 private:
  class Host;
  enum class Held { Not, Frames, Time };
  struct Request {
    int id;
    std::string line;
  };

  void Take(int id, std::string line);
  // Answers the queue's requests in order until one must wait for frames or time.
  void Pump();
  // Starts the request at the head; false when it was answered at once.
  bool Hold(const Request& request);
  void Answer(int id, const std::string& answer);

  Runtime& runtime_;
  std::unique_ptr<Host> host_;
  Driver driver_;
  std::deque<Request> queue_;
  Held held_ = Held::Not;
  long long framesLeft_ = 0;
  double until_ = 0;
};

}  // namespace tw
