#include "platform/backend/sdl/sdl_text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace tw {

namespace {

bool InRange(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

bool IsCjk(char32_t c) {
  return InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFF00, 0xFFEF) ||
         InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x20000, 0x2FFFF);
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters that must not begin a line.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?:;)]}、。，．！？：；）」』】〕〉》ー…ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（「『【〔〈《";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsClosing(after) || IsOpening(before)) return false;
  if (IsSpace(before)) return !IsSpace(after);
  return IsCjk(before) || IsCjk(after);
}

struct Glyph {
  const FontFace* face;
  char32_t c;
};

// A piece between break opportunities: its glyphs, then the spaces that follow it.
struct Unit {
  std::vector<Glyph> glyphs;
  size_t visible = 0;  // glyphs before the trailing spaces
};

class Builder {
 public:
  Builder(FontLibrary& fonts, int size, float wrap) : fonts_(fonts), size_(size), wrap_(wrap) {}

  int Width(const Glyph* begin, const Glyph* end) {
    int total = 0;
    ForRuns(begin, end,
            [&](const FontFace* face, const std::string& text) { total += Measure(face, text); });
    return total;
  }

  void AddParagraph(const std::vector<Unit>& units, const FontFace& primary) {
    StartLine();
    for (const Unit& unit : units) {
      size_t before = line_.size();
      line_.insert(line_.end(), unit.glyphs.begin(), unit.glyphs.end());
      size_t visible = before + unit.visible;
      // Whole lines are measured, so that kerning between pieces cannot push a line past the width.
      if (!Wraps() || unit.visible == 0 || VisibleWidth(visible) <= wrap_) {
        if (unit.visible > 0) lineVisible_ = visible;
        continue;
      }
      line_.resize(before);
      if (before > 0) StartLine();
      line_.insert(line_.end(), unit.glyphs.begin(), unit.glyphs.end());
      if (VisibleWidth(unit.visible) <= wrap_) {
        lineVisible_ = unit.visible;
        continue;
      }
      // A word longer than the line: break it between characters.
      line_.clear();
      for (size_t k = 0; k < unit.glyphs.size(); ++k) {
        line_.push_back(unit.glyphs[k]);
        if (k >= unit.visible) continue;
        if (line_.size() > 1 && VisibleWidth(line_.size()) > wrap_) {
          StartLine();
          line_.push_back(unit.glyphs[k]);
        }
        lineVisible_ = line_.size();
      }
    }
    FinishLine(primary);
  }

  TextLayout Take(TextAnchor alignment) {
    FinishLine(*lastPrimary_);
    for (TextLine& line : layout_.lines) layout_.width = std::max(layout_.width, line.width);
    for (TextLine& line : layout_.lines) {
      int room = layout_.width - line.width;
      int column = AnchorColumn(alignment);
      line.x = column == 1 ? room / 2 : column == 2 ? room : 0;
    }
    return std::move(layout_);
  }

  void SetPrimary(const FontFace& primary) { lastPrimary_ = &primary; }

 private:
  bool Wraps() const { return wrap_ > 0; }
  int VisibleWidth(size_t count) { return Width(line_.data(), line_.data() + count); }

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
      AppendUtf8(text, g->c);
    }
    if (!text.empty()) f(face, text);
  }

  int Measure(const FontFace* face, const std::string& text) {
    TTF_Font* font = fonts_.Open(*face, size_);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  void StartLine() {
    if (open_) FinishLine(*lastPrimary_);
    open_ = true;
  }

  void FinishLine(const FontFace& primary) {
    if (!open_) return;
    open_ = false;
    TextLine line;
    line.y = layout_.height;
    auto addMetrics = [&](TTF_Font* font) {
      if (!font) return;
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.height = std::max(line.height, TTF_FontLineSkip(font));
    };
    addMetrics(fonts_.Open(primary, size_));
    const Glyph* begin = line_.data();
    ForRuns(begin, begin + lineVisible_, [&](const FontFace* face, const std::string& text) {
      TTF_Font* font = fonts_.Open(*face, size_);
      if (!font) return;
      addMetrics(font);
      TextRun run{font, text, line.width, Measure(face, text), TTF_FontAscent(font)};
      line.width += run.width;
      line.runs.push_back(std::move(run));
    });
    layout_.height += line.height;
    layout_.lines.push_back(std::move(line));
    line_.clear();
    lineVisible_ = 0;
  }

  FontLibrary& fonts_;
  int size_;
  float wrap_;
  TextLayout layout_;
  std::vector<Glyph> line_;
  size_t lineVisible_ = 0;
  bool open_ = false;
  const FontFace* lastPrimary_ = nullptr;
};

std::vector<Unit> SplitUnits(FontLibrary& fonts, const FontFace& primary, std::u32string_view text,
                             FontStyle style) {
  std::vector<Unit> units;
  Unit current;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i] == '\t' ? U' ' : text[i];
    if (c < 0x20) continue;
    current.glyphs.push_back({&fonts.FaceFor(primary, c, style), c});
    if (!IsSpace(c)) current.visible = current.glyphs.size();
    bool last = i + 1 == text.size();
    if (last || MayBreakBetween(c, text[i + 1])) {
      units.push_back(std::move(current));
      current = Unit{};
    }
  }
  return units;
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                      float wrapWidth, TextAnchor alignment) {
  if (utf8.empty() || !fonts.IsUsable()) return {};
  const FontFace& primary = fonts.PrimaryFace(utf8, style);
  std::u32string text = DecodeUtf8(utf8);
  Builder builder(fonts, std::max(1, pixelSize), wrapWidth);
  builder.SetPrimary(primary);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string_view paragraph(text.data() + start, end - start);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
    builder.AddParagraph(SplitUnits(fonts, primary, paragraph, style), primary);
    start = end + 1;
  }
  return builder.Take(alignment);
}

SDL_Surface* RenderTextLayout(const TextLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  // White everywhere, so that blending coverage onto it leaves the colour white.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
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
