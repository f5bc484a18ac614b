#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// A device opened late (a browser's, after the first frame) sounds what already plays, under the
// pause it was set to; what ended meanwhile stays silent.
TEST(SdlAudioLate, SoundsWhatPlaysWhenItsDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    Runtime runtime;
    SdlAudioSystem& audio = InstallSdlAudio(runtime, false);
    EXPECT_FALSE(audio.HasDevice());
    auto& music = runtime.CreateObject("Board").AddComponent<AudioSource>();
    music.clip = synth::MakeClip("Music", synth::LoopingMelody({.notes = {{"C5", 1}}}));
    music.loop = true;
    auto& tap = runtime.CreateObject("Card").AddComponent<AudioSource>();
    tap.clip = synth::MakeClip("Flip", synth::Tone({.frequency = 880, .seconds = 0.05f}));
    music.Play();
    tap.Play();
    for (int i = 0; i < 3; ++i) runtime.RunFrame(0.1);
    ASSERT_FALSE(tap.IsPlaying());
    audio.SetPaused(paused);

    audio.OpenDevice();
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), paused ? 1 : 0);
    EXPECT_EQ(audio.History().size(), 2u);  // the replay is no new play
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tw
