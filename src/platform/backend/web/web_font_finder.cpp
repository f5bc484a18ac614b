// The faces shipped with the site (subsets made when it is built), in place of fontconfig.
#include <array>
#include <string_view>

#include "platform/backend/sdl/sdl_font_finder.h"

namespace tw {

namespace {

struct ShippedFace {
  const char* lang;
  const char* file;
  const char* family;
  bool bold;
  bool italic;
};

// In the order a character is looked for when the text's own faces lack it.
constexpr std::array<ShippedFace, 8> kFaces{{
    {"en", "/fonts/DejaVuSans.ttf", "DejaVu Sans", false, false},
    {"en", "/fonts/DejaVuSans-Bold.ttf", "DejaVu Sans", true, false},
    {"en", "/fonts/DejaVuSans-Oblique.ttf", "DejaVu Sans", false, true},
    {"en", "/fonts/DejaVuSans-BoldOblique.ttf", "DejaVu Sans", true, true},
    {"ja", "/fonts/NotoSansCJKjp-Regular.otf", "Noto Sans CJK JP", false, false},
    {"ja", "/fonts/NotoSansCJKjp-Bold.otf", "Noto Sans CJK JP", true, false},
    {"zh-cn", "/fonts/NotoSansCJKsc-Regular.otf", "Noto Sans CJK SC", false, false},
    {"zh-cn", "/fonts/NotoSansCJKsc-Bold.otf", "Noto Sans CJK SC", true, false},
}};

FontFace Made(const ShippedFace& shipped, FontStyle style) {
  FontFace face;
  face.file = shipped.file;
  face.family = shipped.family;
  face.synthBold = IsBold(style) && !shipped.bold;
  face.synthItalic = IsItalic(style) && !shipped.italic;
  return face;
}

// How far a face is from the style asked for: 0 is the face itself; a missing weight counts more
// than a missing slant, which SDL_ttf's slant stands in for better than its emboldening does.
int Distance(const ShippedFace& face, FontStyle style) {
  return (face.bold != IsBold(style) ? 2 : 0) + (face.italic != IsItalic(style) ? 1 : 0);
}

const ShippedFace* Closest(std::string_view lang, FontStyle style) {
  const ShippedFace* best = nullptr;
  for (const ShippedFace& face : kFaces)
    if (lang == face.lang && (!best || Distance(face, style) < Distance(*best, style)))
      best = &face;
  return best;
}

}  // namespace

void PrepareFontFinder() {}

bool StartFontFinder() {
  return true;
}

const char* FontFinderName() {
  return "the site's font list";
}

std::optional<FontFace> FindFace(const std::string& lang, FontStyle style, char32_t codePoint,
                                 const std::function<bool(const FontFace&)>& holds) {
  const std::string_view own = lang.empty() ? "en" : std::string_view(lang);
  if (!codePoint) {
    const ShippedFace* face = Closest(own, style);
    return face ? std::optional<FontFace>(Made(*face, style)) : std::nullopt;
  }
  // The text's language first, then the others, each at the style nearest the one asked for.
  for (const std::string_view tried :
       {own, std::string_view("en"), std::string_view("ja"), std::string_view("zh-cn")}) {
    const ShippedFace* face = Closest(tried, style);
    if (!face) continue;
    FontFace made = Made(*face, style);
    if (holds(made)) return made;
  }
  return std::nullopt;
}

}  // namespace tw
