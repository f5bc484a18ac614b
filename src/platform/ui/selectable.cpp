/*
 * Turns a control's input and focus state into the tint of its target graphic. Pointer and focus
 * calls change a flag and then call UpdateTint, which gets the goal from StateColor and either
 * sets it at once or starts the Fade routine. One fade runs at a time, its id held in fade_, where
 * 0 means none.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/pointer_event.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/ui/focus_state.h"

namespace tw {

void Selectable::SelectableFields(FieldVisitor& v) {
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic);
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("selectedColor", selectedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("fadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Dropping the press here makes a later OnPointerUp return early, so a control disabled while
  // held does not flash pressedColor on release.
  if (!interactable_) pressed_ = false;
  UpdateTint(true);
  // A focused control that can no longer be pressed gives the focus up.
  if (HostObject())
    if (FocusState* focus = GetRuntime().GetService<FocusState>()) focus->ControlsChanged();
}

bool Selectable::IsInteractable() const {
  return interactable_ && HostObject() && Object().IsShown();
}

SelectionState Selectable::CurrentState() const {
  // Hover and focus flags are still tracked while disabled, so a control enabled under the pointer
  // goes straight to Highlighted.
  if (!interactable_) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::StateColor() const {
  switch (CurrentState()) {
    case SelectionState::Disabled:
      return disabledColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Selected:
      return selectedColor;
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Normal:
      break;
  }
  return normalColor;
}

void Selectable::OnSelect() {
  if (selected_) return;
  selected_ = true;
  UpdateTint();
}

void Selectable::OnDeselect() {
  if (!selected_) return;
  selected_ = false;
  UpdateTint();
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint(true);
}

void Selectable::OnVisible() {
  // Coming back into view: no press or hover survives the time it was hidden.
  pressed_ = false;
  hovered_ = false;
  // selected_ is kept: it follows OnSelect and OnDeselect, not visibility.
  UpdateTint(true);
}

bool Selectable::OnPointerDown(const PointerEvent& e) {
  // A probe gets the same answer as a press but changes no state.
  if (e.probe) return true;
  if (interactable_) {
    pressed_ = true;
    UpdateTint(true);
  }
  return true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  // The press is shown even when it lasted no frame at all (a key, a quick tap).
  if (Graphic* g = targetGraphic.get()) g->SetRenderColor(pressedColor);
  UpdateTint();
}

void Selectable::OnPointerEnter() {
  if (hovered_) return;
  hovered_ = true;
  UpdateTint();
}

void Selectable::OnPointerExit() {
  if (!hovered_) return;
  hovered_ = false;
  UpdateTint();
}

void Selectable::UpdateTint(bool instantly) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color to = StateColor();
  // Stopped before the colours are compared: if the pointer leaves before the first fade step, the
  // tint already equals normalColor, and the old fade would otherwise run on to highlightedColor.
  if (fade_) StopRoutine(std::exchange(fade_, 0));
  bool canFade = HostObject() && HasCreated() && Object().IsShown() && fadeDuration > 0;
  if (instantly || !canFade || g->RenderColor() == to) {
    g->SetRenderColor(to);
    return;
  }
  fade_ = StartRoutine(Fade(g->RenderColor(), to));
}

Routine Selectable::Fade(Color from, Color to) {
  // Real time: menus freeze scaled time, and their buttons still answer.
  for (float t = 0; t < fadeDuration;) {
    co_await WaitForNextFrame();
    t += GetRuntime().Time().UnscaledDeltaTime();
    // With fadeDuration 0.1 and frames of 0.04 s, k is 0.4, 0.8 and then 1 (held down from 1.2).
    float k = std::min(1.0f, t / fadeDuration);
    if (Graphic* g = targetGraphic.get())
      g->SetRenderColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                         from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k});
  }
  // Cleared so that the next UpdateTint does not stop a routine that has already ended.
  fade_ = 0;
}

}  // namespace tw
