#include "platform/ui/image.h"

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"

namespace tw {

void Image::Fields(FieldVisitor& v) {
  v.Field("sprite", sprite_);
  GraphicFields(v);
}

void Image::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetDirty();
}

void Image::SetMaterial(MaterialPtr material) {
  if (material == material_) return;
  material_ = std::move(material);
  SetDirty();
}

void Image::Populate(DrawList& list) const {
  Color c = DrawColor();
  if (c.a <= 0) return;
  DrawItem item = list.ItemFor(Object().Rect(), DrawItem::Kind::Image);
  item.color = c;
  item.sprite = sprite_;
  item.material = material_.get();
  list.Add(std::move(item));
}

}  // namespace tw
