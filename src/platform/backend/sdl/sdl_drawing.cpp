/*
 * Turns one DrawItem at a time into SDL renderer calls. Draw drops items that would show nothing,
 * sets the clip, then sends text one way and images another; an image without a sprite becomes a
 * plain quad, and a material may add a band of light on top. The questions asked before drawing
 * (DrawnBox, OpaqueArea, StateOf) use the same size, wrap and blend helpers as the drawing, so
 * their answers have to change together with it. The last clip handed to SDL is remembered, and
 * Clear and SetRegion make it count as unknown.
 */
#include "platform/backend/sdl/sdl_drawing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/backend/sdl/shine_band.h"

namespace tw {

namespace {

// Clamping comes first, since a value past 1 would wrap round in a Uint8. Rounding makes 0.5 into
// 128 and 0.999 into 255, so the blend helpers, which compare the result with 255, take an alpha
// of 0.999 as full.
Uint8 Channel(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rotates `p` about `pivot` by `degrees` counter-clockwise on a y-down screen.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint pivot, float degrees) {
  if (degrees == 0) return p;
  // With y pointing down this matrix turns clockwise for positive angles, hence the minus. At 90
  // degrees a point 1 to the right of the pivot lands at y - 1, straight above it.
  float r = -degrees * 3.14159265358979f / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  float x = p.x - pivot.x, y = p.y - pivot.y;
  return {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
}

// Where a run `size` long starts in the span [start, start + extent] for slot 0 (the start), 1 (the
// middle) or 2 (the end).
float SlotStart(int slot, float start, float extent, float size) {
  // For start 10, extent 100 and size 40 the slots give 10, 40 and 70. A run longer than the span
  // sticks out: at size 120 the middle slot gives 0, 10 too far on both sides.
  if (slot == 1) return start + (extent - size) / 2;
  if (slot == 2) return start + extent - size;
  return start;
}

// Whole pixels the sprite is rasterised at: its resting size while it is drawn scaled, so that a
// turning card does not rasterise its SVG anew in every frame.
std::pair<int, int> RasterSize(const DrawItem& item) {
  const float w = item.rasterWidth > 0 ? item.rasterWidth : item.rect.width;
  const float h = item.rasterHeight > 0 ? item.rasterHeight : item.rect.height;
  // At least one pixel each way: a width of 0.3 rounds to 0, which is no size for a texture.
  return {std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h)))};
}

// An opaque picture drawn at full alpha needs no blending (a background, most cards).
SDL_BlendMode ImageBlend(const DrawItem& item, SDL_Texture* texture) {
  const bool opaque =
      item.rotation == 0 && TextureCache::IsOpaque(texture) && Channel(item.color.a) == 255;
  return item.additive ? SDL_BLENDMODE_ADD : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A quad has no texture that could let anything through, so rotation and the colour's alpha settle
// it.
SDL_BlendMode QuadBlend(const DrawItem& item) {
  if (item.additive) return SDL_BLENDMODE_ADD;
  return item.rotation == 0 && Channel(item.color.a) == 255 ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
}

// A texture and a blending, in one number (allocations are aligned past the blend modes' bits).
std::uintptr_t StateKey(SDL_Texture* texture, SDL_BlendMode blend) {
  return reinterpret_cast<std::uintptr_t>(texture) ^ std::uintptr_t(blend);
}

// Texts wrap at their rectangle's whole pixels and are cut at its height, as the item asks.
int WrapWidth(const DrawItem& item) {
  return item.wrap ? int(std::floor(item.rect.width)) : 0;
}
// 0 goes to the cache for an item that is not cut; an item that is cut passes at least 1, so that
// a very flat rectangle is not mistaken for one without a limit.
int MaxHeight(const DrawItem& item) {
  return item.truncate ? std::max(1, int(std::floor(item.rect.height))) : 0;
}

}  // namespace

// The cache is built from the member fonts_, not from the parameter, which is empty after the
// move. This needs fonts_ declared before textures_, which also lets the cache be destroyed while
// the fonts still live.
SdlDrawing::SdlDrawing(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts,
                       TextTextures texts)
    : renderer_(renderer), fonts_(std::move(fonts)), textures_(renderer, *fonts_, texts) {}

