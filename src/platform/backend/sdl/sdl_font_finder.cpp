/*
 * Answers font questions through fontconfig. FindFace builds a pattern from language, style and an
 * optional code point, has fontconfig sort its fonts by closeness to it, and returns the first
 * usable one as a file, an index and the styles that must be imitated. Start-up is shared by all
 * threads and can be begun early in the background.
 */
#include "platform/backend/sdl/sdl_font_finder.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace tw {

// fontconfig's start, made once per process on whichever thread asks first; the others wait.
bool StartFontFinder() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = FcInit(); });
  // The flag is written only inside call_once, which makes that write visible to each caller it
  // returns to, so no lock is needed.
  return started;
}

void PrepareFontFinder() {
  try {
    // Nobody joins this thread; a caller that needs the result waits in call_once instead.
    std::thread(StartFontFinder).detach();
  } catch (const std::system_error&) {
    // Then the first library starts it.
  }
}

const char* FontFinderName() {
  return "fontconfig";
}

// Asks fontconfig for a sans-serif face of `lang` in `style`; with a code point, the first face
// in fontconfig's order that has it.
std::optional<FontFace> FindFace(const std::string& lang, FontStyle style, char32_t codePoint,
                                 const std::function<bool(const FontFace&)>&) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (!lang.empty()) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
  }
  FcCharSet* wanted = nullptr;
  if (codePoint) {
    wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  // FcFalse keeps fonts whose characters earlier ones already cover.
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::optional<FontFace> found;
  for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
    FcPattern* font = sorted->fonts[i];
    // The character set only influences the sorting, so a font ranked high may still lack the
    // character and has to be checked.
    if (codePoint) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
          !FcCharSetHasChar(chars, codePoint))
        continue;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
      face.family = reinterpret_cast<const char*>(family);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // The nearest font may not have the style asked for. If bold was wanted and a medium face came
    // back, it is below demibold and gets synthetic bold; a real bold face does not.
    face.synthBold = IsBold(style) && weight < FC_WEIGHT_DEMIBOLD;
    face.synthItalic = IsItalic(style) && slant == FC_SLANT_ROMAN;
    found = std::move(face);
  }
  // The file and family strings belong to the font set, so they were copied into the FontFace
  // before this.
  if (sorted) FcFontSetDestroy(sorted);
  if (wanted) FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace tw
