/*
 * Turns a display's usable area into a content rectangle and minimum size by arithmetic alone,
 * keeping no state: the size is settled first, then centred, pulled back onto the area and used to
 * derive the minimum.
 */
#include "platform/backend/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tw {

namespace {

// The tighter side sets the scale: 1920 by 1080 leaves about 1728 by 940, so height decides and
// the window is about 528 by 940.
WindowSize FitDesignShape(const ScreenArea& usable) {
  float roomWidth = float(usable.width) * (1 - 2 * kMarginFraction);
  float roomHeight = float(usable.height) * (1 - 2 * kMarginFraction) - kTitleBarAllowance;
  float scale =
      std::min(roomWidth / float(kDesignSize.width), roomHeight / float(kDesignSize.height));
  // An area too low for margins and title bar gives a negative scale; zero here ends as 1 by 1.
  scale = std::max(scale, 0.0f);
  return {std::max(1, int(std::floor(float(kDesignSize.width) * scale))),
          std::max(1, int(std::floor(float(kDesignSize.height) * scale)))};
}

}  // namespace

WindowPlacement PlaceWindow(const ScreenArea& usable, std::optional<WindowSize> requested) {
  WindowSize size = requested ? *requested : FitDesignShape(usable);
  WindowPlacement placement;
  // The title bar sits above the content, so the two together are centred.
  int outerHeight = size.height + kTitleBarAllowance;
  placement.frame = {usable.x + (usable.width - size.width) / 2,
                     usable.y + (usable.height - outerHeight) / 2 + kTitleBarAllowance, size.width,
                     size.height};
  // A window larger than the area keeps its top left corner on it.
  placement.frame.x = std::max(placement.frame.x, usable.x);
  // For example, 1280 high on 1080 centres at -84, which becomes 32.
  placement.frame.y = std::max(placement.frame.y, usable.y + kTitleBarAllowance);
  placement.minimum = MinimumFor(size);
  return placement;
}

// A 400 by 300 window gets 400 by 270; a square one keeps the portrait form.
WindowSize MinimumFor(WindowSize size) {
  WindowSize least = kMinimumWindowSize;
  if (size.width > size.height) std::swap(least.width, least.height);
  return {std::min(least.width, size.width), std::min(least.height, size.height)};
}

}  // namespace tw
