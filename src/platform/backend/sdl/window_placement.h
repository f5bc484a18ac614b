#pragma once
// Where the window opens: worked out from the usable area of the display (the desktop less its
// panels), without SDL, so that the rules can be tested as a table.
//
// Without a requested size the window takes the game's portrait shape scaled to fit the usable
// area, with room left for the title bar and a margin, centred. A requested size is kept as it is
// (centred, even when larger than the display). The minimum size is where the layout stops
// shrinking, in the window's own orientation (a landscape window may narrow to the landscape form,
// not the portrait one), but never more than the window is, so a small display still fits it
// whole.

#include <optional>

namespace tw {

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;  // screen coordinates (points)
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

struct WindowSize {
  int width = 0, height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct WindowPlacement {
  ScreenArea frame;  // the window's content area
  WindowSize minimum;
};

// The game's own shape and the smallest size its layout is made for (portrait).
inline constexpr WindowSize kDesignSize{720, 1280};
inline constexpr WindowSize kMinimumWindowSize{270, 480};
// Room kept above the content for the window manager's title bar, and around the window.
inline constexpr int kTitleBarAllowance = 32;
inline constexpr float kMarginFraction = 0.05f;

WindowPlacement PlaceWindow(const ScreenArea& usable, std::optional<WindowSize> requested);
// The minimum for a window of `size`: kMinimumWindowSize, turned for a landscape window, and no
// larger than `size` on either side.
WindowSize MinimumFor(WindowSize size);

}  // namespace tw
