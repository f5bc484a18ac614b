/*
 * Packs pictures with a one-pixel border into a growing list of fixed-size page textures. Add
 * tries the page used last, then the others, then a new one, and uploads the bordered pixels to
 * the box that page's packer gives; Remove turns a Place back into that box and frees it. Each
 * page's picture count decides when its texture goes.
 */
#include "platform/backend/sdl/sdl_texture_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace tw {

namespace {

// The border on each side of a picture.
constexpr int kBorder = 1;

// `surface`'s pixels with a border of copies of its edge pixels, rows packed.
std::vector<Uint32> Bordered(SDL_Surface* surface) {
  const int w = surface->w, h = surface->h, outW = w + 2 * kBorder;
  std::vector<Uint32> out(size_t(outW) * size_t(h + 2 * kBorder));
  SDL_LockSurface(surface);
  for (int y = 0; y < h + 2 * kBorder; ++y) {
    // For a picture 3 pixels high, output rows 0 to 4 read source rows 0, 0, 1, 2, 2.
    const int from = std::clamp(y - kBorder, 0, h - 1);
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      from * surface->pitch);
    Uint32* to = out.data() + size_t(y) * size_t(outW);
    to[0] = row[0];
    std::memcpy(to + kBorder, row, size_t(w) * sizeof(Uint32));
    to[outW - 1] = row[w - 1];
  }
  SDL_UnlockSurface(surface);
  return out;
}

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer lives, since destroying an SDL renderer frees its textures too.
TextureAtlas::~TextureAtlas() {
  for (auto& page : pages_) SDL_DestroyTexture(page->texture);
}

TextureAtlas::Page* TextureAtlas::NewPage() {
  if (pages_.size() >= kMaxPages) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kPageWidth, kPageHeight);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto page = std::make_unique<Page>();
  page->texture = texture;
  pages_.push_back(std::move(page));
  return pages_.back().get();
}

// Only compares pointers, so lastAdded_ may still hold a texture that Remove destroyed: it matches
// no page, or a newer one given the same address.
TextureAtlas::Page* TextureAtlas::PageOf(SDL_Texture* texture) {
  if (!texture) return nullptr;
  for (auto& page : pages_)
    if (page->texture == texture) return page.get();
  return nullptr;
}

std::optional<TextureAtlas::Place> TextureAtlas::Add(SDL_Surface* surface) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w < 1 ||
      surface->h < 1)
    return std::nullopt;
  const int w = surface->w + 2 * kBorder, h = surface->h + 2 * kBorder;
  // Border included, so the largest picture taken is 510 x 126.
  if (w > kPageWidth || h > kPageHeight / 2) return std::nullopt;
  // The page the last picture went to first: pictures made one after another are mostly drawn
  // one after another too, and then share a texture.
  Page* page = PageOf(lastAdded_);
  std::optional<PackedBox> box;
  if (page) box = page->packer.Add(w, h);
  for (auto p = pages_.begin(); !box && p != pages_.end(); ++p)
    if ((box = (*p)->packer.Add(w, h))) page = p->get();
  if (!box) {
    page = NewPage();
    if (!page || !(box = page->packer.Add(w, h))) return std::nullopt;
  }
  const std::vector<Uint32> pixels = Bordered(surface);
  SDL_Rect at{box->x, box->y, w, h};
  if (SDL_UpdateTexture(page->texture, &at, pixels.data(), w * int(sizeof(Uint32))) != 0) {
    // Without this the box would stay taken with no Place to give it back.
    page->packer.Remove(*box);
    return std::nullopt;
  }
  ++page->pictures;
  lastAdded_ = page->texture;
  return Place{page->texture, box->x + kBorder, box->y + kBorder, surface->w, surface->h};
}

void TextureAtlas::Remove(const Place& place) {
  Page* page = PageOf(place.texture);
  if (!page) return;
  // A picture of 10 x 4 at (1, 1) was packed as a box of 12 x 6 at (0, 0).
  page->packer.Remove({place.x - kBorder, place.y - kBorder, place.width + 2 * kBorder,
                       place.height + 2 * kBorder});
  --page->pictures;
  if (page->pictures > 0 || page == pages_.front().get()) return;
  // Page does not free its texture, so that comes before the erase, which leaves `page` dangling.
  SDL_DestroyTexture(page->texture);
  pages_.erase(
      std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == page; }));
}

}  // namespace tw
