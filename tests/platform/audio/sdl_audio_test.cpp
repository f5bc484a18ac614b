#include "platform/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// The SDL audio system must behave the same with a device (SDL's dummy driver mixes without
// hardware) and without one (a driver that does not exist).
class SdlAudioTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam(), 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  void Run(Runtime& runtime, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) runtime.RunFrame(0.1);
  }
};

TEST_P(SdlAudioTest, PlaysStopsPausesAndRecordsLikeTheRecordingSystem) {
  Runtime runtime;
  SdlAudioSystem& audio = InstallSdlAudio(runtime);
  EXPECT_EQ(audio.HasDevice(), std::string(GetParam()) == "dummy");

  auto& music = runtime.CreateObject("Board").AddComponent<AudioSource>();
  music.clip = synth::MakeClip("Music", synth::LoopingMelody({.notes = {{"C5", 1}, {"E5", 1}}}));
  music.loop = true;
  auto& tap = runtime.CreateObject("Card").AddComponent<AudioSource>();
  tap.clip = synth::MakeClip("Flip", synth::Tone({.frequency = 880, .seconds = 0.3f}));

  music.Play();
  tap.Play();
  tap.PlayOneShot(tap.clip);
  music.PlayOneShot(synth::MakeClip("Chime", synth::Tone({})));
  Run(runtime, 0.5);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(tap.IsPlaying());

  audio.SetPaused(true);
  tap.Play();
  Run(runtime, 1);
  EXPECT_TRUE(tap.IsPlaying());
  audio.SetPaused(false);
  Run(runtime, 0.4);
  EXPECT_FALSE(tap.IsPlaying());

  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(audio.History().size(), 6u);
  EXPECT_EQ(audio.TakeOneShots().size(), 2u);

  // A source destroyed while it plays takes its channel with it.
  music.Play();
  runtime.Destroy(music.Object());
  Run(runtime, 0.1);
  EXPECT_EQ(AudioSource::DescribeAll(runtime).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest, ::testing::Values("dummy", "no-such-driver"));

}  // namespace
}  // namespace tw
