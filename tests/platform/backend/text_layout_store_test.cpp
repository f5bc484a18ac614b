// A text measured for layout is drawn from the lines the measurement made, and what is drawn from
// them is what laying it out afresh gives.

#include "platform/backend/sdl/sdl_text_layout_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_drawing.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/backend/sdl/sdl_text_measurer.h"

namespace tw {
namespace {

constexpr int kWidth = 200, kHeight = 100;

// Three lines of different widths: cutting the widest one off narrows the text.
constexpr const char* kLines = "Pairs\nTap two cards to turn them\nMoves 12";

// Builds an unwrapped, untruncated label; tests switch wrap and truncate on afterwards where they
// need them.
DrawItem Label(const char* text, PixelRect rect, TextAnchor alignment) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.fontSize = 16;
  item.rect = rect;
  item.color = {1, 1, 1, 1};
  item.alignment = alignment;
  item.wrap = false;
  item.pivotX = rect.x + rect.width / 2;
  item.pivotY = rect.y + rect.height / 2;
  return item;
}

// Measured as the layout of a scene measures it: at the rectangle's width when it wraps.
Vec2 MeasureAsLaidOut(TextMeasurer& measurer, const DrawItem& item) {
  // A width of 0 means no wrapping. The arguments must match what drawing asks for, or the
  // measured lines would not be found again.
  return measurer.Measure(item.text, item.fontSize, item.fontStyle,
                          item.wrap ? item.rect.width : 0);
}

// Returns a full frame on black; the renderer keeps its textures between calls, so a repeated draw
// can reuse them.
std::vector<std::uint32_t> Drawn(SdlOffscreenRenderer& renderer,
                                 const std::vector<DrawItem>& items) {
  renderer.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  for (const DrawItem& item : items) renderer.Draw(item);
  renderer.EndFrame();
  return renderer.Pixels();
}

// Compares two layouts field by field. The line and run counts are asserted before indexing, and a
// failed ASSERT leaves only this helper, not the calling test.
void ExpectSameLayout(const TextLayout& a, const TextLayout& b) {
  EXPECT_EQ(a.pixelSize, b.pixelSize);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    SCOPED_TRACE(i);
    const TextLine &p = a.lines[i], &q = b.lines[i];
    EXPECT_EQ(std::tie(p.x, p.y, p.width, p.ascent, p.height),
              std::tie(q.x, q.y, q.width, q.ascent, q.height));
    ASSERT_EQ(p.runs.size(), q.runs.size());
    for (size_t k = 0; k < p.runs.size(); ++k) {
      EXPECT_EQ(p.runs[k].utf8, q.runs[k].utf8);
      // Layouts from different font libraries hold different face objects, so the faces are
      // compared by their file.
      EXPECT_EQ(p.runs[k].face->file, q.runs[k].face->file);
      EXPECT_EQ(std::tie(p.runs[k].x, p.runs[k].width, p.runs[k].ascent),
                std::tie(q.runs[k].x, q.runs[k].width, q.runs[k].ascent));
    }
  }
}

TEST(TextLayoutStoreTest, ATextMeasuredAndThenDrawnIsLaidOutOnce) {
  SdlGraphics graphics = CreateOffscreenGraphics();
  // The reference form of dynamic_cast throws if the graphics hold another type, which ends the
  // test at once.
  auto& measurer = dynamic_cast<SdlTextMeasurer&>(*graphics.measurer);
  auto& renderer = dynamic_cast<SdlOffscreenRenderer&>(*graphics.renderer);
  // The renderer lays its texts out through this same library, so its counter covers measuring and
  // drawing together.
  FontLibrary& fonts = measurer.Fonts();
  TextLayoutStore& store = fonts.Layouts();

  DrawItem plain = Label("Level 3", {0, 0, 200, 20}, TextAnchor::MiddleLeft);
  // The width is fractional on purpose of the lookup: measuring and drawing must arrive at the
  // same wrap width from 120.6, or the text would be laid out twice.
  DrawItem wrapped = Label("Find every pair before the time runs out", {0, 20, 120.6f, 50},
                           TextAnchor::UpperCenter);
  wrapped.wrap = true;
  DrawItem cut = Label(kLines, {100, 70, 100, 30}, TextAnchor::LowerRight);
  cut.truncate = true;
  const std::vector<DrawItem> items = {plain, wrapped, cut};
  for (const DrawItem& item : items) MeasureAsLaidOut(measurer, item);
  ASSERT_EQ(fonts.TextsLaidOut(), items.size());
  EXPECT_EQ(store.Size(), items.size());

  Drawn(renderer, items);
  EXPECT_EQ(fonts.TextsLaidOut(), items.size()) << "drawing laid a measured text out again";
  EXPECT_EQ(store.Size(), 0u) << "the textures keep the drawn texts; their lines need not stay";
  // The store is empty by now, so an unchanged count means this second frame came from the
  // textures.
  Drawn(renderer, items);
  EXPECT_EQ(fonts.TextsLaidOut(), items.size());

  // A text that was never measured costs one layout when drawn, and its lines do not stay in the
  // store either.
  DrawItem unmeasured = Label("Best 00:58", {0, 0, 200, 20}, TextAnchor::MiddleRight);
  Drawn(renderer, {unmeasured});
  EXPECT_EQ(fonts.TextsLaidOut(), items.size() + 1);
  EXPECT_EQ(store.Size(), 0u);
}

