#pragma once
// What the draw step asks of components that put something on screen, and the list it fills.
//
// The draw step walks the shown objects in drawing order (roots by canvas sorting order, then
// hierarchy order: parents below children, earlier siblings below later ones) and asks every
// Drawable component to add its items. DrawList knows the canvas mapping and the clip of the
// ScrollRect viewports the object sits in, so items only need their own content.

#include <optional>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/screen_space.h"

namespace tw {

class RectTransform;
class DrawList;

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Populate(DrawList& list) const = 0;
};

// What a component draws over its object's children (a scroll view's bar over its content), in
// the clip its object itself is drawn in.
class OverlayDrawable {
 public:
  virtual ~OverlayDrawable() = default;
  virtual void PopulateOver(DrawList& list) const = 0;
};

class DrawList {
 public:
  const CanvasMapping& Mapping() const { return mapping_; }
  const std::optional<PixelRect>& Clip() const { return clip_; }

  // An item placed on `rect`'s rectangle with its rotation and the current clip.
  DrawItem ItemFor(const RectTransform& rect, DrawItem::Kind kind) const;
  void Add(DrawItem item) { items_.push_back(std::move(item)); }

  const std::vector<DrawItem>& Items() const { return items_; }
  std::vector<DrawItem> TakeItems() { return std::move(items_); }
  void Clear() { items_.clear(); }

  // Set by the walk.
  void SetMapping(const CanvasMapping& mapping) { mapping_ = mapping; }
  void SetClip(const std::optional<PixelRect>& clip) { clip_ = clip; }

 private:
  std::vector<DrawItem> items_;
  CanvasMapping mapping_;
  std::optional<PixelRect> clip_;
};

}  // namespace tw
