#pragma once
// A font-free text measurer: every character is half the font size wide (East Asian wide ones a
// whole), lines are 1.2 font sizes high, and lines break by the rules every measurer shares
// (platform/text/line_breaking.h). Good enough for layout in headless tests.

#include "platform/render/renderer.h"

namespace tw {

class ApproximateTextMeasurer final : public TextMeasurer {
 public:
  Vec2 Measure(const std::string& text, float fontSize, FontStyle style, float wrapWidth) override;
};

}  // namespace tw
