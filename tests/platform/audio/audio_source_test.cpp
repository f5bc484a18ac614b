/*
 * Drives audio sources through a runtime whose audio system records what it is asked to do, and
 * moves playback on by running frames. Requests to play, stop or play a one-shot become history
 * entries with an object path and a clip name, while the playing state depends on unscaled time,
 * the clip's length and the global pause. The fixture installs the recording system before it
 * creates the source, so tests can compare what a source reports with what the system heard. The
 * last two tests do without the fixture, to cover a system created on demand and one replaced
 * later.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/recording_audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

AudioClipPtr SilentClip(std::string name, float seconds) {
  return synth::MakeClip(std::move(name), synth::Silence(seconds));
}

// Reads one bool field the way the driver's inspect does.
class BoolReader final : public NullFieldVisitor {
 public:
  explicit BoolReader(std::string_view name) : name_(name) {}
  using NullFieldVisitor::Field;
  // Fields with other names are passed over. If none matches, found stays empty, so a missing
  // field is not mistaken for one that reads false.
  void Field(std::string_view name, bool& value) override {
    if (name == name_) found = value;
  }
  std::optional<bool> found;

 private:
  // A view and not a copy: the text given to the constructor must outlive the reader, as a string
  // literal does.
  std::string_view name_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest()
      : audio(static_cast<RecordingAudioSystem&>(AudioSystem::Install(
            runtime, std::make_unique<RecordingAudioSystem>(runtime.Time())))) {
    SceneObject& canvas = runtime.CreateObject("Canvas");
    SceneObject& board = canvas.AddChild("Board");
    source = &board.AddComponent<AudioSource>();
    source->clip = music;
  }

  void Run(double seconds, double dt = 0.1) {
    // Nine steps of 0.1 add up to slightly less than 0.9, so without the 1e-9 Run(0.9) would run a
    // tenth frame and reach about 1.0 s, the full length of the music clip.
    for (double t = 0; t < seconds - 1e-9; t += dt) runtime.RunFrame(dt);
  }

  std::vector<std::string> History() const {
    std::vector<std::string> lines;
    // Indexed by the record's kind, so the order here has to follow the order of that enum's
    // values.
    const char* kinds[] = {"play", "stop", "oneshot"};
    for (const AudioPlayRecord& r : audio.History())
      lines.push_back(std::string(kinds[int(r.kind)]) + " " + r.path + " " + r.clip);
    return lines;
  }

  // Must stay ahead of audio: members are built in the order they are declared, and audio's
  // initializer installs a system into this runtime.
  Runtime runtime;
  RecordingAudioSystem& audio;
  AudioClipPtr music = SilentClip("Music", 1.0f);
  AudioClipPtr tap = SilentClip("Tap", 0.2f);
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipStopsPlayingOnceItsLengthHasPassedInRealTime) {
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The checks stand at 0.9 s and 1.1 s, one frame to each side of the 1.0 s clip, so small
  // rounding in the summed frame times cannot decide the result.
  Run(0.9);
  EXPECT_TRUE(source->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ScaledTimeDoesNotHoldPlayback) {
  runtime.Time().SetTimeScale(0);  // a menu is open
  source->Play();
  // At scale 0 these frames add no scaled time, so the clip can only end by the unscaled clock.
  Run(1.1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  source->loop = true;
  source->Play();
  Run(10);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(History(),
            (std::vector<std::string>{"play Canvas/Board Music", "stop Canvas/Board Music"}));
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
  source->Play();
  Run(0.6);
  source->Play();
  // By now 1.2 s have passed since the first Play, longer than the clip. It still plays only
  // because the second Play went back to the start and has used 0.6 s.
  Run(0.6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(audio.PlayedSeconds(1), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, LoopIsReadWhenPlayStarts) {
  source->Play();
  source->loop = true;  // too late for this play
  Run(1.1);
  EXPECT_FALSE(source->IsPlaying());
  // This Play picks up the flag set earlier, so the clip is still going after 3 s, three times its
  // length.
  source->Play();
  Run(3);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopWithoutTouchingTheOwnClip) {
  source->loop = true;
  source->Play();
  source->PlayOneShot(tap);
  source->PlayOneShot(tap);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->clip, music);
  EXPECT_EQ(History(),
            (std::vector<std::string>{"play Canvas/Board Music", "oneshot Canvas/Board Tap",
                                      "oneshot Canvas/Board Tap"}));

  // Taking the one-shots also clears them, which is why the second call below comes back empty.
  auto shots = audio.TakeOneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].path, "Canvas/Board");
  EXPECT_EQ(shots[0].clip, "Tap");
  EXPECT_TRUE(audio.TakeOneShots().empty());  // since the last read only
}

TEST_F(AudioSourceTest, OneShotOnAQuietSourceLeavesItNotPlaying) {
  source->PlayOneShot(tap);
  // IsPlaying speaks of the source's own clip, so a one-shot on top does not make it true.
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(nullptr);  // a missing sound is skipped
  EXPECT_EQ(audio.History().size(), 1u);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsPlayback) {
  source->Play();
  Run(0.5);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.IsPaused());
  // These 5 s do not count towards the clip. It has played 0.5 s before the pause, reaches 0.9 s
  // after the next 0.4 s and passes its end at 1.1 s.
  Run(5);
  EXPECT_TRUE(source->IsPlaying());
  audio.SetPaused(false);
  Run(0.4);
  EXPECT_TRUE(source->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipStartedUnderThePauseWaitsForIt) {
  audio.SetPaused(true);
  source->Play();
  source->PlayOneShot(tap);
  // Nothing is used up during these 3 s, so the clip has its whole second left when the pause
  // ends: still playing after 0.9 s, finished after 1.1 s.
  Run(3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(audio.TakeOneShots().size(), 1u);  // asked for, so reported, though not heard
  audio.SetPaused(false);
  audio.SetPaused(false);  // a second release changes nothing
  Run(0.9);
  EXPECT_TRUE(source->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopWithoutPlayAndPlayWithoutClipAreQuiet) {
  source->Stop();
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(audio.History().empty());
}

TEST_F(AudioSourceTest, CopyHasItsOwnChannel) {
  SceneObject& original = source->Object();
  source->loop = true;
  source->Play();
  // The copy takes over the settings, clip and loop, but not the playback: it stays quiet until
  // its own Play, although the original is sounding.
  SceneObject& copy = runtime.Instantiate(original, original.Parent());
  auto* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip, music);
  EXPECT_TRUE(copied->loop);
  EXPECT_FALSE(copied->IsPlaying());

  copied->Play();
  // If the two shared a channel, stopping the original would silence the copy as well.
  source->Stop();
  EXPECT_TRUE(copied->IsPlaying());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndLeavesTheList) {
  source->loop = true;
  source->Play();
  runtime.Destroy(source->Object());
  // A frame passes after Destroy so that the removal has been carried out before the checks.
  runtime.RunFrame(0.1);
  EXPECT_TRUE(AudioSource::DescribeAll(runtime).empty());
  EXPECT_FALSE(audio.IsPlaying(1));
}

TEST_F(AudioSourceTest, DescribeAllAndTheInspectedFieldFollowPlayback) {
  SceneObject& other = runtime.CreateObject("Controller");
  auto& second = other.AddComponent<AudioSource>();
  second.loop = true;
  source->Play();

  // Sources that are silent or have no clip are listed too; a missing clip appears as an empty
  // name.
  auto states = AudioSource::DescribeAll(runtime);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].path, "Canvas/Board");
  EXPECT_EQ(states[0].clip, "Music");
  EXPECT_TRUE(states[0].playing);
  EXPECT_FALSE(states[0].loop);
  EXPECT_EQ(states[1].path, "Controller");
  EXPECT_EQ(states[1].clip, "");
  EXPECT_FALSE(states[1].playing);
  EXPECT_TRUE(states[1].loop);

  // The field is worked out at each visit, so the same reader finds true now and false once the
  // 1.0 s clip has run out.
  BoolReader reader("isPlaying");
  source->Fields(reader);
  EXPECT_EQ(reader.found, true);
  Run(1.1);
  source->Fields(reader);
  EXPECT_EQ(reader.found, false);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenShown) {
  SceneObject& holder = runtime.CreateObject("Jingle");
  // The object is inactive before the component is added, which leaves time to set the clip and
  // the flag; activation is then what starts the sound.
  holder.SetActive(false);
  auto& jingle = holder.AddComponent<AudioSource>();
  jingle.clip = tap;
  jingle.playOnAwake = true;
  EXPECT_FALSE(jingle.IsPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(jingle.IsPlaying());
}

TEST(AudioSystemTest, RecordingSystemIsInstalledOnFirstUse) {
  Runtime runtime;
  auto& source = runtime.CreateObject("Board").AddComponent<AudioSource>();
  source.clip = SilentClip("Music", 1);
  source.Play();
  // Nothing was installed by hand, so the system found here was created when the source first
  // needed one.
  auto* audio = dynamic_cast<RecordingAudioSystem*>(runtime.GetService<AudioSystem>());
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->History().size(), 1u);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystemTest, SourceMovesToAnAudioSystemInstalledLater) {
  Runtime runtime;
  auto& source = runtime.CreateObject("Board").AddComponent<AudioSource>();
  source.clip = SilentClip("Music", 1);
  source.Play();
  AudioSystem::Get(runtime).SetPaused(true);  // the sound switch was applied early
  // The pause carries over to the new system but the playback does not: the source has to be
  // played again, and only that later Play appears in the replacement's history.
  auto& replacement = static_cast<RecordingAudioSystem&>(
      AudioSystem::Install(runtime, std::make_unique<RecordingAudioSystem>(runtime.Time())));
  EXPECT_TRUE(replacement.IsPaused());
  EXPECT_FALSE(source.IsPlaying());  // the old system and its sound are gone
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(replacement.History().size(), 1u);
}

}  // namespace
}  // namespace tw
