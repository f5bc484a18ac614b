#pragma once
// Keeps its object's rectangle at one shape, as large as the parent allows and centred in it: a
// picture's frame, with what is placed on the picture inside it. The anchors are set as fractions
// of the parent, so that the frame follows every size of the parent on the next layout.
//
// With `turnsWithParent` the shape lies (its ratio turned) while the parent is wider than tall, as
// a picture drawn standing and lying does. `picture`, when set, draws its sprite at the same shape
// in its own rectangle (its preserved aspect follows), so that the frame lies on the picture.

#include "platform/core/component.h"

namespace tw {

class Image;

class AspectRatioFitter final : public Component {
  TW_COMPONENT(AspectRatioFitter, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override { Fit(); }
  void OnVisible() override { Fit(); }
  void OnResize() override { Fit(); }

  // The shape for a parent of `parent` size, width over height.
  float RatioFor(Vec2 parent) const;

  float aspectRatio = 1;  // width over height, standing
  bool turnsWithParent = false;
  Ref<Image> picture;

 private:
  void Fit();
};

}  // namespace tw
