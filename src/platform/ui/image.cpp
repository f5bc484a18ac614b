/*
 * Turns an image's state into draw items. The setters ask for a redraw only on a real change, and
 * Populate then adds up to three items in back-to-front order: matte, picture, overlay. The
 * picture's rectangle is first fitted to the preserved aspect, then scaled, then moved, all in
 * screen pixels.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/core/set_if_changed.h"

namespace tw {

void Image::Fields(FieldVisitor& v) {
  v.Field("sprite", sprite_);
  v.Field("preserveAspect", preserveAspect_);
  v.Field("matteColor", matte_);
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

void Image::SetDrawTransform(ImageDrawTransform transform) {
  if (SetIfChanged(drawTransform_, std::move(transform))) SetDirty();
}

void Image::SetPreserveAspect(float widthOverHeight) {
  // Zero, negative and NaN values are all stored as 0, so switching between them asks for no
  // redraw.
  if (SetIfChanged(preserveAspect_, widthOverHeight > 0 ? widthOverHeight : 0.0f)) SetDirty();
}

PixelRect Image::PictureRect(PixelRect r) const {
  if (preserveAspect_ <= 0 || r.width <= 0 || r.height <= 0) return r;
  // Each side is limited by the other: a 200 by 100 rectangle with aspect 0.5 gives w = min(200,
  // 50) = 50 and h = min(100, 400) = 100, centred 75 pixels in from the left.
  const float w = std::min(r.width, r.height * preserveAspect_);
  const float h = std::min(r.height, r.width / preserveAspect_);
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void Image::SetMatteColor(Color color) {
  if (SetIfChanged(matte_, color)) SetDirty();
}

void Image::Populate(DrawList& list) const {
  const ImageDrawTransform& t = drawTransform_;
  Color c = DrawColor();
  c = {c.r * t.tint.r, c.g * t.tint.g, c.b * t.tint.b, c.a * t.tint.a};
  // A fully transparent picture adds nothing at all, its matte and overlay included.
  if (c.a <= 0) return;
  DrawItem item = list.ItemFor(Object().Rect(), DrawItem::Kind::Image);
  item.color = c;
  item.sprite = t.sprite ? t.sprite : sprite_;
  item.material = material_.get();
  // Scaled about the unturned rectangle's centre, then turned about the pivot as before: the
  // picture shrinks along its own axes however the object is rotated.
  PixelRect& r = item.rect;
  if (preserveAspect_ > 0 && matte_.a > 0) {
    // Behind the picture: the whole rectangle, a plain quad.
    DrawItem matte = list.ItemFor(Object().Rect(), DrawItem::Kind::Image);
    // The matte fades with the image's own draw colour but ignores the transform's tint, scale and
    // offset.
    matte.color = {matte_.r, matte_.g, matte_.b, matte_.a * DrawColor().a};
    list.Add(std::move(matte));
  }
  r = PictureRect(r);
  if (t.scale != Vec2{1, 1}) item.rasterWidth = r.width, item.rasterHeight = r.height;
  const float w = r.width * t.scale.x, h = r.height * t.scale.y;
  r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
  // Offsets are y up and pixels y down, hence the minus: at scale 2 an offset of (10, 5) becomes
  // (20, -10). The pivot moves along, so a turned picture shifts without swinging.
  const float dx = t.offset.x * list.Mapping().scale, dy = -t.offset.y * list.Mapping().scale;
  r.x += dx;
  r.y += dy;
  item.pivotX += dx;
  item.pivotY += dy;
  if (!t.overlay) {
    list.Add(std::move(item));
    return;
  }
  DrawItem mark = item;
  list.Add(std::move(item));
  mark.sprite = t.overlay;
  mark.material = nullptr;
  // White keeps the overlay's own colours, while the shared alpha makes it fade with the picture.
  mark.color = {1, 1, 1, c.a};
  list.Add(std::move(mark));
}

}  // namespace tw
