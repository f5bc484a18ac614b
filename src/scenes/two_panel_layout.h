#pragma once
// Two panels on a canvas: one above the other while the canvas is taller than wide, else side by
// side. The canvas gets the reference resolution of that shape (`portraitResolution` standing, the
// same turned lying) and matches the screen's side that keeps both panels on it.

#include "platform/core/component.h"

namespace tw {

// How a panel takes its half of the canvas: at its own size in the half's centre, or the whole
// half less `margin` all round.
enum class PanelFit { OwnSize, FillHalf };

class TwoPanelLayout final : public Component {
  TW_COMPONENT(TwoPanelLayout, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override { Apply(); }
  void OnResize() override { Apply(); }

  Ref<SceneObject> firstPanel;   // the upper one, or the left one
  Ref<SceneObject> secondPanel;  // the lower one, or the right one
  PanelFit panelFit = PanelFit::OwnSize;
  float margin = 16;  // layout units around and between filling panels
  Vec2 portraitResolution{720, 1280};

 private:
  void Apply();
};

}  // namespace tw
