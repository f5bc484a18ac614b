#pragma once
// An audio system that plays nothing and records everything: every play, stop and one-shot in
// order, by source path and clip name. "Is playing" follows the clip's length against the
// runtime's real clock: a clip that does not loop stops once its length has passed, a looping one
// plays until stopped, and the global pause holds both.
//
// The SDL back-end derives from it and adds the sound through the output hooks, so that what the
// driver reads is the same with and without a device.

#include <deque>
#include <map>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"

namespace tw {

class RecordingAudioSystem : public AudioSystem {
 public:
  explicit RecordingAudioSystem(const Clock& clock);

  AudioChannelId OpenChannel(AudioSource& source) override;
  void CloseChannel(AudioChannelId channel) override;
  void Play(AudioChannelId channel, const AudioClipPtr& clip, bool loop) override;
  void Stop(AudioChannelId channel) override;
  bool IsPlaying(AudioChannelId channel) const override;
  void PlayOneShot(AudioChannelId channel, const AudioClipPtr& clip) override;
  void SetPaused(bool paused) override;
  bool IsPaused() const override { return paused_; }
  std::vector<AudioPlayRecord> TakeOneShots() override;

  // Every play, stop and one-shot so far, oldest first (the oldest are dropped past kHistoryLimit).
  const std::deque<AudioPlayRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // Seconds the channel's clip has played, pauses excluded; 0 when it does not play.
  double PlayedSeconds(AudioChannelId channel) const;

  static constexpr size_t kHistoryLimit = 4096;

 protected:
  // Output hooks for a back-end that makes sound; called after the bookkeeping.
  virtual void OutputPlay(AudioChannelId, const AudioClipPtr&, bool /*loop*/) {}
  virtual void OutputStop(AudioChannelId) {}
  virtual void OutputOneShot(AudioChannelId, const AudioClipPtr&) {}
  virtual void OutputPaused(bool) {}
  virtual void OutputClose(AudioChannelId) {}
  // An output that starts late (a device opened after the first frame): what plays now and the
  // pause are handed to the output hooks again.
  void ReplayToOutput();

 private:
  struct Channel {
    Ref<AudioSource> source;
    AudioClipPtr clip;
    bool loop = false;
    bool playing = false;
    double startedAt = 0;  // on the audio clock
  };
  // Real time minus the time spent paused: the clock clips advance on.
  double AudioTime() const;
  std::string PathOf(const Channel& channel) const;
  void Record(AudioPlayKind kind, const Channel& channel, const AudioClip* clip);

  const Clock& clock_;
  std::map<AudioChannelId, Channel> channels_;
  std::deque<AudioPlayRecord> history_;
  std::vector<AudioPlayRecord> oneShots_;
  AudioChannelId nextChannel_ = 1;
  double pausedTotal_ = 0;
  double pausedSince_ = 0;
  bool paused_ = false;
};

}  // namespace tw