void SdlDrawing::Clear(Color color) {
  clipSet_ = false;
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so a region is
  // filled as a rectangle instead. Blending is off for it, so that a translucent clear colour
  // replaces the old pixels rather than mixing with them.
  if (region_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect r{int(region_->x), int(region_->y), int(region_->width), int(region_->height)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

void SdlDrawing::SetRegion(const std::optional<PixelRect>& region) {
  region_ = region;
  // The renderer still has the clip made for the old region; this makes the next ApplyClip set it
  // anew even if the item's clip is the same.
  clipSet_ = false;
}

// Returns false when nothing of the item can show, and Draw then skips it. A run of items with
// equal clips costs one SDL call, because an unchanged clip returns early.
bool SdlDrawing::ApplyClip(const std::optional<PixelRect>& clip) {
  if (clip && (clip->width <= 0 || clip->height <= 0)) return false;
  if (clipSet_ && clip_ == clip) return true;
  clip_ = clip;
  clipSet_ = true;
  if (!clip && !region_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  SDL_Rect r;
  if (clip) {
    // Rounds outwards so that partly covered pixels stay in: x 10.4 and width 5.2 reach from 10 to
    // 16, six pixels.
    int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    int x1 = int(std::ceil(clip->x + clip->width)), y1 = int(std::ceil(clip->y + clip->height));
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  if (region_) {
    SDL_Rect area{int(region_->x), int(region_->y), int(region_->width), int(region_->height)};
    SDL_Rect both;
    if (clip && !SDL_IntersectRect(&r, &area, &both)) {
      // clip_ already holds the new clip but the renderer was not given it. Without this reset the
      // next item with the same clip would return early above and be drawn under the older clip.
      clipSet_ = false;
      return false;
    }
    r = clip ? both : area;
  }
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

CachedTexture SdlDrawing::LaidOutText(const DrawItem& item) {
  return textures_.Text(item, WrapWidth(item), MaxHeight(item));
}

PixelRect SdlDrawing::DrawnBox(const DrawItem& item) {
  if (item.kind != DrawItem::Kind::Text) return item.rect;
  // Only the size: the text is rasterised when it is drawn, which a hidden one never is.
  const TextSize text = textures_.TextSizeOf(item, WrapWidth(item), MaxHeight(item));
  if (text.width <= 0 || text.height <= 0) return {};
  const PixelRect& r = item.rect;
  // The same placing as in DrawText, whole pixels for upright text included; if one changes, the
  // other must follow, or the box no longer fits what is drawn.
  float x = SlotStart(AnchorColumn(item.alignment), r.x, r.width, float(text.width));
  float y = SlotStart(AnchorRow(item.alignment), r.y, r.height, float(text.height));
  if (item.rotation == 0) x = std::round(x), y = std::round(y);
  return {x, y, float(text.width), float(text.height)};
}

std::optional<PixelRect> SdlDrawing::OpaqueArea(const DrawItem& item) {
  // Stricter than the blend helpers: an alpha of 0.999 is drawn as 255 but is refused here.
  if (item.kind != DrawItem::Kind::Image || item.rotation != 0 || item.material || item.additive ||
      item.color.a < 1 || item.clip)
    return std::nullopt;
  // A quad without a sprite has passed all it needs by now; a picture must also have an opaque
  // texture, which is made here if it is not cached.
  if (item.sprite && !item.sprite->file.empty()) {
    auto [w, h] = RasterSize(item);
    SDL_Texture* texture = textures_.Sprite(*item.sprite, w, h);
    if (!texture || !TextureCache::IsOpaque(texture)) return std::nullopt;
  }
  // The pixels wholly inside it, which every rasteriser paints.
  const PixelRect& r = item.rect;
  // Rounds inwards, the opposite of the clip: x 10.3 and width 20 give 11 to 30, 19 pixels. A
  // sliver from 10.2 to 10.8 gives 11 to 10 and so nothing.
  float left = std::ceil(r.x), top = std::ceil(r.y);
  float right = std::floor(r.x + r.width), bottom = std::floor(r.y + r.height);
  if (right <= left || bottom <= top) return std::nullopt;
  return PixelRect{left, top, right - left, bottom - top};
}

std::uintptr_t SdlDrawing::StateOf(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Text)
    return StateKey(LaidOutText(item).texture, SDL_BLENDMODE_BLEND);
  // Without a texture the key is the blend mode alone, so quads of different colours count as the
  // same state.
  if (!item.sprite || item.sprite->file.empty()) return StateKey(nullptr, QuadBlend(item));
  auto [w, h] = RasterSize(item);
  SDL_Texture* texture = textures_.Sprite(*item.sprite, w, h);
  return StateKey(texture, ImageBlend(item, texture));
}

void SdlDrawing::Draw(const DrawItem& item) {
  // Stands before any texture is asked for, so an invisible item costs no rasterising.
  if (item.rect.width <= 0 || item.rect.height <= 0 || item.color.a <= 0) return;
  if (!ApplyClip(item.clip)) return;
  if (item.kind == DrawItem::Kind::Text) {
    DrawText(item);
    return;
  }
  DrawImage(item);
  if (item.material) DrawShine(item);
}

void SdlDrawing::DrawImage(const DrawItem& item) {
  if (!item.sprite || item.sprite->file.empty()) {
    DrawQuad(item);
    return;
  }
  auto [w, h] = RasterSize(item);
  SDL_Texture* texture = textures_.Sprite(*item.sprite, w, h);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g),
                         Channel(item.color.b));
  // Colour and alpha stay on the texture after the draw, so both are set each time, even for plain
  // white.
  SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
  // Textures are shared by every item that draws the sprite; each sets its own blend.
  SDL_SetTextureBlendMode(texture, ImageBlend(item, texture));
  SDL_FRect dst{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
  if (item.rotation == 0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // SDL wants the centre relative to the target's top left corner: a pivot at 130 in a rectangle
  // starting at 100 gives 30.
  SDL_FPoint centre{item.pivotX - dst.x, item.pivotY - dst.y};
  // SDL turns clockwise; our angles turn counter-clockwise.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -double(item.rotation), &centre,
                    SDL_FLIP_NONE);
}

void SdlDrawing::DrawQuad(const DrawItem& item) {
  SDL_Color c{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
              Channel(item.color.a)};
  SDL_SetRenderDrawBlendMode(renderer_, QuadBlend(item));
  if (item.rotation == 0) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  // SDL's rectangle fill cannot turn, so the corners are rotated here and filled as triangles.
  SDL_FPoint pivot{item.pivotX, item.pivotY};
  const PixelRect& r = item.rect;
  SDL_FPoint corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {Rotate(corners[i], pivot, item.rotation), c, {0, 0}};
  // Two triangles that share the diagonal from the top left corner to the bottom right one.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// The band is drawn additively through a white copy of the sprite's alpha, so it lights only the
// image's own opaque pixels.
void SdlDrawing::DrawShine(const DrawItem& item) {
  std::optional<ShineParams> params = ShineParamsOf(*item.material);
  if (!params) return;
  std::vector<ShineVertex> band = ShineBandTriangles(*params);
  if (band.empty()) return;
  SDL_Texture* mask = nullptr;
  // A plain quad keeps a null mask and is lit across its whole rectangle. A sprite whose mask
  // cannot be made gets no band, since without the mask the light would spill over its transparent
  // parts.
  if (item.sprite && !item.sprite->file.empty()) {
    auto [w, h] = RasterSize(item);
    mask = textures_.SpriteMask(*item.sprite, w, h);
    if (!mask) return;
  }
  constexpr float kPeak = 0.8f;
  SDL_FPoint pivot{item.pivotX, item.pivotY};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(band.size());
  for (const ShineVertex& b : band) {
    // u and v are fractions of the rectangle: u 0.5 in one at 100 and 50 wide is x 125. The same
    // pair serves as texture coordinate, which keeps the mask lined up with the image, also when
    // turned.
    SDL_FPoint p{item.rect.x + b.u * item.rect.width, item.rect.y + b.v * item.rect.height};
    // The band fades with the item: strength 1 at item alpha 0.5 gives 0.8 * 0.5 = 0.4, or 102.
    SDL_Color c{255, 255, 255, Channel(b.strength * kPeak * item.color.a)};
    vertices.push_back({Rotate(p, pivot, item.rotation), c, {b.u, b.v}});
  }
  // The vertices carry colour and alpha already, so the mask's own modulation must be neutral.
  if (mask) {
    SDL_SetTextureColorMod(mask, 255, 255, 255);
    SDL_SetTextureAlphaMod(mask, 255);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  // Without indices SDL takes the vertices three by three, so the band must come as whole
  // triangles.
  SDL_RenderGeometry(renderer_, mask, vertices.data(), int(vertices.size()), nullptr, 0);
}

void SdlDrawing::DrawText(const DrawItem& item) {
  CachedTexture text = LaidOutText(item);
  if (!text.texture) return;
  const PixelRect& r = item.rect;
  const float x = SlotStart(AnchorColumn(item.alignment), r.x, r.width, float(text.width));
  const float y = SlotStart(AnchorRow(item.alignment), r.y, r.height, float(text.height));
  SDL_SetTextureColorMod(text.texture, Channel(item.color.r), Channel(item.color.g),
                         Channel(item.color.b));
  SDL_SetTextureAlphaMod(text.texture, Channel(item.color.a));
  // The text may be just a part of its texture, so its own rectangle is cut out of it.
  const SDL_Rect src{text.x, text.y, text.width, text.height};
  if (item.rotation == 0) {
    // Whole pixels keep glyphs crisp.
    SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), text.width, text.height};
    SDL_RenderCopy(renderer_, text.texture, &src, &dst);
    return;
  }
  SDL_FRect dst{x, y, float(text.width), float(text.height)};
  // Relative to the text's box, not the item's rectangle, which may start elsewhere: pivot 150
  // with the text at 120 gives 30.
  SDL_FPoint centre{item.pivotX - x, item.pivotY - y};
  SDL_RenderCopyExF(renderer_, text.texture, &src, &dst, -double(item.rotation), &centre,
                    SDL_FLIP_NONE);
}

void SdlDrawing::EndFrame() {
  textures_.EndFrame();
}

}  // namespace tw
