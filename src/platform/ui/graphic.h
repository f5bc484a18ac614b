#pragma once
// Graphic: the base of everything that draws a rectangle's content (Image, Text) and can be hit.
//
// `color` is the designed colour. Widgets tint a graphic at drawing time (a pressed button, a
// disabled one, a toggle's check mark) through SetRenderColor, which multiplies `color` without
// changing it, so that code reading `color` sees what it set.

#include "platform/core/component.h"
#include "platform/ui/drawable.h"

namespace tw {

class Graphic : public Component, public Drawable {
 public:
  static constexpr std::string_view kClassName = "Graphic";
  std::string_view ClassName() const override { return kClassName; }
  bool IsA(std::string_view name) const override {
    return name == kClassName || Component::IsA(name);
  }

  Color color() const { return color_; }
  void SetColor(Color color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target);

  Color RenderColor() const { return renderColor_; }
  void SetRenderColor(Color tint);
  // `color` times the render colour: what is drawn.
  Color DrawColor() const;

  void OnVisible() override { SetDirty(); }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  void GraphicFields(FieldVisitor& v);
  // Asks for a new draw list; cheap, and nothing is drawn twice.
  void SetDirty() const;

  Color color_{};
  bool raycastTarget_ = true;
  Color renderColor_{};
};

}  // namespace tw
