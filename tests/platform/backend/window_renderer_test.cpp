// The window renderer draws again only what changed, and the picture is the same as drawing the
// frame whole.

#include "platform/backend/sdl/sdl_window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "keep_gl_drivers.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/backend/sdl/sdl_text_layout_store.h"
#include "platform/io/temp_folder.h"
#include "platform/render/material.h"

namespace tw {
namespace {

using testing_support::TempFolder;

constexpr int kWidth = 240, kHeight = 320;

// SDL's off-screen video driver gives real windows and renderers that nobody sees.
class WindowRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::KeepGlDriversLoaded();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    fonts = std::make_shared<FontLibrary>();
    kept = Open();
    fresh = Open();
    ASSERT_TRUE(kept && fresh);
    back = Sprite("back", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
      <rect width="10" height="10" fill="#204060"/></svg>)");
    card = Sprite("card", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
      <circle cx="5" cy="5" r="4" fill="#f0c040"/></svg>)");
  }
  void TearDown() override {
    kept.reset();
    fresh.reset();
    for (SDL_Window* w : windows) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  using Batching = SdlWindowRenderer::Batching;
  std::unique_ptr<SdlWindowRenderer> Open(Uint32 flags = SDL_RENDERER_SOFTWARE,
                                          Batching batching = Batching::ByState) {
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    windows.push_back(window);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    return r ? std::make_unique<SdlWindowRenderer>(r, fonts, batching) : nullptr;
  }
  SpritePtr Sprite(const std::string& name, const std::string& svg) {
    auto sprite = std::make_shared<tw::Sprite>();
    sprite->name = name;
    sprite->file = folder.Write(name + ".svg", svg);
    return sprite;
  }
  static void Frame(SdlWindowRenderer& renderer, const std::vector<DrawItem>& items) {
    renderer.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
    for (const DrawItem& item : items) renderer.Draw(item);
    renderer.EndFrame();
  }
  std::vector<std::uint32_t> Pixels(SdlWindowRenderer& renderer, const char* name) {
    std::string path = folder.File(name);
    std::string error;
    EXPECT_TRUE(renderer.SaveScreenshot(path, error)) << error;
    auto image = ReadPng(path);
    return image ? image->pixels : std::vector<std::uint32_t>{};
  }

  // A play-scene-like frame: an opaque background, cards (one turned, one fading, one shining),
  // a label and a half-transparent veil.
  std::vector<DrawItem> Scene(const char* label, float cardX, float shine,
                              Color backTint = {1, 1, 1, 1}) {
    std::vector<DrawItem> items;
    auto image = [&](SpritePtr sprite, PixelRect rect, Color color = {1, 1, 1, 1}) {
      DrawItem item;
      item.sprite = std::move(sprite);
      item.rect = rect;
      item.color = color;
      item.pivotX = rect.x + rect.width / 2;
      item.pivotY = rect.y + rect.height / 2;
      items.push_back(item);
      return &items.back();
    };
    image(back, {0, 0, kWidth, kHeight}, backTint);
    image(card, {cardX, 40, 60, 80});
    image(card, {120, 40, 60, 80})->rotation = 20;
    image(card, {20, 160, 60, 80}, {1, 1, 1, 0.5f});
    DrawItem* shiny = image(card, {120, 160, 60, 80});
    shiny->material = material.get();
    material->SetFloat("_ShineLocation", shine);
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = label;
    text.fontSize = 20;
    // Narrower than its text, which runs out of it on both sides.
    text.rect = {90, 270, 60, 30};
    text.wrap = false;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
    items.push_back(text);
    image(nullptr, {150, 250, 60, 60}, {0, 0, 0, 0.4f});
    return items;
  }

  // Labels on panels, as menus are built, with what drawing them together by state or from shared
  // textures could get wrong: a turned label (filtered at its edges), one too tall to share,
  // coloured and fading ones, quads blended, added and opaque between and over them, labels over
  // labels, a picture in the middle.
  std::vector<DrawItem> Panels() {
    std::vector<DrawItem> items;
    auto quad = [&](PixelRect rect, Color color) {
      DrawItem item;
      item.rect = rect;
      item.color = color;
      items.push_back(item);
      return &items.back();
    };
    auto label = [&](const char* text, PixelRect rect, float size, Color color) {
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.text = text;
      item.fontSize = size;
      item.rect = rect;
      item.color = color;
      item.alignment = TextAnchor::MiddleCenter;
      item.pivotX = rect.x + rect.width / 2;
      item.pivotY = rect.y + rect.height / 2;
      items.push_back(item);
      return &items.back();
    };
    quad({0, 0, kWidth, kHeight}, {0.1f, 0.12f, 0.2f, 1});
    for (int i = 0; i < 4; ++i) {
      const float y = 10 + 50.0f * float(i);
      quad({10, y, 220, 44}, {0.2f, 0.3f, 0.6f, i == 2 ? 0.6f : 1});
      label("Stage", {10, y, 110, 22}, 18, {1, 0.8f, 0.2f, 1});
      label("5 x 4 cards", {120, y, 110, 22}, 14, {1, 1, 1, i == 1 ? 0.5f : 1});
      label("No time limit", {10, y + 22, 220, 22}, 15, {0.8f, 0.8f, 0.8f, 1});
    }
    quad({30, 60, 60, 60}, {0.3f, 0.2f, 0.1f, 1})->additive = true;
    label("Under", {120, 60, 100, 30}, 20, {0.2f, 1, 0.4f, 1});
    quad({130, 62, 60, 30}, {0.9f, 0.1f, 0.1f, 0.5f});
    label("Over", {125, 66, 100, 30}, 20, {1, 1, 1, 0.8f});
    DrawItem card;
    card.sprite = this->card;
    card.rect = {180, 100, 40, 50};
    card.color = {1, 1, 1, 1};
    items.push_back(card);
    label("Turned", {40, 215, 160, 30}, 22, {1, 1, 1, 1})->rotation = 17;
    DrawItem* tall =
        label("A long text, wrapped into many lines, taller than a shared texture lets",
              {10, 240, 220, 200}, 30, {1, 1, 1, 1});
    tall->wrap = true;
    tall->alignment = TextAnchor::UpperLeft;
    quad({0, 230, kWidth, 30}, {0, 0, 0, 0.4f});
    return items;
  }

  TempFolder folder;
  std::shared_ptr<FontLibrary> fonts;
  std::vector<SDL_Window*> windows;
  std::unique_ptr<SdlWindowRenderer> kept;
  std::unique_ptr<SdlWindowRenderer> fresh;
  SpritePtr back, card;
  std::shared_ptr<Material> material = std::make_shared<Material>("Shine");
};

TEST_F(WindowRendererTest, AnUnchangedFrameIsNeitherDrawnNorPresented) {
  Frame(*kept, Scene("Moves: 0", 20, 0.3f));
  EXPECT_TRUE(kept->TakePresented());
  Frame(*kept, Scene("Moves: 0", 20, 0.3f));
  Frame(*kept, Scene("Moves: 0", 20, 0.3f));
  EXPECT_FALSE(kept->TakePresented());
  EXPECT_EQ(kept->FrameCounts().whole, 1);
  EXPECT_EQ(kept->FrameCounts().unchanged, 2);
  EXPECT_EQ(kept->FrameCounts().partial, 0);
}

TEST_F(WindowRendererTest, SmallChangesRedrawOnlyTheirRegionsOfTheKeptFrame) {
  Frame(*kept, Scene("Moves: 0", 20, 0.3f));  // whole, straight into the window
  Frame(*kept, Scene("Moves: 1", 20, 0.3f));  // the kept frame catches up, whole
  EXPECT_EQ(kept->FrameCounts().whole, 2);
  Frame(*kept, Scene("Moves: 2", 20, 0.3f));
  Frame(*kept, Scene("Moves: 2", 24, 0.3f));
  EXPECT_EQ(kept->FrameCounts().partial, 2);
  EXPECT_EQ(kept->FrameCounts().whole, 2);
  EXPECT_TRUE(kept->TakePresented());
}

TEST_F(WindowRendererTest, WhateverWasDrawnAgainThePictureIsTheWholeFramesPicture) {
  struct Step {
    const char* name;
    const char* label;
    float cardX;
    float shine;
    Color back;
  } steps[] = {
      {"the first frame", "Moves: 0", 20, 0.3f, {1, 1, 1, 1}},
      {"a text", "Moves: 1", 20, 0.3f, {1, 1, 1, 1}},
      {"a card moves", "Moves: 1", 26.5f, 0.3f, {1, 1, 1, 1}},
      {"the shine moves", "Moves: 1", 26.5f, 0.55f, {1, 1, 1, 1}},
      {"a longer text", "Moves: 12345 and so on", 26.5f, 0.55f, {1, 1, 1, 1}},
      {"all of it", "Moves: 12345 and so on", 26.5f, 0.55f, {0.5f, 0.5f, 1, 1}},
      {"a text after a whole frame", "Moves: 3", 26.5f, 0.55f, {0.5f, 0.5f, 1, 1}},
      {"a card after that", "Moves: 3", 30, 0.55f, {0.5f, 0.5f, 1, 1}},
  };
  for (Uint32 flags : {Uint32(SDL_RENDERER_SOFTWARE), Uint32(SDL_RENDERER_ACCELERATED)}) {
    SCOPED_TRACE(flags == SDL_RENDERER_SOFTWARE ? "software" : "accelerated");
    kept = Open(flags);
    fresh = Open(flags);
    // A display without GL: the software renderer stands for both.
    if (!kept || !fresh) continue;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      for (SdlWindowRenderer* renderer : {kept.get(), fresh.get()}) {
        Frame(*renderer, Scene(s.label, s.cardX, s.shine, s.back));
      }
      std::vector<std::uint32_t> regions = Pixels(*kept, "kept.png");
      std::vector<std::uint32_t> whole = Pixels(*fresh, "fresh.png");
      // The fresh renderer draws each frame whole: a screenshot takes away what it kept.
      fresh = Open(flags);
      ASSERT_EQ(regions.size(), whole.size());
      size_t differing = 0;
      for (size_t i = 0; i < whole.size(); ++i) differing += regions[i] != whole[i];
      EXPECT_EQ(differing, 0u);
    }
    EXPECT_GE(kept->FrameCounts().partial, 4);
  }
}

