#include "app/driver_session.h"

#include <string>

#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/ui/ui_system.h"

namespace tw {

int RunDriverSession(Runtime& runtime, DriverHost& host, std::istream& in, std::ostream& out) {
  Driver driver(runtime, host);
  Application& app = Application::Get(runtime);
  std::string line;
  while (std::getline(in, line)) {
    out << driver.HandleLine(line) << '\n' << std::flush;
    if (driver.QuitRequested()) return 0;
    if (app.IsQuitRequested()) {
      out << R"({"event": "quit"})" << '\n' << std::flush;
      return 0;
    }
  }
  return 0;
}

bool HeadlessDriverHost::Screenshot(const std::string& file, std::string& error) {
  if (!renderer_) {
    error = "no off-screen renderer in this build";
    return false;
  }
  UiSystem& ui = UiSystem::Install(runtime_);
  ui.EnsureLayout();
  Screen* screen = runtime_.GetService<Screen>();
  int w = screen ? screen->Width() : 720, h = screen ? screen->Height() : 1280;
  renderer_->BeginFrame(w, h, ui.clearColor());
  for (const DrawItem& item : ui.DrawItems()) renderer_->Draw(item);
  renderer_->EndFrame();
  if (!renderer_->SaveScreenshot(file)) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace tw
