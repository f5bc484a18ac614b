#include "platform/backend/sdl/sdl_text_measurer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/sdl_text_layout.h"

namespace tw {

Vec2 SdlTextMeasurer::Measure(const std::string& text, float fontSize, FontStyle style,
                              float wrapWidth) {
  int size = std::max(1, int(std::lround(fontSize)));
  // Drawing wraps at whole pixels; measuring does the same.
  int wrap = wrapWidth > 0 ? int(std::floor(wrapWidth)) : 0;
  auto key = std::make_tuple(text, size, int(style), wrap);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  TextLayout layout = LayoutText(*fonts_, text, size, style, float(wrap), TextAnchor::UpperLeft);
  Vec2 measured{float(layout.width), float(layout.height)};
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(std::move(key), measured);
  return measured;
}

}  // namespace tw
