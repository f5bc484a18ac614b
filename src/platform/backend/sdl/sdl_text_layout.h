#pragma once
// Lays text out in lines for drawing and measurement: font runs, line breaks and alignment.
//
// Lines break where platform/text/line_breaking.h says, measured with the fonts drawn with. Each
// line is a sequence of runs of one face.

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/sdl_fonts.h"

struct SDL_Surface;

namespace tw {

struct TextRun {
  const FontFace* face = nullptr;
  std::string utf8;
  int x = 0;  // from the line's left edge
  int width = 0;
  int ascent = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  int x = 0;  // from the layout's left edge, by the alignment
  int y = 0;  // from the layout's top edge
  int width = 0;
  int ascent = 0;
  int height = 0;
};

struct TextLayout {
  int pixelSize = 0;
  std::vector<TextLine> lines;
  int width = 0;
  int height = 0;
};

// The lines of `utf8` broken at `wrapWidth` (none when <= 0), each at x 0, and the layout as large
// as all of them: what measuring needs. The costly part of laying text out; arranging the lines
// for drawing is cheap.
TextLayout BreakText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                     float wrapWidth);

// `lines` (from BreakText) as drawn: with `maxHeight` > 0 the lines past that height are left out
// (the first always stays) and the width is that of the lines kept; each line's x by `alignment`.
TextLayout ArrangeText(TextLayout lines, TextAnchor alignment, int maxHeight = 0);

struct TextSize {
  int width = 0;
  int height = 0;
};
// The size ArrangeText gives `lines`, found without copying them.
TextSize ArrangedSize(const TextLayout& lines, int maxHeight);

// BreakText, then ArrangeText.
TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                      float wrapWidth, TextAnchor alignment, int maxHeight = 0);

// White glyphs whose alpha is their coverage, for colouring by modulation; nullptr when the
// layout is empty or the surface cannot be made. The caller frees it.
SDL_Surface* RenderTextLayout(FontLibrary& fonts, const TextLayout& layout);

}  // namespace tw
