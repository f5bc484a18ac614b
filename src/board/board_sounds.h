#pragma once
// The board's sounds, synthesised from short recipes: the accepted tap, a match, a group that did
// not match, a shuffle, a close-all, and the looping music of the board's audio source.

#include "platform/core/assets.h"

namespace tw {

struct BoardSounds {
  AudioClipPtr addCandidate;
  AudioClipPtr matching;
  AudioClipPtr nonMatching;
  AudioClipPtr shuffle;
  AudioClipPtr closeAll;
  AudioClipPtr music;  // loops without a seam
};

// Renders every clip; a scene builds them once and shares them between its boards.
BoardSounds MakeBoardSounds();

}  // namespace tw