// Alignment and truncation are arranged from the same kept lines for each way a text is drawn.
TEST(TextLayoutStoreTest, ArrangingKeptLinesGivesWhatAFreshLayoutGives) {
  FontLibrary shared, fresh;
  // The reference has no height limit, so it holds all three lines with their full widths; the
  // expectations below are worked out from it.
  const TextLayout full =
      LayoutText(fresh, kLines, 20, FontStyle::Normal, 0, TextAnchor::UpperLeft);
  ASSERT_EQ(full.lines.size(), 3u);
  const int line = full.lines[0].height;
  ASSERT_GT(full.lines[1].width, full.lines[2].width);
  struct Case {
    TextAnchor alignment;
    int maxHeight;
    // A maxHeight of 0 sets no limit. Otherwise only whole lines that fit are kept, but at least
    // one: 1.5 lines of height keep 1, a height of 1 pixel still keeps 1, and one pixel short of
    // three lines keeps 2.
    size_t lines;
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 3},
      {TextAnchor::MiddleCenter, 0, 3},
      {TextAnchor::LowerRight, 0, 3},
      {TextAnchor::UpperCenter, line * 3, 3},
      {TextAnchor::MiddleRight, line * 2, 2},
      {TextAnchor::LowerCenter, line + line / 2, 1},
      {TextAnchor::UpperRight, 1, 1},
      {TextAnchor::MiddleLeft, line * 2 + 1, 2},
      {TextAnchor::LowerLeft, line * 3 - 1, 2},
  };
  TextLayoutStore& store = shared.Layouts();
  // This is a copy, so the comparison after the loop can tell whether arranging altered the lines
  // held in the store.
  const TextLayout kept = store.Lines(kLines, 20, FontStyle::Normal, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.alignment) << " within " << c.maxHeight);
    TextLayout arranged =
        ArrangeText(store.Lines(kLines, 20, FontStyle::Normal, 0), c.alignment, c.maxHeight);
    TextLayout laidOut =
        LayoutText(fresh, kLines, 20, FontStyle::Normal, 0, c.alignment, c.maxHeight);
    ExpectSameLayout(arranged, laidOut);
    ASSERT_EQ(arranged.lines.size(), c.lines);
    int widest = 0;
    // Keeping one line leaves just the first line's width; from two lines on, the wide second line
    // counts.
    for (size_t i = 0; i < c.lines; ++i) widest = std::max(widest, full.lines[i].width);
    EXPECT_EQ(arranged.width, widest) << "the width of the lines kept";
    EXPECT_EQ(arranged.height, line * int(c.lines));
    // The size worked out on its own must agree with the arranged layout, since either may be used
    // for the same text.
    const TextSize size = ArrangedSize(store.Lines(kLines, 20, FontStyle::Normal, 0), c.maxHeight);
    EXPECT_EQ(std::tie(size.width, size.height), std::tie(arranged.width, arranged.height));
  }
  ExpectSameLayout(store.Lines(kLines, 20, FontStyle::Normal, 0), kept);
  // All the lookups above used one text, size, style and width, so they share a single layout.
  EXPECT_EQ(shared.TextsLaidOut(), 1u);
}

