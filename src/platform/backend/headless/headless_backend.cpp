#include "platform/backend/headless/headless_backend.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_system.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/device/sensors.h"
#include "platform/input/install_ui.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/ui/ui_system.h"

namespace tw {

// A frame length that is zero, negative or NaN becomes 1/60 s, because Wait divides by it.
HeadlessBackend::HeadlessBackend(Runtime& runtime, const HeadlessOptions& options)
    : runtime_(runtime),
      frameSeconds_(options.frameSeconds > 0 ? options.frameSeconds : 1.0 / 60.0) {
  if (options.prefsFile.empty())
    runtime_.SetPrefs(std::make_unique<MemoryPreferenceStore>());
  else
    runtime_.SetPrefs(SqlitePreferenceStore::Open(options.prefsFile, runtime_.WarningSink()));
  AudioSystem::Install(runtime_, std::make_unique<RecordingAudioSystem>(runtime_.Time()));
  Application::Get(runtime_);
  Sensors::Get(runtime_);
  InstallUi(runtime_);  // it makes sure there is a Screen
  runtime_.GetService<Screen>()->SetSize(options.width, options.height);
}

void HeadlessBackend::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  if (!measurer) return;
  runtime_.SetService<TextMeasurer>(std::move(measurer));
  // Existing layouts were measured with the previous measurer, so they have to be redone.
  runtime_.MarkLayoutDirty();
}

void HeadlessBackend::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_.RunFrame(frameSeconds_);
}

int HeadlessBackend::Wait(double seconds) {
  // Written as a negation so that NaN also returns 0.
  if (!(seconds > 0)) return 0;
  // A small tolerance keeps 1.0 s at 60 frames, not 61, despite rounding.
  int frames = int(std::ceil(seconds / frameSeconds_ - 1e-6));
  // For example, 0.051 s at 60 frames a second is 3.06 frames, so 4 run.
  Step(frames);
  return frames;
}

bool HeadlessBackend::Screenshot(const std::string& path) {
  std::string error;
  if (Screenshot(path, error)) return true;
  runtime_.Warn("tarnwell: screenshot " + path + ": " + error);
  return false;
}

bool HeadlessBackend::Screenshot(const std::string& path, std::string& error) {
  if (!screenshots_) {
    error = "this run cannot draw screenshots";
    return false;
  }
  UiSystem* ui = UiSystem::Of(runtime_);
  const Screen* screen = runtime_.GetService<Screen>();
  if (!ui || !screen) {
    error = "there is no screen to draw";
    return false;
  }
  screenshots_->BeginFrame(screen->Width(), screen->Height(), ui->clearColor());
  for (const DrawItem& item : ui->DrawItems()) screenshots_->Draw(item);
  screenshots_->EndFrame();
  return screenshots_->SaveScreenshot(path, error);
}

}  // namespace tw
