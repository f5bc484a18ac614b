#pragma once
// Selectable: the base of the widgets a press acts on (Button, Toggle, InputField).
//
// It takes every press that reaches it, interactable or not, so that nothing under a disabled
// button reacts either; only an interactable one acts on the click. Its target graphic (by
// default the first Graphic on its own object) is tinted while pressed and while disabled.

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace tw {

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

  void OnCreate() override;
  void OnVisible() override;
  bool OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  Ref<Graphic> targetGraphic;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  void SelectableFields(FieldVisitor& v);
  void UpdateTint();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace tw
