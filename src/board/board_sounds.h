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

// The same clips on every call in the process, each rendered when it is first played or its
// length is asked for (AudioClip::Samples): a run without a device renders none.
BoardSounds MakeBoardSounds();
// Renders the short ones on a thread of their own, for a run whose device may play them: the first
// tap then finds its sound ready. The music is still rendered when a device first plays it.
void PrepareBoardSounds();

}  // namespace tw
