#pragma once
// The game controller's sounds, synthesised from short recipes as the board's are
// (board/board_sounds.h): the call of a new game and the fanfare of a completed board. Rendered
// once per process, however often the scene is opened, and only when a device first plays them.

#include "platform/core/assets.h"

namespace tw {

AudioClipPtr NewGameSound();
AudioClipPtr CompleteGameSound();

}  // namespace tw
