#include "platform/backend/sdl/sdl_text_measurer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/sdl_text_layout_store.h"

namespace tw {

Vec2 SdlTextMeasurer::Measure(const std::string& text, float fontSize, FontStyle style,
                              float wrapWidth) {
  int size = std::max(1, int(std::lround(fontSize)));
  // Drawing wraps at whole pixels; measuring does the same.
  int wrap = wrapWidth > 0 ? int(std::floor(wrapWidth)) : 0;
  auto key = std::make_tuple(text, size, int(style), wrap);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  // Kept in the library's store, where drawing the text finds the same lines.
  const TextLayout& lines = fonts_->Layouts().Lines(text, size, style, wrap);
  Vec2 measured{float(lines.width), float(lines.height)};
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(std::move(key), measured);
  return measured;
}

}  // namespace tw
