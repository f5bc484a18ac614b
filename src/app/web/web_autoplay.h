#pragma once
// The built-in player in the page (index.html?autoplay=101,401): plays those levels by itself on a
// store in memory, as on the desktop, and says each result, and the end, in a line of the page.

#include "app/options.h"
#include "autoplay/auto_player.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"

namespace tw {

class WebAutoplay {
 public:
  // Puts the player on an object kept across scenes; the scene is opened after.
  WebAutoplay(Runtime& runtime, const Options& options);
  // After each of the page's frames: new results and the end become lines of the page.
  void AfterFrame();

 private:
  Runtime& runtime_;
  Ref<AutoPlayer> player_;
  size_t said_ = 0;
  bool ended_ = false;
};

}  // namespace tw
