#pragma once
// Text measurement with the same fonts and line breaking the SDL renderers draw with, so that
// layout and drawing agree.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/render/renderer.h"

namespace tw {

class SdlTextMeasurer final : public TextMeasurer {
 public:
  explicit SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

  Vec2 Measure(const std::string& text, float fontSize, FontStyle style, float wrapWidth) override;

  FontLibrary& Fonts() { return *fonts_; }

  // Measurements are remembered up to this many, then forgotten all at once.
  static constexpr size_t kCacheLimit = 4096;

 private:
  std::shared_ptr<FontLibrary> fonts_;
  std::map<std::tuple<std::string, int, int, int>, Vec2> cache_;
};

}  // namespace tw
