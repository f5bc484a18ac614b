#pragma once
// Where the font library's faces come from: fontconfig on a desktop, the faces shipped with the
// site in a browser. One of the two implementations is linked.

#include <functional>
#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_fonts.h"

namespace tw {

inline bool IsBold(FontStyle s) {
  return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}
inline bool IsItalic(FontStyle s) {
  return s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
}

// Starts reading what the finder needs ahead of the first question, where that takes a while.
void PrepareFontFinder();
// Ready to answer (waits for what PrepareFontFinder started); false when it cannot start.
bool StartFontFinder();
// For messages: "fontconfig".
const char* FontFinderName();
// A sans-serif face of `lang` in `style`; with a code point, the first face in the finder's order
// that holds it (`holds` tells, where the finder cannot).
std::optional<FontFace> FindFace(const std::string& lang, FontStyle style, char32_t codePoint,
                                 const std::function<bool(const FontFace&)>& holds);

}  // namespace tw
