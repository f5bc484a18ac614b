#pragma once
// The sound and music switches, kept in the preference store.
//
// Sound is the global audio pause, applied once at the start hook and flipped by ToggleSound.
// Music is the current board's music source, reached through the game controller (a MusicSwitch):
// applied to each new board (the controller calls SetSavedMusicSetting) and flipped by ToggleMusic,
// which stores the opposite of what was playing. A stored value other than 1 reads as off; an
// absent one as on.

#include <string>

#include "menus/music_switch.h"
#include "platform/core/component.h"

namespace tw {

class PreferenceSettings final : public Component {
  TW_COMPONENT(PreferenceSettings, Component)
 public:
  static inline const std::string STATUS_SOUND_ON = "STATUS_SOUND_ON";
  static inline const std::string STATUS_MUSIC_ON = "STATUS_MUSIC_ON";

  void ToggleSound();
  // Without a game controller nothing happens and nothing is stored.
  void ToggleMusic();
  void SetSavedMusicSetting();

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // Editor-set: the game controller.
  Ref<MusicSwitch> matcherManager;

 private:
  bool RetrieveSoundSetting() const;
  void SaveSoundSetting(bool on);
  bool RetrieveMusicSetting() const;
  void SaveMusicSetting(bool on);
};

}  // namespace tw