TEST_F(WindowRendererTest, ItemsDrawnTogetherByStateLookAsDrawnOneByOne) {
  for (Uint32 flags : {Uint32(SDL_RENDERER_SOFTWARE), Uint32(SDL_RENDERER_ACCELERATED)}) {
    SCOPED_TRACE(flags == SDL_RENDERER_SOFTWARE ? "software" : "accelerated");
    std::unique_ptr<SdlWindowRenderer> shared = Open(flags, Batching::ByState);
    std::unique_ptr<SdlWindowRenderer> own = Open(flags, Batching::ItemByItem);
    // A display without GL: the software renderer stands for both.
    if (!shared || !own) continue;
    Frame(*shared, Panels());
    Frame(*own, Panels());
    // Fewer changes of state, or nothing was drawn together.
    EXPECT_LT(shared->FrameCounts().states * 2, own->FrameCounts().states);
    std::vector<std::uint32_t> a = Pixels(*shared, "shared.png");
    std::vector<std::uint32_t> b = Pixels(*own, "own.png");
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST_F(WindowRendererTest, WhatAnOpaqueItemHidesIsNotDrawnAndThePictureIsTheSame) {
  auto item = [](SpritePtr sprite, PixelRect rect, Color color = {1, 1, 1, 1}) {
    DrawItem d;
    d.sprite = std::move(sprite);
    d.rect = rect;
    d.color = color;
    return d;
  };
  // A level list's panel over part of a board; what it hides goes, what shows at all stays.
  std::vector<DrawItem> items = {
      item(back, {0, 0, kWidth, kHeight}),
      item(card, {20, 40, 60, 80}),       // wholly under the panel
      item(card, {100.5f, 100, 60, 80}),  // half a pixel out of it
      item(card, {20, 200, 60, 80}),      // under the veil, which lets it show
      item(nullptr, {10.2f, 30, 150.6f, 150}, {0.2f, 0.3f, 0.4f, 1}),  // the panel
      item(card, {40, 60, 40, 40}),                                    // on the panel
      item(nullptr, {0, 190, kWidth, 100}, {0, 0, 0, 0.5f}),           // a veil
  };
  Frame(*kept, items);
  EXPECT_EQ(kept->FrameCounts().hidden, 1);

  SdlOffscreenRenderer all(fonts);
  all.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  for (const DrawItem& d : items) all.Draw(d);
  all.EndFrame();
  std::string path = folder.File("all.png");
  std::string error;
  ASSERT_TRUE(all.SaveScreenshot(path, error)) << error;
  auto everything = ReadPng(path);
  ASSERT_TRUE(everything);
  std::vector<std::uint32_t> culled = Pixels(*kept, "culled.png");
  ASSERT_EQ(culled.size(), everything->pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < culled.size(); ++i) differing += culled[i] != everything->pixels[i];
  EXPECT_EQ(differing, 0u);
}

TEST_F(WindowRendererTest, ATextAnOpaqueItemHidesIsLaidOutForItsBoxButNeverRasterised) {
  auto label = [](const char* text, PixelRect rect) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = text;
    d.fontSize = 18;
    d.rect = rect;
    d.color = {1, 1, 1, 1};
    return d;
  };
  DrawItem panel;
  panel.rect = {0, 100, kWidth, 100};
  panel.color = {0.2f, 0.3f, 0.4f, 1};
  const std::vector<DrawItem> items = {label("Under the panel", {10, 120, 200, 30}), panel,
                                       label("On the panel", {10, 150, 200, 30})};
  TextLayoutStore& layouts = fonts->Layouts();
  Frame(*kept, items);
  EXPECT_EQ(kept->FrameCounts().hidden, 1);
  EXPECT_EQ(fonts->TextsLaidOut(), 2u);
  // The drawn text's lines went into its texture; the hidden one's are all there is of it.
  EXPECT_EQ(layouts.Size(), 1u);
  kept->BeginFrame(kWidth, kHeight, {0.1f, 0, 0, 1});
  for (const DrawItem& item : items) kept->Draw(item);
  kept->EndFrame();
  EXPECT_EQ(kept->FrameCounts().whole, 2);
  EXPECT_EQ(fonts->TextsLaidOut(), 2u);
}

// A face is resized for each pixel size, which empties its glyph cache: texts of a frame are
// rasterised size by size, whatever order they are drawn in.
TEST_F(WindowRendererTest, TextsOfAFrameAreRasterisedSizeBySize) {
  std::vector<DrawItem> items;
  for (int i = 0; i < 8; ++i) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = "Label " + std::to_string(i);
    d.fontSize = i % 2 ? 28 : 16;
    d.rect = {10, 10 + 40.0f * float(i), 200, 36};
    d.color = {1, 1, 1, 1};
    items.push_back(d);
  }
  kept->BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  for (const DrawItem& item : items) kept->Draw(item);
  const unsigned long long laidOut = fonts->Resizes();
  kept->EndFrame();
  EXPECT_LE(fonts->Resizes() - laidOut, 2u);
}

