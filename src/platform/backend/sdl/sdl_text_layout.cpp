/*
 * Turns a text into positioned lines and draws them onto one surface. BreakText picks a face for
 * each character, lets BreakLines choose the breaks from measured widths, and records each line as
 * runs of one face. ArrangeText then drops lines that do not fit and aligns the rest, and
 * RenderTextLayout draws the result. Breaking knows nothing of alignment or height limit, so one
 * broken text can be arranged in several ways.
 */
#include "platform/backend/sdl/sdl_text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/text/line_breaking.h"
#include "platform/text/utf8.h"

namespace tw {

namespace {

// One character and the face it is set in. Faces are told apart by address, and the pointer
// belongs to the font library.
struct Glyph {
  const FontFace* face;
  char32_t c;
};

// Collects the layout. Width may be called at will, as it changes nothing in the layout; AddLine
// goes from top to bottom, and Take comes last because it moves the layout out.
class Builder {
 public:
  Builder(FontLibrary& fonts, int size) : fonts_(fonts), size_(size) { layout_.pixelSize = size; }

  // Whole lines are measured, so that kerning between pieces cannot push a line past the width.
  int Width(const Glyph* begin, const Glyph* end) {
    int total = 0;
    ForRuns(begin, end,
            [&](const FontFace* face, const std::string& text) { total += Measure(face, text); });
    return total;
  }

  void AddLine(const FontFace& primary, const Glyph* begin, const Glyph* end) {
    TextLine line;
    line.y = layout_.height;
    // The tallest face decides: with ascents of 12 and 15 the line's is 15.
    auto addMetrics = [&](TTF_Font* font) {
      if (!font) return;
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.height = std::max(line.height, TTF_FontLineSkip(font));
    };
    // The primary face counts even when no character uses it, so an empty line still has a height.
    addMetrics(fonts_.Open(primary, size_));
    ForRuns(begin, end, [&](const FontFace* face, const std::string& text) {
      TTF_Font* font = fonts_.Open(*face, size_);
      // A run whose face cannot be opened is left out. Measure gives it no width either, so
      // breaking and placing agree.
      if (!font) return;
      addMetrics(font);
      // The run starts where the line ends so far: runs 30 and 12 wide start at 0 and 30 and make
      // a line of 42.
      TextRun run{face, text, line.width, Measure(face, text), TTF_FontAscent(font)};
      line.width += run.width;
      line.runs.push_back(std::move(run));
    });
    layout_.height += line.height;
    layout_.lines.push_back(std::move(line));
  }

  TextLayout Take() {
    for (const TextLine& line : layout_.lines) layout_.width = std::max(layout_.width, line.width);
    return std::move(layout_);
  }

 private:
  // Calls `f` once for each longest stretch of one face, in order. Faces A A B A give three calls,
  // with two, one and one characters; an empty range gives none.
  template <class F>
  void ForRuns(const Glyph* begin, const Glyph* end, F&& f) {
    std::string text;
    const FontFace* face = nullptr;
    for (const Glyph* g = begin; g != end; ++g) {
      if (g->face != face && !text.empty()) {
        f(face, text);
        text.clear();
      }
      face = g->face;
      utf8::Append(text, g->c);
    }
    // The loop hands over a run only when the face changes, so the last one is still waiting here.
    if (!text.empty()) f(face, text);
  }

  int Measure(const FontFace* face, const std::string& text) {
    // Asked for at each use, because the library keeps one font per face and another text may have
    // set it to a different size.
    TTF_Font* font = fonts_.Open(*face, size_);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  FontLibrary& fonts_;
  int size_;
  TextLayout layout_;
};

// Lines below the bottom go, but never the first: a label too small still shows something.
size_t LinesKept(const TextLayout& lines, int maxHeight) {
  const size_t count = lines.lines.size();
  if (maxHeight <= 0 || count == 0) return count;
  size_t keep = 1;
  while (keep < count && lines.lines[keep].y + lines.lines[keep].height <= maxHeight) ++keep;
  return keep;
}

}  // namespace

TextLayout BreakText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                     float wrapWidth) {
  if (utf8.empty() || !fonts.IsUsable()) return {};
  fonts.CountTextLaidOut();
  const FontFace& primary = fonts.PrimaryFace(utf8, style);
  std::u32string text = TextForLayout(utf8::DecodeAll(utf8));
  std::vector<Glyph> glyphs;
  glyphs.reserve(text.size());
  for (char32_t c : text) glyphs.push_back({&fonts.FaceFor(primary, c, style), c});
  Builder builder(fonts, std::max(1, pixelSize));
  // There is exactly one glyph per character of `text`, so the positions BreakLines works with
  // index both alike.
  const Glyph* g = glyphs.data();
  std::vector<LineSpan> lines = BreakLines(text, wrapWidth, [&](size_t begin, size_t end) {
    return float(builder.Width(g + begin, g + end));
  });
  for (const LineSpan& line : lines) builder.AddLine(primary, g + line.begin, g + line.end);
  return builder.Take();
}

// Works on its own copy of the lines, so the caller's broken text can be arranged again with
// another alignment or height.
TextLayout ArrangeText(TextLayout lines, TextAnchor alignment, int maxHeight) {
  const size_t keep = LinesKept(lines, maxHeight);
  if (keep < lines.lines.size()) {
    lines.lines.resize(keep);
    lines.height = lines.lines.back().y + lines.lines.back().height;
  }
  // Measured anew, since a dropped line may have been the widest.
  lines.width = 0;
  for (const TextLine& line : lines.lines) lines.width = std::max(lines.width, line.width);
  const int column = AnchorColumn(alignment);
  for (TextLine& line : lines.lines) {
    const int room = lines.width - line.width;
    // In a text 100 wide, a line of 61 leaves room for 39: centred it starts at 19, at the right
    // at 39.
    line.x = column == 1 ? room / 2 : column == 2 ? room : 0;
  }
  return lines;
}

// The size ArrangeText would arrive at, found without copying lines or placing them. Both use
// LinesKept, so measured and drawn sizes agree.
TextSize ArrangedSize(const TextLayout& lines, int maxHeight) {
  const size_t keep = LinesKept(lines, maxHeight);
  TextSize size{0, lines.height};
  for (size_t i = 0; i < keep; ++i) size.width = std::max(size.width, lines.lines[i].width);
  if (keep < lines.lines.size())
    size.height = lines.lines[keep - 1].y + lines.lines[keep - 1].height;
  return size;
}

TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                      float wrapWidth, TextAnchor alignment, int maxHeight) {
  return ArrangeText(BreakText(fonts, utf8, pixelSize, style, wrapWidth), alignment, maxHeight);
}

// The caller owns the surface returned. It is null for a layout without area or when no surface
// can be made; a run that cannot be drawn is skipped and the others still appear.
SDL_Surface* RenderTextLayout(FontLibrary& fonts, const TextLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  // White everywhere, so that blending coverage onto it leaves the colour white.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      TTF_Font* font = fonts.Open(*run.face, layout.pixelSize);
      SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white) : nullptr;
      if (!glyphs) continue;
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      // Lowers runs with a smaller ascent so that all baselines meet: a run of ascent 12 in a line
      // of ascent 15 is placed 3 pixels down.
      SDL_Rect at{line.x + run.x, line.y + line.ascent - run.ascent, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, target, &at);
      SDL_FreeSurface(glyphs);
    }
  }
  return target;
}

}  // namespace tw
