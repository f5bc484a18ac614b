#pragma once
// Image: a sprite (or a plain quad of its colour when there is none) stretched over its rectangle.
//
// The material is shared like the sprite: copies of an image share their material, so that an
// effect that sets a material parameter reaches every image drawn with it.
//
// The draw transform changes how the picture is drawn right now and nothing else: it is scaled
// about its rectangle's centre, moved, tinted and may be drawn from another sprite, while the
// rectangle, the hit area, `sprite` and `color` stay exactly as they are. An overlay is drawn
// over the picture with the same transform, untinted. Effects use it to
// animate a picture (a card turning over) without touching what game code and tests read.
//
// A preserved aspect (width over height, above 0) draws the picture as the largest rectangle of
// that shape centred in the image's rectangle, for pictures in cells a layout stretches; the
// rectangle and its hit area stay whole. The part of the rectangle the picture leaves is filled
// with the matte colour first (clear by default: nothing is drawn there).

#include "platform/render/material.h"
#include "platform/ui/graphic.h"

namespace tw {

struct ImageDrawTransform {
  Vec2 scale{1, 1};  // about the rectangle's centre, in the rectangle's own axes
  Vec2 offset{};     // layout units of the canvas
  Color tint{1, 1, 1, 1};
  SpritePtr sprite;   // drawn instead of the image's own sprite when set
  SpritePtr overlay;  // drawn over the picture in the same place when set (a mark on a card)
  friend bool operator==(const ImageDrawTransform&, const ImageDrawTransform&) = default;
};

class Image final : public Graphic {
  TW_COMPONENT(Image, Graphic)
 public:
  void Fields(FieldVisitor& v) override;
  void Populate(DrawList& list) const override;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  const MaterialPtr& material() const { return material_; }
  void SetMaterial(MaterialPtr material);
  const ImageDrawTransform& drawTransform() const { return drawTransform_; }
  // Redraws only when it changed; `ImageDrawTransform{}` is the picture at rest.
  void SetDrawTransform(ImageDrawTransform transform);
  float preserveAspect() const { return preserveAspect_; }
  // 0 (or less) stretches the picture over the whole rectangle.
  void SetPreserveAspect(float widthOverHeight);
  // Where the picture is drawn at rest in `rect` (the image's rectangle in pixels).
  PixelRect PictureRect(PixelRect rect) const;
  Color matteColor() const { return matte_; }
  void SetMatteColor(Color color);

 private:
  SpritePtr sprite_;
  MaterialPtr material_;
  ImageDrawTransform drawTransform_;
  float preserveAspect_ = 0;
  Color matte_{0, 0, 0, 0};
};

}  // namespace tw
