#pragma once
// AudioSource: a component that plays its own clip on its own channel, and one-shots on top.
//
//   auto& source = board.AddComponent<AudioSource>();
//   source.clip = music;  source.loop = true;
//   source.Play();                 // from the start
//   source.PlayOneShot(tapSound);  // over the music; does not change IsPlaying()
//
// `loop` is read when Play() starts the clip. A source with no clip plays nothing. The channel is
// opened on first use and closed when the source is destroyed, which silences it.

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace tw {

// What the driver reports of one source.
struct AudioSourceState {
  std::string path;
  std::string clip;  // empty without a clip
  bool playing = false;
  bool loop = false;
};

class AudioSource : public Component {
  TW_COMPONENT(AudioSource, Component)
 public:
  AudioSource() = default;
  // A copy has the same clip and settings but a channel of its own, and plays nothing yet.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  void Play();
  void Stop();
  bool IsPlaying() const;
  void PlayOneShot(const AudioClipPtr& oneShot);

  // Every source of the open scene and those kept across scenes, in hierarchy order.
  static std::vector<AudioSourceState> DescribeAll(Runtime& runtime);

  void Fields(FieldVisitor& v) override;
  void OnVisible() override;

  AudioClipPtr clip;
  bool loop = false;
  bool playOnAwake = false;

 private:
  // The channel on the runtime's current audio system, opened if needed.
  AudioChannelId Channel(AudioSystem& system);

  AudioChannelId channel_ = 0;
  int systemSerial_ = 0;
  bool isPlayingReading_ = false;  // what `isPlaying` shows when fields are visited
};

}  // namespace tw
