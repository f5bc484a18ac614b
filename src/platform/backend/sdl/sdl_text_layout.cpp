#include "platform/backend/sdl/sdl_text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/text/line_breaking.h"
#include "platform/text/utf8.h"

namespace tw {

namespace {

struct Glyph {
  const FontFace* face;
  char32_t c;
};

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
    auto addMetrics = [&](TTF_Font* font) {
      if (!font) return;
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.height = std::max(line.height, TTF_FontLineSkip(font));
    };
    addMetrics(fonts_.Open(primary, size_));
    ForRuns(begin, end, [&](const FontFace* face, const std::string& text) {
      TTF_Font* font = fonts_.Open(*face, size_);
      if (!font) return;
      addMetrics(font);
      TextRun run{face, text, line.width, Measure(face, text), TTF_FontAscent(font)};
      line.width += run.width;
      line.runs.push_back(std::move(run));
    });
    layout_.height += line.height;
    layout_.lines.push_back(std::move(line));
  }

  TextLayout Take(TextAnchor alignment, int maxHeight) {
    // Lines below the bottom go, but never the first: a label too small still shows something.
    if (maxHeight > 0) {
      size_t keep = 1;
      while (keep < layout_.lines.size() &&
             layout_.lines[keep].y + layout_.lines[keep].height <= maxHeight)
        ++keep;
      if (keep < layout_.lines.size()) {
        layout_.lines.resize(keep);
        layout_.height = layout_.lines.back().y + layout_.lines.back().height;
      }
    }
    for (TextLine& line : layout_.lines) layout_.width = std::max(layout_.width, line.width);
    for (TextLine& line : layout_.lines) {
      int room = layout_.width - line.width;
      int column = AnchorColumn(alignment);
      line.x = column == 1 ? room / 2 : column == 2 ? room : 0;
    }
    return std::move(layout_);
  }

 private:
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
    if (!text.empty()) f(face, text);
  }

  int Measure(const FontFace* face, const std::string& text) {
    TTF_Font* font = fonts_.Open(*face, size_);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  FontLibrary& fonts_;
  int size_;
  TextLayout layout_;
};

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                      float wrapWidth, TextAnchor alignment, int maxHeight) {
  if (utf8.empty() || !fonts.IsUsable()) return {};
  const FontFace& primary = fonts.PrimaryFace(utf8, style);
  std::u32string text = TextForLayout(utf8::DecodeAll(utf8));
  std::vector<Glyph> glyphs;
  glyphs.reserve(text.size());
  for (char32_t c : text) glyphs.push_back({&fonts.FaceFor(primary, c, style), c});
  Builder builder(fonts, std::max(1, pixelSize));
  const Glyph* g = glyphs.data();
  std::vector<LineSpan> lines = BreakLines(text, wrapWidth, [&](size_t begin, size_t end) {
    return float(builder.Width(g + begin, g + end));
  });
  for (const LineSpan& line : lines) builder.AddLine(primary, g + line.begin, g + line.end);
  return builder.Take(alignment, maxHeight);
}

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
      SDL_Rect at{line.x + run.x, line.y + line.ascent - run.ascent, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, target, &at);
      SDL_FreeSurface(glyphs);
    }
  }
  return target;
}

}  // namespace tw
