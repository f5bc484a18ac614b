#pragma once
// Textures of one SDL renderer, rasterised once and kept while they are used: sprites at their
// on-screen pixel size (SVG) or as loaded (PNG), their alpha masks for the shine band, and laid-out
// text. Entries nobody drew for a while are dropped, so that sizes passed through while a window
// is resized do not pile up.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_text_layout.h"
#include "platform/backend/sdl/sdl_texture_atlas.h"
#include "platform/core/assets.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int x = 0;  // where the picture is in `texture`, which may hold others
  int y = 0;
};

// Whether laid-out texts share a few textures (see sdl_texture_atlas.h), so that texts drawn one
// after another change no texture.
enum class TextTextures { OwnEach, Shared };

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, FontLibrary& fonts,
               TextTextures texts = TextTextures::OwnEach);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite drawn at `width` x `height` pixels; nullptr when its file cannot be read (said
  // once).
  SDL_Texture* Sprite(const tw::Sprite& sprite, int width, int height);
  // White with the sprite's alpha at that size: what the shine band is clipped by.
  SDL_Texture* SpriteMask(const tw::Sprite& sprite, int width, int height);
  // The text laid out for `item` (wrapped at `wrapWidth` when above 0, lines past `maxHeight`
  // left out when above 0), white for modulation; nothing when the text is empty.
  CachedTexture Text(const DrawItem& item, int wrapWidth, int maxHeight);
  // The size of that texture, without making it: the text is laid out (or its lines found in the
  // font library's store, where they stay for Text) but not rasterised.
  TextSize TextSizeOf(const DrawItem& item, int wrapWidth, int maxHeight);

  // Whether a sprite texture of this cache has no pixel that is not fully opaque.
  static bool IsOpaque(SDL_Texture* texture);

  // Called once per frame: drops what was not used for kIdleFrames frames.
  void EndFrame();
  static constexpr unsigned kIdleFrames = 120;

  size_t SpriteCount() const { return sprites_.size(); }
  size_t TextCount() const { return texts_.size(); }
  // Shared textures made for texts; 0 when each has its own.
  size_t SharedTextureCount() const { return atlas_ ? atlas_->PageCount() : 0; }

 private:
  struct Entry {
    CachedTexture texture;
    unsigned long long lastFrame = 0;
    bool shared = false;  // its texture is a page of atlas_
  };
  // Keys own their strings; look-ups compare views of them, so a hit copies nothing.
  template <class S>
  struct SpriteKeyOf {
    S file;
    int width, height;
    bool mask;
    auto Tie() const { return std::tuple(std::string_view(file), width, height, mask); }
  };
  template <class S>
  struct TextKeyOf {
    S text;
    int size, style, wrap, align, maxHeight;
    auto Tie() const {
      return std::tuple(std::string_view(text), size, style, wrap, align, maxHeight);
    }
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.Tie() < b.Tie();
    }
  };
  using SpriteKey = SpriteKeyOf<std::string>;
  using TextKey = TextKeyOf<std::string>;

  static TextKeyOf<std::string_view> TextKeyFor(const DrawItem& item, int wrapWidth, int maxHeight);
  CachedTexture* FindSprite(const SpriteKeyOf<std::string_view>& key);
  SDL_Texture* SpriteTexture(const tw::Sprite& sprite, int width, int height, bool mask);

  SDL_Texture* LoadSprite(const tw::Sprite& sprite, int width, int height, bool mask);
  Entry MakeText(SDL_Surface* surface);
  void Release(const Entry& entry);
  template <class Map>
  void DropIdle(Map& map);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unique_ptr<TextureAtlas> atlas_;  // before the maps, which it outlives
  std::map<SpriteKey, Entry, KeyLess> sprites_;
  std::map<TextKey, Entry, KeyLess> texts_;
  std::map<std::string, bool> unreadable_;
  unsigned long long frame_ = 0;
};

}  // namespace tw
