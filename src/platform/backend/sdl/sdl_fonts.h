#pragma once
// Fonts for text drawing and measurement: faces chosen by the font finder (sdl_font_finder.h:
// fontconfig, or the faces shipped with a browser build), opened with SDL_ttf.
//
// A text is set in one primary face chosen from its characters (kana: a Japanese face, Han: a
// Chinese one, Hangul: a Korean one, otherwise a Latin sans-serif), so that each language gets its
// own glyph shapes. A character the primary face lacks falls back to a face fontconfig finds for
// that character alone. Bold and italic use the family's own faces where fontconfig has them and
// SDL_ttf's synthetic styles where it does not.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/renderer.h"

struct _TTF_Font;

namespace tw {

class TextLayoutStore;

struct FontFace {
  std::string file;
  int index = 0;  // face index within a collection (.ttc)
  std::string family;
  bool synthBold = false;  // the face is not bold itself
  bool synthItalic = false;
};

class FontLibrary {
 public:
  // Initialises SDL_ttf for as long as the library lives. fontconfig is waited for only when a
  // face is first asked for, so that a run that never sets text never waits on it.
  FontLibrary();
  // Starts reading fontconfig's configuration on a thread of its own (tens of files), so that it
  // is ready, or nearly, when the first face is asked for; call it early, once.
  static void Prepare();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf or fontconfig could not start or no face was found; text then draws nothing.
  bool IsUsable();

  // The face `utf8` is set in as a whole.
  const FontFace& PrimaryFace(std::string_view utf8, FontStyle style);
  // The face for `codePoint` within a text set in `primary`: the primary one when it has the glyph.
  const FontFace& FaceFor(const FontFace& primary, char32_t codePoint, FontStyle style);
  // The face set to `pixelSize` (em size in pixels); nullptr if it cannot be opened. A face is
  // opened once and resized as asked: what opening costs (the file's tables, the shaper's plan,
  // the hinter's analysis of the face) is paid once a face, not once a size. The font stays at
  // this size until the same face is asked for at another.
  _TTF_Font* Open(const FontFace& face, int pixelSize);
  bool HasGlyph(const FontFace& face, char32_t codePoint);
  // Printable code points of `utf8` that its primary face has no glyph for.
  std::vector<char32_t> MissingGlyphs(std::string_view utf8, FontStyle style);
  // Texts laid out lately in this library's faces, shared by its measurer and its renderers.
  TextLayoutStore& Layouts();
  // How many texts were laid out in this library's faces (BreakText counts them), to tell work
  // shared from work done again.
  unsigned long long TextsLaidOut() const { return textsLaidOut_; }
  void CountTextLaidOut() { ++textsLaidOut_; }
  // How often a face was set to another pixel size; each time its glyph cache is emptied.
  unsigned long long Resizes() const { return resizes_; }

 private:
  const FontFace* Match(const std::string& lang, FontStyle style, char32_t codePoint);
  const FontFace& Intern(FontFace face);

  std::vector<std::unique_ptr<FontFace>> faces_;
  std::map<std::tuple<std::string, int>, const FontFace*> primaryByLang_;
  std::map<std::tuple<char32_t, int>, const FontFace*> fallbackByChar_;
  struct OpenFont {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::map<const FontFace*, OpenFont> open_;
  FontFace none_;
  std::unique_ptr<TextLayoutStore> layouts_;  // made when first asked for
  unsigned long long textsLaidOut_ = 0;
  unsigned long long resizes_ = 0;
  bool started_ = false;  // fontconfig asked for, and `usable_` known
  bool usable_ = false;
  bool ttfStarted_ = false;
};

}  // namespace tw
