#pragma once
// What the browser tells the game beside its input events: the back button or gesture, the page
// hidden or shown again, the canvas resized (by the window, a turn of the phone, a change of the
// safe area), and how the screen stands. Each handler replaces the one before; nullptr removes it.

#include <functional>
#include <optional>

#include "platform/device/sensors.h"

namespace tw {

// The browser's back is the game's to answer, never a way out of the page: an entry of the page's
// own is kept in front of the one it was opened at, and each back that leaves it puts it back, so
// that any number of backs stays in the game and the address stays as it was.
void OnBrowserBack(std::function<void()> handler);
// `hidden`: another tab is in front, or the phone is locked; false once the page shows again.
void OnPageVisibility(std::function<void(bool hidden)> handler);
bool IsPageHidden();
void OnCanvasResized(std::function<void()> handler);
// How the browser's screen orientation says the device is held; nothing where it has no such
// interface.
std::optional<DeviceOrientation> BrowserOrientation();

}  // namespace tw
