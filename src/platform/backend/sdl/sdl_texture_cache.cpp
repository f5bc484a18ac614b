/*
 * Looks up textures for sprites and texts by key and makes the ones not found. Sprites and texts
 * sit in separate ordered maps, whose entries carry the number of the frame they were last asked
 * for; EndFrame advances that number and now and then sweeps out idle entries. A sprite has a
 * texture of its own, while a text may be a rectangle on an atlas page, so entries are given up
 * through Release, which tells the two apart. Asking a text's size first leaves its lines in the
 * font library's store, from which Text then takes them.
 */
#include "platform/backend/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend/sdl/sdl_data_files.h"
#include "platform/backend/sdl/sdl_image_library.h"
#include "platform/backend/sdl/sdl_text_layout_store.h"

namespace tw {

namespace {

constexpr int kMaxTextureSide = 4096;

bool IsSvg(const std::string& file) {
  // A shorter name would make the start passed to substr wrap around to a huge value, and substr
  // would throw.
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  // Lowercased first, so "MAP.SVG" counts as well.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// Keeps the alpha and makes every pixel white.
void WhitenKeepingAlpha(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its w pixels.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    // For example 0x80102030 becomes 0x80FFFFFF: the top byte, the alpha, is left alone.
    for (int x = 0; x < surface->w; ++x) row[x] |= 0x00FFFFFFu;  // ARGB8888
  }
  SDL_UnlockSurface(surface);
}

// Stops at the first pixel whose alpha is below 0xFF, so only fully opaque pictures are read to
// the end.
bool AllOpaque(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;  // ARGB8888
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// What an opaque sprite's texture carries as its user data.
char opaqueMark;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, FontLibrary& fonts, TextTextures texts)
    : renderer_(renderer),
      fonts_(fonts),
      atlas_(texts == TextTextures::Shared ? std::make_unique<TextureAtlas>(renderer) : nullptr) {}

// The body runs before any member is destroyed, so the atlas is still there to take its pictures
// back.
TextureCache::~TextureCache() {
  for (auto& [key, e] : sprites_) Release(e);
  for (auto& [key, e] : texts_) Release(e);
}

// Frees the texture but leaves the entry in its map, so the caller must erase it or be done with
// the map. An entry without a texture, as an empty layout has, needs nothing.
void TextureCache::Release(const Entry& entry) {
  const CachedTexture& t = entry.texture;
  if (entry.shared)
    atlas_->Remove({t.texture, t.x, t.y, t.width, t.height});
  else if (t.texture)
    SDL_DestroyTexture(t.texture);
}

template <class Map>
void TextureCache::DropIdle(Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    // lastFrame is never ahead of frame_, so the unsigned difference cannot wrap.
    if (frame_ - it->second.lastFrame >= kIdleFrames) {
      Release(it->second);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* TextureCache::LoadSprite(const tw::Sprite& sprite, int width, int height, bool mask) {
  SDL_Surface* loaded = nullptr;
  const std::string file = LocalDataFile(sprite.file);
  if (IsSvg(file)) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      loaded = LoadSizedSvg(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    loaded = LoadImage(file.c_str());
  }
  // A failed file is remembered under the sprite's own name, which SpriteTexture checks before
  // loading; one failure therefore stops further attempts at every size and for the mask too.
  if (!loaded) {
    if (!unreadable_[sprite.file])
      std::fprintf(stderr, "tarnwell: cannot read sprite %s: %s\n", sprite.file.c_str(),
                   SDL_GetError());
    unreadable_[sprite.file] = true;
    return nullptr;
  }
  // The pixel helpers below read 32-bit pixels with alpha in the top byte, so any other format is
  // converted first.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  if (mask) WhitenKeepingAlpha(argb);
  const bool opaque = !mask && AllOpaque(argb);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, argb);
  SDL_FreeSurface(argb);
  if (texture) {
    SDL_SetTextureBlendMode(texture, mask ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Only the address of the mark matters; IsOpaque compares against it.
    if (opaque) SDL_SetTextureUserData(texture, &opaqueMark);
  }
  return texture;
}

CachedTexture* TextureCache::FindSprite(const SpriteKeyOf<std::string_view>& key) {
  auto it = sprites_.find(key);
  if (it == sprites_.end()) return nullptr;
  // Stamping the entry on each hit is what keeps DropIdle from removing it.
  it->second.lastFrame = frame_;
  return &it->second.texture;
}

SDL_Texture* TextureCache::Sprite(const tw::Sprite& sprite, int width, int height) {
  return SpriteTexture(sprite, width, height, false);
}

SDL_Texture* TextureCache::SpriteMask(const tw::Sprite& sprite, int width, int height) {
  return SpriteTexture(sprite, width, height, true);
}

SDL_Texture* TextureCache::SpriteTexture(const tw::Sprite& sprite, int width, int height,
                                         bool mask) {
  // A size of 0 or less becomes 1, and 5000 becomes 4096, before the key is built, so such
  // requests share one entry.
  width = std::clamp(width, 1, kMaxTextureSide);
  height = std::clamp(height, 1, kMaxTextureSide);
  // PNGs are drawn as loaded, whatever the size on screen.
  bool sized = IsSvg(sprite.file);
  // Files that are not SVG get 0 x 0 in the key, so one texture serves all sizes. The mask flag
  // keeps the white copy apart from the picture.
  SpriteKeyOf<std::string_view> key{sprite.file, sized ? width : 0, sized ? height : 0, mask};
  if (CachedTexture* found = FindSprite(key)) return found->texture;
  if (unreadable_.count(sprite.file)) return nullptr;
  SDL_Texture* texture = LoadSprite(sprite, width, height, mask);
  if (!texture) return nullptr;
  sprites_.emplace(SpriteKey{sprite.file, key.width, key.height, mask},
                   Entry{{texture, width, height}, frame_});
  return texture;
}

// Rounds and clamps so that requests drawn alike meet in one entry: a font size of 13.6 becomes
// 14, 0.2 becomes 1, and a negative wrap width becomes 0. The key only views the item's text and
// must not outlive it.
TextureCache::TextKeyOf<std::string_view> TextureCache::TextKeyFor(const DrawItem& item,
                                                                   int wrapWidth, int maxHeight) {
  return {item.text,
          std::max(1, int(std::lround(item.fontSize))),
          int(item.fontStyle),
          std::max(0, wrapWidth),
          AnchorColumn(item.alignment),
          std::max(0, maxHeight)};
}

TextSize TextureCache::TextSizeOf(const DrawItem& item, int wrapWidth, int maxHeight) {
  if (item.text.empty()) return {};
  const TextKeyOf<std::string_view> key = TextKeyFor(item, wrapWidth, maxHeight);
  if (auto it = texts_.find(key); it != texts_.end()) {
    // Measuring counts as use, so a text that is only measured keeps its texture.
    it->second.lastFrame = frame_;
    return {it->second.texture.width, it->second.texture.height};
  }
  // The lines stay in the store for the texture to be made from when the text is drawn.
  return ArrangedSize(fonts_.Layouts().Lines(item.text, key.size, item.fontStyle, key.wrap),
                      key.maxHeight);
}

CachedTexture TextureCache::Text(const DrawItem& item, int wrapWidth, int maxHeight) {
  if (item.text.empty()) return {};
  const TextKeyOf<std::string_view> key = TextKeyFor(item, wrapWidth, maxHeight);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    // Lines measured lately are not laid out again; the texture is kept instead of them.
    TextLayout layout =
        ArrangeText(fonts_.Layouts().Take(item.text, key.size, item.fontStyle, key.wrap),
                    item.alignment, key.maxHeight);
    Entry made;
    if (SDL_Surface* surface = RenderTextLayout(fonts_, layout)) {
      // MakeText copies the pixels and leaves the surface to its caller, hence the free that
      // follows.
      made = MakeText(surface);
      SDL_FreeSurface(surface);
    }
    // An empty layout is kept too, so that it is not laid out again every frame.
    TextKey owned{item.text, key.size, key.style, key.wrap, key.align, key.maxHeight};
    it = texts_.emplace(std::move(owned), made).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) {
  return texture && SDL_GetTextureUserData(texture) == &opaqueMark;
}

// Tries the atlas first; when that has no place for the picture, the text gets a texture of its
// own, with x and y left at 0.
TextureCache::Entry TextureCache::MakeText(SDL_Surface* surface) {
  Entry made;
  made.lastFrame = frame_;
  if (atlas_)
    if (std::optional<TextureAtlas::Place> place = atlas_->Add(surface)) {
      made.texture = {place->texture, place->width, place->height, place->x, place->y};
      made.shared = true;
      return made;
    }
  made.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  made.texture.width = surface->w;
  made.texture.height = surface->h;
  if (made.texture.texture) SDL_SetTextureBlendMode(made.texture.texture, SDL_BLENDMODE_BLEND);
  return made;
}

void TextureCache::EndFrame() {
  ++frame_;
  // With a sweep every 60 frames, an entry goes 120 to 179 frames after its last use: one last
  // used in frame 61 survives the sweep at 180 (119 idle) and goes at 240.
  if (frame_ % 60 != 0) return;
  DropIdle(sprites_);
  DropIdle(texts_);
}

}  // namespace tw
