/*
 * Feeds request lines to a Driver and writes its answers, in two ways. The plain session blocks on
 * input and answers line by line. The window session has a reader thread fill a shared inbox,
 * which the main loop empties between frames, so the game keeps running while no request comes.
 * Both end through Answer when a request asks to quit or makes the game quit.
 */
#include "app/driver_session.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/device/application.h"
#include "platform/driver/request_fields.h"
#include "platform/render/renderer.h"

namespace tw {

namespace {

// Writes the answer; tells whether the session goes on.
bool Answer(Driver& driver, Application& app, const std::string& line, std::ostream& out) {
  // Flushed at once, since the requester may wait for this answer before it sends the next line.
  out << driver.HandleLine(line) << '\n' << std::flush;
  if (driver.QuitRequested()) return false;
  if (app.IsQuitRequested()) {
    out << R"({"event": "quit"})" << '\n' << std::flush;
    return false;
  }
  return true;
}

class WindowDriverHost final : public DriverHost {
 public:
  WindowDriverHost(Runtime& runtime, SdlWindowLoop& loop, double delta)
      : runtime_(runtime), loop_(loop), delta_(delta) {}
  // Step comes first in the condition so that it runs on every call; once it has returned false,
  // `open_` stays false.
  void RunFrame() override { open_ = loop_.Step(delta_) && open_; }
  double FrameDelta() const override { return delta_; }
  bool Screenshot(const std::string& file, std::string& error) override {
    Renderer* renderer = runtime_.GetService<Renderer>();
    if (!renderer) {
      error = "no renderer";
      return false;
    }
    return renderer->SaveScreenshot(file, error);
  }
  bool ResizeScreen(int width, int height) override {
    loop_.ResizeWindow(width, height);
    return true;
  }
  bool Open() const { return open_; }

 private:
  Runtime& runtime_;
  SdlWindowLoop& loop_;
  double delta_;
  bool open_ = true;
};

}  // namespace

int RunDriverSession(Runtime& runtime, DriverHost& host, std::istream& in, std::ostream& out) {
  Driver driver(runtime, host);
  Application& app = Application::Get(runtime);
  std::string line;
  while (ReadRequestLine(in, line))
    if (!Answer(driver, app, line, out)) break;
  return 0;
}

int RunWindowDriverSession(Runtime& runtime, SdlWindowLoop& loop, double delta, std::istream& in,
                           std::ostream& out) {
  WindowDriverHost host(runtime, loop, delta);
  Driver driver(runtime, host);
  Application& app = Application::Get(runtime);

  // The reader only hands lines over; everything else happens on the main thread. It may
  // outlive this function (blocked in a read), so what it shares is owned jointly.
  struct Inbox {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
  };
  auto inbox = std::make_shared<Inbox>();
  // Detached because a blocked read cannot be joined. The thread holds `in` by reference, so the
  // stream must outlive it as well.
  std::thread([inbox, &in] {
    std::string line;
    while (ReadRequestLine(in, line)) {
      std::lock_guard lock(inbox->mutex);
      inbox->lines.push_back(std::move(line));
    }
    std::lock_guard lock(inbox->mutex);
    // Set under the lock after the last line is pushed, so whoever sees it also sees every line.
    inbox->ended = true;
  }).detach();

  while (host.Open()) {
    std::deque<std::string> batch;
    bool ended = false;
    {
      std::lock_guard lock(inbox->mutex);
      // Swapping keeps the lock short: requests are answered without it, and the reader can go on
      // adding lines.
      batch.swap(inbox->lines);
      ended = inbox->ended;
    }
    for (const std::string& line : batch)
      if (!Answer(driver, app, line, out)) return 0;
    // Tested after the batch, so requests that arrived together with the end of input are still
    // answered.
    if (ended) return 0;
    if (!loop.Step(delta)) break;
    // Catches a quit that came up in the frame just run; Answer looks for one only after a
    // request.
    if (app.IsQuitRequested()) {
      out << R"({"event": "quit"})" << '\n' << std::flush;
      return 0;
    }
  }
  return 0;
}

void HeadlessDriverHost::RunFrame() {
  backend_.Step(1);
}

double HeadlessDriverHost::FrameDelta() const {
  return backend_.FrameSeconds();
}

bool HeadlessDriverHost::Screenshot(const std::string& file, std::string& error) {
  return backend_.Screenshot(file, error);
}

}  // namespace tw
