/*
 * Picks, opens and caches the fonts for drawing text. PrimaryFace chooses a face from the text's
 * language and style, FaceFor finds a substitute for a character that face lacks, and Open turns a
 * face into an SDL_ttf font of a given size. Faces are interned, so the caches can hold plain
 * pointers to them and use their addresses as keys. The font finder starts at the first question,
 * not in the constructor.
 */
#include "platform/backend/sdl/sdl_fonts.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <optional>

#include "platform/backend/sdl/sdl_font_finder.h"
#include "platform/backend/sdl/sdl_text_layout_store.h"
#include "platform/text/utf8.h"

namespace tw {

namespace {

bool InRange(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}
bool IsKana(char32_t c) {
  // Hiragana and katakana, the katakana phonetic extensions, and half-width katakana.
  return InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F);
}
bool IsHan(char32_t c) {
  // Besides the ideographs, CJK punctuation and full-width forms count as Han, so text with only
  // those is also treated as Chinese.
  return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0xF900, 0xFAFF) ||
         InRange(c, 0x3000, 0x303F) || InRange(c, 0xFF00, 0xFF65);
}
bool IsHangul(char32_t c) {
  return InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF);
}

// The language whose glyph shapes suit the text: kana decides for Japanese, since Japanese text
// mixes kana with Han characters that would otherwise read as Chinese.
std::string LanguageOf(std::string_view utf8) {
  // Kana returns at once, while Han and Hangul are only noted until the end, where Han wins if
  // both occur.
  bool han = false, hangul = false;
  for (char32_t c : utf8::DecodeAll(utf8)) {
    if (IsKana(c)) return "ja";
    han = han || IsHan(c);
    hangul = hangul || IsHangul(c);
  }
  if (han) return "zh-cn";
  if (hangul) return "ko";
  return "en";
}

bool IsPrintable(char32_t c) {
  // Leaves out controls, spaces and zero-width marks, which draw nothing and so should not trigger
  // a search for a fallback font.
  return c > 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0x200B && c != 0xFEFF && c != 0x3000;
}

}  // namespace

void FontLibrary::Prepare() {
  PrepareFontFinder();
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "tarnwell: cannot start SDL_ttf: %s\n", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
}

bool FontLibrary::IsUsable() {
  if (started_ || !ttfStarted_) return usable_;
  // Set before trying, so a failed start is neither repeated nor reported again.
  started_ = true;
  if (!StartFontFinder()) {
    std::fprintf(stderr, "tarnwell: cannot start %s; text will not be drawn\n", FontFinderName());
    return false;
  }
  usable_ = Match("en", FontStyle::Normal, 0) != nullptr;
  if (!usable_)
    std::fprintf(stderr, "tarnwell: %s finds no font; text will not be drawn\n", FontFinderName());
  return usable_;
}

FontLibrary::~FontLibrary() {
  // The layout store was built with a reference to this library, so it goes first; the fonts must
  // then be closed before TTF_Quit.
  layouts_.reset();
  for (auto& [face, open] : open_) TTF_CloseFont(open.font);
  if (ttfStarted_) TTF_Quit();
}

// Returns the one stored object for equal faces; the family name is not compared. Each face has
// its own allocation, so its address survives growth of faces_.
const FontFace& FontLibrary::Intern(FontFace face) {
  for (auto& f : faces_)
    if (f->file == face.file && f->index == face.index && f->synthBold == face.synthBold &&
        f->synthItalic == face.synthItalic)
      return *f;
  faces_.push_back(std::make_unique<FontFace>(std::move(face)));
  return *faces_.back();
}

const FontFace* FontLibrary::Match(const std::string& lang, FontStyle style, char32_t codePoint) {
  std::optional<FontFace> face =
      FindFace(lang, style, codePoint,
               [this, codePoint](const FontFace& f) { return HasGlyph(Intern(f), codePoint); });
  return face ? &Intern(std::move(*face)) : nullptr;
}

const FontFace& FontLibrary::PrimaryFace(std::string_view utf8, FontStyle style) {
  if (!IsUsable()) return none_;
  auto key = std::make_tuple(LanguageOf(utf8), int(style));
  auto it = primaryByLang_.find(key);
  if (it != primaryByLang_.end()) return *it->second;
  const FontFace* face = Match(std::get<0>(key), style, 0);
  bool plainest = std::get<0>(key) == "en" && style == FontStyle::Normal;
  // A language and style without a face borrow a plainer one. The plainest pair ends at none_
  // instead, which stops the recursion.
  if (!face) face = plainest ? &none_ : &PrimaryFace("", FontStyle::Normal);
  primaryByLang_[key] = face;
  return *face;
}

const FontFace& FontLibrary::FaceFor(const FontFace& primary, char32_t codePoint, FontStyle style) {
  // The primary face is kept whenever it has the character, so the fallback search and its cache
  // serve only the gaps.
  if (!IsUsable() || !IsPrintable(codePoint) || HasGlyph(primary, codePoint)) return primary;
  auto key = std::make_tuple(codePoint, int(style));
  auto it = fallbackByChar_.find(key);
  if (it != fallbackByChar_.end()) return *it->second;
  const FontFace* face = Match("", style, codePoint);
  if (!face) face = &primary;  // nothing has it: the primary face's missing-glyph box
  fallbackByChar_[key] = face;
  return *face;
}

// Each face has a single SDL_ttf font that is resized on demand. Opening a face at 16 and then at
// 32 returns the same pointer, now at 32, so a caller must ask for its size again before relying
// on it. Null means the face has no file, or opening or resizing failed.
_TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
  if (face.file.empty()) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  // SDL_ttf sizes are points at 72 dpi, which makes them pixels.
  if (auto it = open_.find(&face); it != open_.end()) {
    OpenFont& open = it->second;
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0) return nullptr;
      open.pixelSize = pixelSize;
      ++resizes_;
    }
    return open.font;
  }
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!font) {
    std::fprintf(stderr, "tarnwell: cannot open font %s: %s\n", face.file.c_str(), TTF_GetError());
    return nullptr;
  }
  int styleBits = (face.synthBold ? TTF_STYLE_BOLD : 0) | (face.synthItalic ? TTF_STYLE_ITALIC : 0);
  TTF_SetFontStyle(font, styleBits);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[&face] = {font, pixelSize};
  return font;
}

bool FontLibrary::HasGlyph(const FontFace& face, char32_t codePoint) {
  // The face's character map, the same at any size: an open face is not resized for it.
  auto it = open_.find(&face);
  TTF_Font* font = it != open_.end() ? it->second.font : Open(face, 16);
  return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

// Checks the primary face only, so characters that FaceFor could find elsewhere are listed too, in
// text order and with repeats.
std::vector<char32_t> FontLibrary::MissingGlyphs(std::string_view utf8, FontStyle style) {
  std::vector<char32_t> missing;
  const FontFace& primary = PrimaryFace(utf8, style);
  for (char32_t c : utf8::DecodeAll(utf8))
    if (IsPrintable(c) && !HasGlyph(primary, c)) missing.push_back(c);
  return missing;
}

TextLayoutStore& FontLibrary::Layouts() {
  if (!layouts_) layouts_ = std::make_unique<TextLayoutStore>(*this);
  return *layouts_;
}

}  // namespace tw
