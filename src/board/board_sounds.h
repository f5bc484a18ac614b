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
  AudioClipPtr music;  // loops without a seam; deferred
};

// The clips, rendered on the first call in the process and the same clips on every later one;
// the music is rendered when a device first plays it (AudioClip::Samples).
BoardSounds MakeBoardSounds();
// Starts rendering them on a thread of their own, so that a window opening meanwhile does not
// wait for them; MakeBoardSounds then waits only for what is not ready yet.
void PrepareBoardSounds();

}  // namespace tw
