/*
 * Fits two panels to the canvas's current shape, on creation and again on each resize. One pass
 * reads the canvas rectangle, sets the scaling if there is a Canvas on the object, then gives each
 * panel its half; a panel that is not set is skipped.
 */
#include "scenes/two_panel_layout.h"

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace tw {

void TwoPanelLayout::Fields(FieldVisitor& v) {
  v.Field("firstPanel", firstPanel);
  v.Field("secondPanel", secondPanel);
  v.Enum("panelFit", panelFit, {"OwnSize", "FillHalf"});
  v.Field("margin", margin);
  v.Field("portraitResolution", portraitResolution);
}

void TwoPanelLayout::Apply() {
  Rect r = Object().Rect().LocalRect();
  // A square canvas counts as portrait.
  bool portrait = r.height >= r.width;
  Vec2 reference = portrait ? portraitResolution : Vec2{portraitResolution.y, portraitResolution.x};
  if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->SetReferenceResolution(reference);
    // Matching the side that is shorter for the reference's shape keeps the whole of it on screen.
    if (r.width > 0 && r.height > 0)
      canvas->SetMatchWidthOrHeight(r.width / r.height < reference.x / reference.y ? 0.0f : 1.0f);
  }
  auto place = [this](const Ref<SceneObject>& panel, Vec2 min, Vec2 max) {
    if (!panel) return;
    RectTransform& rect = panel->Rect();
    if (panelFit == PanelFit::FillHalf) {
      rect.SetAnchors(min, max);
      rect.SetOffsetMin({margin, margin});
      rect.SetOffsetMax({-margin, -margin});
    } else {
      // The size is left alone: only the centre moves, to (0.5, 0.75) for the upper panel.
      Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
      rect.SetAnchors(centre, centre);
      rect.SetPivot({0.5f, 0.5f});
      rect.SetAnchoredPosition({0, 0});
    }
  };
  if (portrait) {
    place(firstPanel, {0, 0.5f}, {1, 1});
    place(secondPanel, {0, 0}, {1, 0.5f});
  } else {
    place(firstPanel, {0, 0}, {0.5f, 1});
    place(secondPanel, {0.5f, 0}, {1, 1});
  }
}

}  // namespace tw
