// The board's synthesised sounds: short, audible, unclipped, and a music clip that loops cleanly.

#include "board/board_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.Samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(BoardSoundsTest, EffectsAreShortAndAudibleAndTheMusicLoopsFromSilence) {
  const BoardSounds sounds = MakeBoardSounds();
  for (const AudioClipPtr& clip : {sounds.addCandidate, sounds.matching, sounds.nonMatching,
                                   sounds.shuffle, sounds.closeAll}) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name);
    EXPECT_GT(clip->Length(), 0.03f);
    // Board sounds overlap the next tap; none may outlast a closing delay by much.
    EXPECT_LT(clip->Length(), 0.6f);
    EXPECT_GT(Peak(*clip), 0.1f);
    EXPECT_LE(Peak(*clip), 1.0f);
  }
  ASSERT_TRUE(sounds.music);
  // Its length is known before it is rendered (the first time a device plays it), and is the
  // length it renders, so that a loop of it restarts where it ends.
  const float promised = sounds.music->Length();
  EXPECT_GT(promised, 4.0f);
  const std::vector<float>& music = sounds.music->Samples();
  ASSERT_FALSE(music.empty());
  EXPECT_NEAR(double(music.size()) / sounds.music->sampleRate, promised, 1e-4);
  EXPECT_EQ(sounds.music->Length(), promised);
  EXPECT_LE(Peak(*sounds.music), 1.0f);
  EXPECT_GT(Peak(*sounds.music), 0.05f);
  EXPECT_LT(std::abs(music.front()), 1e-3f);
  EXPECT_LT(std::abs(music.back()), 1e-3f);
}

TEST(BoardSoundsTest, ABoardRendersNoneOfItsSoundsUntilOneIsPlayed) {
  // A run without an audio device (headless) builds boards whose sounds are never heard.
  const BoardSounds sounds = MakeBoardSounds();
  for (const AudioClipPtr& clip : {sounds.addCandidate, sounds.matching, sounds.nonMatching,
                                   sounds.shuffle, sounds.closeAll, sounds.music}) {
    SCOPED_TRACE(clip->name);
    ASSERT_TRUE(clip->deferred);
    EXPECT_TRUE(clip->samples.empty());
  }
}

TEST(BoardSoundsTest, EveryBoardSharesTheClipsRenderedOnce) {
  PrepareBoardSounds();  // still rendering on its thread, or done: the same clips either way
  const BoardSounds first = MakeBoardSounds();
  const BoardSounds again = MakeBoardSounds();
  EXPECT_EQ(first.addCandidate, again.addCandidate);
  EXPECT_EQ(first.matching, again.matching);
  EXPECT_EQ(first.nonMatching, again.nonMatching);
  EXPECT_EQ(first.shuffle, again.shuffle);
  EXPECT_EQ(first.closeAll, again.closeAll);
  EXPECT_EQ(first.music, again.music);
  EXPECT_NE(first.matching, first.nonMatching);
}

}  // namespace
}  // namespace tw
