#pragma once
// The audio system on SDL_mixer: one mixer channel per audio source, one-shots on channels of
// their own on top, the global pause as a pause of every channel. Each clip is converted from
// float PCM to the device's format once, on its first play, and kept while the clip lives.
//
// If no audio device opens, one line says so on standard error and the system goes on silently,
// exactly as the recording system does, so the game does not notice. A system made without its
// device plays silently like that until OpenDevice, which then sounds whatever is playing.

#include <memory>

#include "platform/audio/recording_audio_system.h"

namespace tw {

class SdlAudioSystem final : public RecordingAudioSystem {
 public:
  explicit SdlAudioSystem(const Clock& clock, bool openDevice = true);
  ~SdlAudioSystem() override;

  // Opens the audio device if that was not tried yet.
  void OpenDevice();

  // Whether an audio device is open (false: silent fallback).
  bool HasDevice() const;

 protected:
  void OutputPlay(AudioChannelId channel, const AudioClipPtr& clip, bool loop) override;
  void OutputStop(AudioChannelId channel) override;
  void OutputOneShot(AudioChannelId channel, const AudioClipPtr& clip) override;
  void OutputPaused(bool paused) override;
  void OutputClose(AudioChannelId channel) override;

 private:
  struct Mixer;
  std::unique_ptr<Mixer> mixer_;   // null without a device
  bool subsystemStarted_ = false;  // SDL's audio, shut down with the system even without a device
  bool deviceTried_ = false;
};

// Installs the SDL audio system as the runtime's audio system; without `openDevice`, its device
// waits for OpenDevice.
SdlAudioSystem& InstallSdlAudio(Runtime& runtime, bool openDevice = true);

}  // namespace tw
