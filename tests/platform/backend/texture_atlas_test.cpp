// Pictures share a few textures, take freed places again, and draw as from textures of their own.

#include "platform/backend/sdl/sdl_texture_atlas.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "keep_gl_drivers.h"
#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_texture_cache.h"

namespace tw {
namespace {

// The caller owns the surface and must free it. The colour needs no mapping, because the surface's
// format has the same channel order as `argb`.
SDL_Surface* Filled(int width, int height, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

// A renderer that draws into memory.
class SoftwareTarget : public testing::Test {
 protected:
  SoftwareTarget() : surface(Filled(64, 64, 0)), renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() override {
    // The renderer goes first because it draws into the surface. Atlases are locals of the tests,
    // so they are gone before either.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The surface is freed straight after the call, so a place must not depend on it. A refusal
  // marks the test as failed but returns a default place, and the caller runs on.
  TextureAtlas::Place Add(TextureAtlas& atlas, int width, int height) {
    SDL_Surface* s = Filled(width, height, 0xFF336699u);
    std::optional<TextureAtlas::Place> place = atlas.Add(s);
    SDL_FreeSurface(s);
    EXPECT_TRUE(place);
    return place.value_or(TextureAtlas::Place{});
  }
  // Must stay declared before the renderer: members are initialised in this order, and the
  // renderer is made from the surface.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

using TextureAtlasTest = SoftwareTarget;

TEST_F(TextureAtlasTest, PicturesMadeOneAfterAnotherShareAPage) {
  TextureAtlas atlas(renderer);
  std::set<SDL_Texture*> pages;
  // Widths run from 30 to 49 and heights from 12 to 16; i = 7 gives 37 by 14. The set counts a
  // texture once however many pictures lie on it.
  for (int i = 0; i < 20; ++i) pages.insert(Add(atlas, 30 + i, 12 + i % 5).texture);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(atlas.PageCount(), 1u);
}

TEST_F(TextureAtlasTest, FreedPlacesAreTakenAgainAndAPageLeftEmptyIsDestroyed) {
  TextureAtlas atlas(renderer);
  // Wide and tall enough that a page holds few.
  std::vector<TextureAtlas::Place> places;
  while (atlas.PageCount() < 2) places.push_back(Add(atlas, 200, 100));
  // The next picture goes where the last one went, the second page.
  TextureAtlas::Place next = Add(atlas, 40, 20);
  // The loop stopped at the picture that opened the second page, so that page holds only it and
  // `next`.
  EXPECT_EQ(next.texture, places.back().texture);
  // Both have to go before the second page is empty and the count falls back to 1.
  atlas.Remove(next);
  atlas.Remove(places.back());
  places.pop_back();
  EXPECT_EQ(atlas.PageCount(), 1u);
  TextureAtlas::Place freed = places.front();
  atlas.Remove(freed);
  TextureAtlas::Place again = Add(atlas, 200, 100);
  // The first page had no room for another picture of this size, which is why a second was opened,
  // so the place just freed is the one that fits.
  EXPECT_EQ(again.texture, freed.texture);
  EXPECT_EQ(again.x, freed.x);
  EXPECT_EQ(again.y, freed.y);
  EXPECT_EQ(atlas.PageCount(), 1u);
}

TEST_F(TextureAtlasTest, WhatIsTooLargeToShareIsRefused) {
  TextureAtlas atlas(renderer);
  // With its border, no taller than half a page and no wider than a page.
  SDL_Surface* tall = Filled(10, TextureAtlas::kPageHeight / 2 - 1, ~0u);
  // The border takes two pixels in all: this one would need kPageWidth + 1, and the tall one a
  // pixel more than half a page.
  SDL_Surface* wide = Filled(TextureAtlas::kPageWidth - 1, 10, ~0u);
  EXPECT_FALSE(atlas.Add(tall));
  EXPECT_FALSE(atlas.Add(wide));
  SDL_FreeSurface(tall);
  SDL_FreeSurface(wide);
  // The largest size that still fits, filling the page's width and half its height exactly with
  // the border; Add fails the test if it is refused.
  Add(atlas, TextureAtlas::kPageWidth - 2, TextureAtlas::kPageHeight / 2 - 2);
}

TEST_F(TextureAtlasTest, TextsTheCacheDropsGiveTheirPlacesBack) {
  FontLibrary fonts;
  if (!fonts.IsUsable()) GTEST_SKIP() << "no fonts";
  TextureCache cache(renderer, fonts, TextTextures::Shared);
  DrawItem label;
  label.kind = DrawItem::Kind::Text;
  label.fontSize = 12;
  size_t pagesAfterAWhile = 0;
  // A new text every frame, as a clock makes: each is dropped a while after its last use.
  const unsigned frames = 12 * TextureCache::kIdleFrames;
  for (unsigned frame = 0; frame < frames; ++frame) {
    // The text differs in each frame ("0:1000", "0:1001"), so no earlier texture can serve again.
    label.text = "0:" + std::to_string(1000 + frame);
    CachedTexture text = cache.Text(label, 0, 0);
    ASSERT_NE(text.texture, nullptr);
    // Idle time is counted in frames, so without this call no text would ever grow old enough to
    // be dropped.
    cache.EndFrame();
    // Sampled after three idle periods, when dropping is well under way; the nine that follow must
    // not need more pages.
    if (frame == 3 * TextureCache::kIdleFrames) pagesAfterAWhile = cache.SharedTextureCount();
  }
  EXPECT_GE(pagesAfterAWhile, 1u);
  EXPECT_LT(pagesAfterAWhile, TextureAtlas::kMaxPages);
  EXPECT_LE(cache.SharedTextureCount(), pagesAfterAWhile);
  // One text is added per frame, so the margin of 60 allows for drops that come up to 60 frames
  // late.
  EXPECT_LE(cache.TextCount(), TextureCache::kIdleFrames + 60);
}

// Drawn turned, so that filtering reads past the picture's edges: from a page, next to another
// picture, as from a texture of its own.
TEST(TextureAtlasGlTest, ATurnedPictureIsFilteredAtItsEdgesAsItsOwnTextureWouldBe) {
  // SDL reads the variable when its video subsystem starts, so it must be set before that.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  test::KeepGlDriversLoaded();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL takes the scale quality when a texture is created, so the hint has to precede the atlas
  // and the other textures. "1" asks for linear filtering, which mixes neighbouring pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the window loop asks
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer) {
    std::vector<Uint32> drawn[2];
    {
      // The inner block ends the atlas's life before the renderer that owns its textures is
      // destroyed.
      TextureAtlas atlas(renderer);
      SDL_Surface* red = Filled(20, 12, 0xFFE02010u);
      SDL_Surface* blue = Filled(20, 12, 0xFF1030F0u);
      // Blue goes in before and after red, so that colour leaking in from a neighbour on the page
      // would change the result.
      std::optional<TextureAtlas::Place> before = atlas.Add(blue);
      std::optional<TextureAtlas::Place> place = atlas.Add(red);
      std::optional<TextureAtlas::Place> after = atlas.Add(blue);
      ASSERT_TRUE(before && place && after);
      SDL_Texture* own = SDL_CreateTextureFromSurface(renderer, red);
      SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
      SDL_Texture* target =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
      const SDL_Rect src{place->x, place->y, place->width, place->height};
      // Same size as the picture, so only the turn causes filtering. With no centre given, SDL
      // turns it about the middle of this rectangle, (30, 32), and it stays inside the target.
      const SDL_FRect dst{20, 26, 20, 12};
      for (int i = 0; i < 2; ++i) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (i == 0)
          SDL_RenderCopyExF(renderer, place->texture, &src, &dst, 23, nullptr, SDL_FLIP_NONE);
        else
          SDL_RenderCopyExF(renderer, own, nullptr, &dst, 23, nullptr, SDL_FLIP_NONE);
        drawn[i].resize(64 * 64);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, drawn[i].data(), 64 * 4);
      }
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_DestroyTexture(target);
      SDL_DestroyTexture(own);
      SDL_FreeSurface(red);
      SDL_FreeSurface(blue);
    }
    size_t differing = 0, red = 0;
    // `red` counts pixels that are no longer the black background. Two blank pictures would also
    // be equal; the unturned picture covers 240 pixels, so more than 100 shows that it was drawn.
    for (size_t i = 0; i < drawn[0].size(); ++i) {
      differing += drawn[0][i] != drawn[1][i];
      red += drawn[1][i] != 0xFF000000u;
    }
    EXPECT_GT(red, 100u);
    EXPECT_EQ(differing, 0u);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  unsetenv("SDL_VIDEODRIVER");
  // Skipping returns from the test, so it waits until the window, hint and variable are cleaned
  // up.
  if (!renderer) GTEST_SKIP() << "no GL renderer here";
}

}  // namespace
}  // namespace tw
