#pragma once
// Turns SDL's input events into the Input service's injections: the left mouse button and touch
// fingers as pointers, the mouse's moves (also without a button, for the hover) and its leaving
// the window, the wheel, text input, and the keys the engine knows (Escape and the phone's back
// key become the virtual button "Cancel" in the Input service).

#include <cstdint>
#include <map>

#include "platform/input/input.h"

union SDL_Event;

namespace tw {

class SdlInputFeed {
 public:
  explicit SdlInputFeed(Input& input) : input_(input) {}

  // Window points to frame pixels (2 on a HiDPI display), and the frame's size for touches,
  // which SDL reports as fractions of the window.
  void SetPixelMapping(float pixelsPerPoint, int widthPixels, int heightPixels);
  // Feeds one event; false when it is not input.
  bool Feed(const SDL_Event& event);
  // Starts the system's text input while a field has the focus, stops it otherwise.
  void SyncTextInput();

 private:
  int PointerFor(std::int64_t finger, bool create);

  Input& input_;
  float pixelsPerPoint_ = 1;
  int widthPixels_ = 1;
  int heightPixels_ = 1;
  std::map<std::int64_t, int> fingers_;
  bool textInput_ = false;
  bool textInputKnown_ = false;
};

}  // namespace tw
