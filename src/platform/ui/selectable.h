#pragma once
// Selectable: the base of the widgets a press acts on (Button, Toggle, InputField).
//
// It takes every press that reaches it, interactable or not, so that nothing under a disabled
// button reacts either; only an interactable one acts on the click. Its target graphic (by
// default the first Graphic on its own object) is tinted by its state, first that applies:
//
//   Disabled     not interactable: disabledColor, at once
//   Pressed      a press on it is held, or it was just pressed by the keyboard: pressedColor
//   Selected     it holds the keyboard focus while the focus is shown: selectedColor
//   Highlighted  the mouse pointer is over it: highlightedColor
//   Normal       normalColor
//
// Changes among the last four cross-fade over fadeDuration seconds of real time (menus freeze
// scaled time); a release always shows the pressed colour for a moment, so that a tap shorter
// than a frame is still seen. A control that cannot be pressed shows no hover and no press.

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace tw {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component {
 public:
  static constexpr std::string_view kClassName = "Selectable";
  std::string_view ClassName() const override { return kClassName; }
  bool IsA(std::string_view name) const override {
    return name == kClassName || Component::IsA(name);
  }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable and shown.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  // The focus navigator's calls: this control shows the keyboard focus, or no longer does.
  void OnSelect();
  void OnDeselect();

  void OnCreate() override;
  void OnVisible() override;
  bool OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.88f, 0.88f, 0.88f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color selectedColor{0.88f, 0.88f, 0.88f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  void SelectableFields(FieldVisitor& v);
  // Moves the tint towards the current state's colour: a fade, or at once when `instantly`.
  void UpdateTint(bool instantly = false);

  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;

 private:
  Color StateColor() const;
  Routine Fade(Color from, Color to);

  RoutineId fade_ = 0;
};

}  // namespace tw
