#pragma once
// Small pictures (laid-out texts) kept side by side in a few shared textures ("pages"), so that
// a frame's many labels, drawn one after another (draw_batching.h), hardly change texture. A GL
// driver records its whole drawing state again, tens of kilobytes, at every such change within a
// frame; a frame of labels in textures of their own then costs megabytes.
//
// Each picture has a border of copies of its own edge pixels, so that filtering at its edges (when
// it is drawn turned) reads what a texture of its own would read there.

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/shelf_packer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tw {

class TextureAtlas {
 public:
  // Pages are made when first needed; this size keeps a scene's labels in one or two.
  static constexpr int kPageWidth = 512;
  static constexpr int kPageHeight = 256;
  // Past this many pages, pictures get textures of their own.
  static constexpr size_t kMaxPages = 8;

  explicit TextureAtlas(SDL_Renderer* renderer);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  struct Place {
    SDL_Texture* texture = nullptr;           // the page
    int x = 0, y = 0, width = 0, height = 0;  // the picture in it, border excluded
  };
  // Copies an ARGB8888 `surface` into a page; nothing when it is too large for one (taller than
  // half a page) or there is no room and no page can be made.
  std::optional<Place> Add(SDL_Surface* surface);
  // Gives back what Add returned; a page left empty is destroyed, but for the first.
  void Remove(const Place& place);

  size_t PageCount() const { return pages_.size(); }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker packer{kPageWidth, kPageHeight};
    int pictures = 0;
  };
  Page* NewPage();
  Page* PageOf(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  std::vector<std::unique_ptr<Page>> pages_;
  SDL_Texture* lastAdded_ = nullptr;  // the page of the last picture added
};

}  // namespace tw