TEST_F(WindowRendererTest, APlainBackgroundIsTheFramesColourWholeAndInRegions) {
  DrawItem background;
  background.rect = {0, 0, kWidth, kHeight};
  background.color = {0.2f, 0.4f, 0.6f, 1};
  DrawItem label;
  label.kind = DrawItem::Kind::Text;
  label.text = "Moves: 0";
  label.fontSize = 20;
  label.rect = {20, 20, 200, 40};
  label.color = {1, 1, 1, 1};
  // Whole, then (the screenshot brings the kept frame up to date) changed regions only.
  for (const char* moves : {"Moves: 0", "Moves: 1", "Moves: 2"}) {
    label.text = moves;
    Frame(*kept, {background, label});
    std::vector<std::uint32_t> pixels = Pixels(*kept, "plain.png");
    ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight));
    // Corners and the text's surroundings alike: the background's colour, not the clear colour.
    for (size_t at : {size_t(0), size_t(kWidth - 1), pixels.size() - 1, size_t(45 * kWidth + 10)})
      EXPECT_EQ(pixels[at] >> 8, 0x336699u) << moves << " at " << at;
  }
  EXPECT_EQ(kept->FrameCounts().partial, 2);
}

TEST_F(WindowRendererTest, ANewSizeDrawsTheFrameWhole) {
  Frame(*kept, Scene("Moves: 0", 20, 0.3f));
  kept->BeginFrame(kWidth / 2, kHeight / 2, {0, 0, 0, 1});
  for (const DrawItem& item : Scene("Moves: 0", 20, 0.3f)) kept->Draw(item);
  kept->EndFrame();
  EXPECT_EQ(kept->FrameCounts().whole, 2);
}

}  // namespace
}  // namespace tw
