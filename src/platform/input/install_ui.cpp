/*
 * Installs the UI system and the Input service, and connects them both ways. UI code reaches the
 * text and keyboard focus through FocusState, which forwards to Input, while the runtime's input
 * step drives Input once a frame. Without an Input service the queries answer nullptr and the
 * other calls do nothing.
 */
#include "platform/input/install_ui.h"

#include <memory>

#include "platform/input/input.h"
#include "platform/ui/focus_state.h"

namespace tw {

namespace {

// Looks the Input service up at each call, so it holds no pointer that could outlive it.
class InputFocusState final : public FocusState {
 public:
  explicit InputFocusState(Runtime& runtime) : runtime_(&runtime) {}

  Component* TextFocus() const override {
    Input* input = runtime_->GetService<Input>();
    return input ? input->Focused() : nullptr;
  }
  void SetTextFocus(Component* component) override {
    if (Input* input = runtime_->GetService<Input>()) input->SetFocus(component);
  }
  Selectable* ShownKeyboardFocus() const override {
    Input* input = runtime_->GetService<Input>();
    return input && input->Navigation().FocusShown() ? input->Navigation().Selected() : nullptr;
  }
  void ControlsChanged() override {
    // Only sets a flag, so several changes in a row cost one Refresh.
    if (Input* input = runtime_->GetService<Input>()) input->Navigation().MarkDirty();
  }
  void LaidOut() override {
    if (Input* input = runtime_->GetService<Input>()) input->Navigation().Refresh();
  }

 private:
  Runtime* runtime_;
};

}  // namespace

UiSystem& InstallUi(Runtime& runtime) {
  UiSystem& ui = UiSystem::Install(runtime);
  // A repeated call stops here and keeps the existing Input with its queued events, held presses
  // and focus.
  if (runtime.GetService<Input>()) return ui;
  runtime.SetService(std::make_unique<Input>(runtime));
  runtime.SetService<FocusState>(std::make_unique<InputFocusState>(runtime));
  Runtime* rt = &runtime;
  runtime.SetFrameStep(FrameStep::Input, [rt] {
    if (Input* input = rt->GetService<Input>()) input->RunFrameStep();
  });
  return ui;
}

}  // namespace tw
