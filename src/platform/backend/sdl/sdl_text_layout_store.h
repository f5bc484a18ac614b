#pragma once
// Texts laid out lately, kept for whoever measures and draws with one font library, so that a text
// measured for layout is drawn from the same lines instead of being laid out again.
//
// The lines depend on the text, pixel size, style and wrap width alone; alignment and truncation
// are arranged from them when drawn (ArrangeText). A layout points at faces of the library, which
// never forgets a face nor changes the one it chose for a text, so a kept layout stays right for
// as long as the library lives.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/backend/sdl/sdl_text_layout.h"

namespace tw {

class FontLibrary;

class TextLayoutStore {
 public:
  // At most `capacity` layouts are kept; the one asked for least lately goes first.
  explicit TextLayoutStore(FontLibrary& fonts, size_t capacity = kCapacity);
  TextLayoutStore(const TextLayoutStore&) = delete;
  TextLayoutStore& operator=(const TextLayoutStore&) = delete;

  // BreakText's lines for the text (`wrapWidth` in whole pixels, <= 0: no wrapping), laid out now
  // unless kept, and kept. Valid until the store is next asked.
  const TextLayout& Lines(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth);
  // The same lines, no longer kept: for one who keeps what is drawn from them itself.
  TextLayout Take(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth);

  size_t Size() const { return kept_.size(); }

  static constexpr size_t kCapacity = 256;

 private:
  // Keys own their text; look-ups compare views of it, so a hit copies nothing.
  template <class S>
  struct KeyOf {
    S text;
    int size, style, wrap;
    auto Tie() const { return std::tuple(std::string_view(text), size, style, wrap); }
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.Tie() < b.Tie();
    }
  };
  struct Kept {
    TextLayout lines;
    unsigned long long lastAsked = 0;
  };
  using Key = KeyOf<std::string>;

  void DropLeastLately();

  FontLibrary& fonts_;
  size_t capacity_;
  std::map<Key, Kept, KeyLess> kept_;
  unsigned long long clock_ = 0;
};

}  // namespace tw
