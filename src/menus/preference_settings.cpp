/*
 * Moves the two switches between the preference store and the running audio. Each toggle flips the
 * live state first and then saves what it became, so the store follows the audio.
 */
#include "menus/preference_settings.h"

#include "platform/audio/audio_system.h"
#include "platform/core/runtime.h"

namespace tw {

void PreferenceSettings::Fields(FieldVisitor& v) {
  v.Field("matcherManager", matcherManager);
}

void PreferenceSettings::OnStart() {
  // The setting says "on" while the audio system takes "paused", hence the negation.
  AudioSystem::Get(GetRuntime()).SetPaused(!RetrieveSoundSetting());
}

void PreferenceSettings::ToggleSound() {
  AudioSystem& audio = AudioSystem::Get(GetRuntime());
  audio.SetPaused(!audio.IsPaused());
  // Read back after the flip: if the sound was paused, IsPaused() is now false and 1 is stored.
  SaveSoundSetting(!audio.IsPaused());
}

void PreferenceSettings::ToggleMusic() {
  if (!matcherManager) return;
  const bool on = matcherManager->IsMusicOn();
  matcherManager->SetMusic(!on);
  SaveMusicSetting(!on);
}

void PreferenceSettings::SetSavedMusicSetting() {
  if (matcherManager) matcherManager->SetMusic(RetrieveMusicSetting());
}

bool PreferenceSettings::RetrieveSoundSetting() const {
  return GetRuntime().Prefs().GetInt(STATUS_SOUND_ON, 1) == 1;
}

void PreferenceSettings::SaveSoundSetting(bool on) {
  GetRuntime().Prefs().SetInt(STATUS_SOUND_ON, on ? 1 : 0);
}

bool PreferenceSettings::RetrieveMusicSetting() const {
  return GetRuntime().Prefs().GetInt(STATUS_MUSIC_ON, 1) == 1;
}

void PreferenceSettings::SaveMusicSetting(bool on) {
  GetRuntime().Prefs().SetInt(STATUS_MUSIC_ON, on ? 1 : 0);
}

}  // namespace tw
