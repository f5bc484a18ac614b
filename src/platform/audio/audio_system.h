#pragma once
// The audio system: the service audio sources talk to.
//
// Every source gets one channel of its own, opened on its first play; what it plays there is its
// own clip, which a new Play() restarts. One-shots are mixed on top of whatever the channel plays
// and end by themselves. The global pause (the game's sound switch) holds every channel: a clip
// does not advance while paused, and one-shots asked for while paused are recorded but not heard.
//
// Two implementations: RecordingAudioSystem (tests, headless runs, and the fallback when no audio
// device opens), and the SDL_mixer one of the SDL back-end, which records the same way.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/runtime.h"

namespace tw {

class AudioSource;

using AudioChannelId = int;  // 0 is no channel

enum class AudioPlayKind { Play, Stop, OneShot };

// One request as it was made: the source's object path and the clip's name.
struct AudioPlayRecord {
  AudioPlayKind kind = AudioPlayKind::Play;
  std::string path;
  std::string clip;
};

class AudioSystem : public Service {
 public:
  AudioSystem();

  // The runtime's audio system; a RecordingAudioSystem is installed on first use if none is.
  static AudioSystem& Get(Runtime& runtime);
  // Installs `system` as the runtime's audio system (under this interface, whatever its class),
  // keeping the global pause of the one it replaces. Sources move to it on their next play.
  static AudioSystem& Install(Runtime& runtime, std::unique_ptr<AudioSystem> system);

  // Channels. A channel belongs to one source and is closed when the source goes.
  virtual AudioChannelId OpenChannel(AudioSource& source) = 0;
  virtual void CloseChannel(AudioChannelId channel) = 0;
  // Plays `clip` on the channel from its start, replacing what it played.
  virtual void Play(AudioChannelId channel, const AudioClipPtr& clip, bool loop) = 0;
  virtual void Stop(AudioChannelId channel) = 0;
  // Whether the channel's own clip is still playing (one-shots do not count); a held clip is.
  virtual bool IsPlaying(AudioChannelId channel) const = 0;
  virtual void PlayOneShot(AudioChannelId channel, const AudioClipPtr& clip) = 0;

  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() const = 0;

  // One-shots asked for since the last call, in order (the driver's `audio`).
  virtual std::vector<AudioPlayRecord> TakeOneShots() = 0;

  // Distinguishes this system from one installed later, so that sources reopen their channel.
  int Serial() const { return serial_; }

 private:
  int serial_;
};

}  // namespace tw
