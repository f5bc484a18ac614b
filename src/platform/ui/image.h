#pragma once
// Image: a sprite (or a plain quad of its colour when there is none) stretched over its rectangle.
//
// The material is shared like the sprite: copies of an image share their material, so that an
// effect that sets a material parameter reaches every image drawn with it.

#include "platform/render/material.h"
#include "platform/ui/graphic.h"

namespace tw {

class Image final : public Graphic {
  TW_COMPONENT(Image, Graphic)
 public:
  void Fields(FieldVisitor& v) override;
  void Populate(DrawList& list) const override;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  const MaterialPtr& material() const { return material_; }
  void SetMaterial(MaterialPtr material);

 private:
  SpritePtr sprite_;
  MaterialPtr material_;
};

}  // namespace tw
