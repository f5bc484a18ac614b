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

// `wrapWidth` <= 0: no wrapping. `maxHeight` > 0: the lines past that height are left out (the
// first line always stays).
TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, int pixelSize, FontStyle style,
                      float wrapWidth, TextAnchor alignment, int maxHeight = 0);

// White glyphs whose alpha is their coverage, for colouring by modulation; nullptr when the
// layout is empty or the surface cannot be made. The caller frees it.
SDL_Surface* RenderTextLayout(FontLibrary& fonts, const TextLayout& layout);

}  // namespace tw
