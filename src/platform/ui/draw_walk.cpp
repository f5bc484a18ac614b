/*
 * Walks each shown root depth first and hands both callbacks the root's mapping and the clip in
 * force at that object. A fresh Walker per root carries the clip and the viewports named by
 * ScrollRects on the way down, and each Walk call puts both back before it returns, so siblings
 * start from the same state. A WalkStop refers to the walker's own members, so a callback must
 * copy what it wants to keep.
 */
#include "platform/ui/draw_walk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/render/frame_changes.h"
#include "platform/ui/drawable.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

// The screen box around a (possibly turned) rectangle.
PixelRect BoundingPixels(const RectTransform& r, const CanvasMapping& m) {
  Rect box = r.CanvasRect();
  Vec2 pivot = r.CanvasPivot();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vec2 corner :
       {Vec2{box.x, box.y}, Vec2{box.x + box.width, box.y}, Vec2{box.x, box.y + box.height},
        Vec2{box.x + box.width, box.y + box.height}}) {
    // All four corners are compared because rotation and the y flip can make any of them the
    // extreme one. At scale 1, a 100 by 100 square turned by 45 degrees gives a box about 141
    // pixels wide.
    Vec2 p = m.PointToPixels(mathf::RotateOffset(corner - pivot, r.CanvasRotation(), pivot));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Walker {
  const std::function<void(SceneObject&, const WalkStop&)>& visit;
  const std::function<void(SceneObject&, const WalkStop&)>& after;
  CanvasMapping mapping;
  std::optional<PixelRect> clip;
  std::vector<const RectTransform*> viewports;  // of the ScrollRects above

  void Walk(SceneObject& object) {
    visit(object, WalkStop{mapping, clip});
    std::optional<PixelRect> savedClip = clip;
    size_t savedViewports = viewports.size();
    for (auto& c : object.Components())
      if (auto* scroll = dynamic_cast<ScrollRect*>(c.get()))
        if (RectTransform* v = scroll->Viewport()) viewports.push_back(v);
    // Tested after the loop above, so a ScrollRect whose viewport is its own object clips its
    // children too. Intersecting means a nested viewport can narrow the clip but not widen it.
    if (std::find(viewports.begin(), viewports.end(), &object.Rect()) != viewports.end()) {
      PixelRect box = BoundingPixels(object.Rect(), mapping);
      clip = clip ? Intersect(*clip, box) : box;
    }
    for (auto& child : object.Children())
      if (child->IsShown()) Walk(*child);
    clip = savedClip;
    viewports.resize(savedViewports);
    if (after) after(object, WalkStop{mapping, clip});
  }
};

}  // namespace

void WalkDrawOrder(const UiSystem& ui,
                   const std::function<void(SceneObject&, const WalkStop&)>& visit,
                   const std::function<void(SceneObject&, const WalkStop&)>& after) {
  for (SceneObject* root : ui.DrawOrderRoots()) {
    if (!root->IsShown()) continue;
    Walker walker{visit, after, ui.MappingOfRoot(*root), std::nullopt, {}};
    walker.Walk(*root);
  }
}

}  // namespace tw
