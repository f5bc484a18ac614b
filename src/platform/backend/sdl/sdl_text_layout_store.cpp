/*
 * Breaks a text into lines only when no layout is kept for its text, size, style and wrap width.
 * Lines keeps what it makes and stamps it from a counter that rises with each call; Take moves a
 * kept layout out and stores nothing on a miss.
 */
#include "platform/backend/sdl/sdl_text_layout_store.h"

#include <algorithm>

#include "platform/backend/sdl/sdl_fonts.h"

namespace tw {

TextLayoutStore::TextLayoutStore(FontLibrary& fonts, size_t capacity)
    : fonts_(fonts), capacity_(std::max<size_t>(1, capacity)) {}

const TextLayout& TextLayoutStore::Lines(std::string_view utf8, int pixelSize, FontStyle style,
                                         int wrapWidth) {
  // Widths of 0 and below share one key: -5 becomes 0.
  KeyOf<std::string_view> key{utf8, pixelSize, int(style), std::max(0, wrapWidth)};
  auto it = kept_.find(key);
  if (it == kept_.end()) {
    TextLayout lines = BreakText(fonts_, utf8, pixelSize, style, float(key.wrap));
    // Room is made before the insertion: the new entry's stamp is still 0, so it would itself be
    // the oldest.
    if (kept_.size() >= capacity_) DropLeastLately();
    it =
        kept_.emplace(Key{std::string(utf8), key.size, key.style, key.wrap}, Kept{std::move(lines)})
            .first;
  }
  it->second.lastAsked = ++clock_;
  return it->second.lines;
}

TextLayout TextLayoutStore::Take(std::string_view utf8, int pixelSize, FontStyle style,
                                 int wrapWidth) {
  KeyOf<std::string_view> key{utf8, pixelSize, int(style), std::max(0, wrapWidth)};
  auto it = kept_.find(key);
  if (it == kept_.end()) return BreakText(fonts_, utf8, pixelSize, style, float(key.wrap));
  TextLayout lines = std::move(it->second.lines);
  kept_.erase(it);
  return lines;
}

void TextLayoutStore::DropLeastLately() {
  auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
    return a.second.lastAsked < b.second.lastAsked;
  });
  if (oldest != kept_.end()) kept_.erase(oldest);
}

}  // namespace tw