TEST(TextLayoutStoreTest, TextsDrawnAfterMeasuringLookAsTextsDrawnWithoutIt) {
  // One renderer draws from the library the measurers fill, the other from a library nothing was
  // measured with, so equal pixels show that kept lines change nothing visible.
  auto sharedFonts = std::make_shared<FontLibrary>();
  SdlOffscreenRenderer measured(sharedFonts);
  SdlOffscreenRenderer unmeasured(std::make_shared<FontLibrary>());
  for (TextAnchor alignment :
       {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    for (float height : {100.0f, 45.0f, 10.0f}) {
      SCOPED_TRACE(testing::Message() << int(alignment) << " in " << height);
      DrawItem cut = Label(kLines, {4, 0, 190, height}, alignment);
      cut.truncate = true;
      DrawItem wrapped = Label("Shuffle the cards once more", {0, 0, 90.5f, height}, alignment);
      wrapped.wrap = true;
      wrapped.truncate = true;
      // A measurer of its own each time, which remembers no size yet.
      SdlTextMeasurer measurer(sharedFonts);
      MeasureAsLaidOut(measurer, cut);
      MeasureAsLaidOut(measurer, wrapped);
      // Taken after measuring, so any layout made by the drawing itself would raise the count.
      const unsigned long long made = sharedFonts->TextsLaidOut();
      const std::vector<std::uint32_t> pixels = Drawn(measured, {cut, wrapped});
      EXPECT_EQ(pixels, Drawn(unmeasured, {cut, wrapped}));
      // 0x000000FF is the opaque black of the cleared frame; fewer such pixels than the total
      // proves that two blank frames were not compared.
      EXPECT_LT(std::count(pixels.begin(), pixels.end(), 0x000000FFu),
                std::ptrdiff_t(pixels.size()));
      EXPECT_EQ(sharedFonts->TextsLaidOut(), made);
    }
  }
}

TEST(TextLayoutStoreTest, OnlyTheLayoutsAskedForLatelyAreKept) {
  FontLibrary fonts;
  // This store has room for three layouts and is separate from the library's own, but its layouts
  // still raise the library's counter.
  TextLayoutStore store(fonts, 3);
  auto ask = [&](const char* text) { store.Lines(text, 16, FontStyle::Normal, 0); };
  // The first three texts fill the store, the second "one" is a hit that makes it recent again,
  // and "four" pushes out "two". That is five requests but four layouts.
  for (const char* text : {"one", "two", "three", "one", "four"}) ask(text);
  EXPECT_EQ(store.Size(), 3u);
  EXPECT_EQ(fonts.TextsLaidOut(), 4u);
  for (const char* text : {"one", "three", "four"}) ask(text);
  EXPECT_EQ(fonts.TextsLaidOut(), 4u) << "one of the three asked for lately was dropped";
  // "two" was pushed out earlier, so asking for it must lay it out again.
  ask("two");
  EXPECT_EQ(fonts.TextsLaidOut(), 5u) << "the one asked for least lately was kept";

  TextLayoutStore& library = fonts.Layouts();
  // Each text is different, so 40 more than the capacity are requested and the size must stop at
  // the limit.
  for (size_t i = 0; i < TextLayoutStore::kCapacity + 40; ++i)
    library.Lines("Score " + std::to_string(i), 16, FontStyle::Normal, 0);
  EXPECT_EQ(library.Size(), TextLayoutStore::kCapacity);
}

TEST(TextLayoutStoreTest, ATextsBoxIsFoundWithoutRasterisingIt) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  auto fonts = std::make_shared<FontLibrary>();
  {
    // The drawing and its textures have to go before the renderer, and the renderer before the
    // surface it draws into; the block and the two calls after it keep that order.
    SdlDrawing drawing(renderer, fonts);
    DrawItem label = Label(kLines, {10, 10, 180, 45}, TextAnchor::MiddleCenter);
    label.truncate = true;
    const PixelRect box = drawing.DrawnBox(label);
    EXPECT_EQ(drawing.Textures().TextCount(), 0u);
    FontLibrary reference;
    // The size 16 and the height limit 45 repeat the label's font size and rectangle height,
    // giving the truncated layout the box should match.
    const TextLayout drawn =
        LayoutText(reference, kLines, 16, FontStyle::Normal, 0, label.alignment, 45);
    EXPECT_EQ(box.width, float(drawn.width));
    EXPECT_EQ(box.height, float(drawn.height));
    drawing.Draw(label);
    EXPECT_EQ(drawing.Textures().TextCount(), 1u);
    // The text now has a texture, so the box must come out the same with it as it did before any
    // raster existed.
    const PixelRect again = drawing.DrawnBox(label);
    EXPECT_EQ(std::tie(again.x, again.y, again.width, again.height),
              std::tie(box.x, box.y, box.width, box.height));
    // Two box queries and one draw together cost a single layout.
    EXPECT_EQ(fonts->TextsLaidOut(), 1u);
    EXPECT_EQ(drawing.DrawnBox(Label("", {0, 0, 50, 50}, TextAnchor::UpperLeft)).width, 0);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tw
