// The sound and music switches on the play scene: stored values as they read, the toggles, and
// the music applied to each new board.

#include "menus/preference_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/matcher_fixture.h"
#include "platform/audio/audio_source.h"

namespace tw::game_test {
namespace {

// The music belongs to the AudioSource on the board, so the tests call this only after Level has
// opened one.
bool BoardMusicPlays(MatcherFixture& f) {
  return f.Board().GetComponent<AudioSource>()->IsPlaying();
}

TEST(PreferenceSettings, StoredSwitchesReadAsOnOnlyWhenExactlyOne) {
  // An absent key means on, but a stored 2 or -1 means off: the switch is compared with 1, not
  // tested for nonzero.
  struct Case {
    std::optional<int> stored;
    bool on;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    MatcherFixture f;
    // The values go in before Open, since opening the scene applies the sound switch as the global
    // pause. The music switch shows only once Level makes a board.
    if (c.stored) {
      f.rt.Prefs().SetInt(PreferenceSettings::STATUS_SOUND_ON, *c.stored);
      f.rt.Prefs().SetInt(PreferenceSettings::STATUS_MUSIC_ON, *c.stored);
    }
    f.Open();
    EXPECT_EQ(AudioSystem::Get(f.rt).IsPaused(), !c.on) << "sound";
    f.Level(101);
    EXPECT_EQ(BoardMusicPlays(f), c.on) << "music of the new board";
    EXPECT_EQ(f.manager->IsMusicOn(), c.on);
  }
}

TEST(PreferenceSettings, ToggleSoundFlipsThePauseAndStoresIt) {
  MatcherFixture f;
  f.rt.Prefs().SetInt(PreferenceSettings::STATUS_SOUND_ON, 0);
  f.Open();
  ASSERT_TRUE(AudioSystem::Get(f.rt).IsPaused());
  f.prefs->ToggleSound();
  EXPECT_FALSE(AudioSystem::Get(f.rt).IsPaused());
  // The default of -1 is neither switch value, so a key that was never written cannot pass for a
  // stored 0 or 1.
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_SOUND_ON, -1), 1);
  f.prefs->ToggleSound();
  EXPECT_TRUE(AudioSystem::Get(f.rt).IsPaused());
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_SOUND_ON, -1), 0);
}

TEST(PreferenceSettings, ToggleMusicStoresTheOppositeOfWhatWasPlaying) {
  MatcherFixture f;
  f.Open();
  f.Level(101);
  ASSERT_TRUE(BoardMusicPlays(f));
  f.prefs->ToggleMusic();
  EXPECT_FALSE(BoardMusicPlays(f));
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_MUSIC_ON, -1), 0);
  // The next board stays silent, and a toggle with sound off still starts the music.
  f.Level(102);
  EXPECT_FALSE(BoardMusicPlays(f));
  // Turning sound off sets the global pause, but a source under the pause still reports that it is
  // playing, so the music toggle can be checked without sound.
  f.prefs->ToggleSound();
  f.prefs->ToggleMusic();
  EXPECT_TRUE(BoardMusicPlays(f));
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_MUSIC_ON, -1), 1);
}

TEST(PreferenceSettings, ToggleMusicWithoutABoardStoresOn) {
  MatcherFixture f;
  f.rt.Prefs().SetInt(PreferenceSettings::STATUS_MUSIC_ON, 0);
  f.Open();
  // With no board nothing is playing, and the opposite of that is on, so 1 replaces the stored 0.
  f.prefs->ToggleMusic();
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_MUSIC_ON, -1), 1);
}

TEST(PreferenceSettings, WithoutTheControllerTheMusicSwitchDoesNothing) {
  MatcherFixture f;
  f.rt.Prefs().SetInt(PreferenceSettings::STATUS_MUSIC_ON, 1);
  f.Open();
  f.Level(101);
  // Without the manager neither call below can reach the board, so the music plays on and the
  // stored 1 stays as it was.
  f.prefs->matcherManager = nullptr;
  f.prefs->ToggleMusic();
  f.prefs->SetSavedMusicSetting();
  EXPECT_TRUE(BoardMusicPlays(f));
  EXPECT_EQ(f.rt.Prefs().GetInt(PreferenceSettings::STATUS_MUSIC_ON, -1), 1);
}

}  // namespace
}  // namespace tw::game_test
