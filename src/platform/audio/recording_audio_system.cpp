/*
 * Models channels without a device and answers questions about them from that model. Play stamps
 * the start on the audio clock, and IsPlaying works out from the stamp whether the clip has run
 * out, so nothing needs a per-frame update. Pausing holds that clock and leaves the channels
 * alone. Play, Stop and PlayOneShot log through Record before calling their output hook.
 */
#include "platform/audio/recording_audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace tw {

RecordingAudioSystem::RecordingAudioSystem(const Clock& clock) : clock_(clock) {}

AudioChannelId RecordingAudioSystem::OpenChannel(AudioSource& source) {
  AudioChannelId id = nextChannel_++;
  channels_[id].source = Ref<AudioSource>(&source);
  return id;
}

void RecordingAudioSystem::CloseChannel(AudioChannelId channel) {
  // An unknown or already closed channel erases nothing, so the output hook is not called for it.
  if (channels_.erase(channel) == 0) return;
  OutputClose(channel);
}

void RecordingAudioSystem::Play(AudioChannelId channel, const AudioClipPtr& clip, bool loop) {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !clip) return;
  Channel& c = it->second;
  c.clip = clip;
  c.loop = loop;
  c.playing = true;
  c.startedAt = AudioTime();
  Record(AudioPlayKind::Play, c, clip.get());
  OutputPlay(channel, clip, loop);
}

void RecordingAudioSystem::Stop(AudioChannelId channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  Channel& c = it->second;
  // Read before the flag is cleared, since IsPlaying depends on it. A clip that has already run
  // out counts as not playing, so no stop is recorded.
  bool wasPlaying = IsPlaying(channel);
  c.playing = false;
  if (!wasPlaying) return;
  Record(AudioPlayKind::Stop, c, c.clip.get());
  OutputStop(channel);
}

bool RecordingAudioSystem::IsPlaying(AudioChannelId channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return false;
  const Channel& c = it->second;
  if (!c.playing || !c.clip) return false;
  // A 2-second clip started at 10 plays until the audio clock reaches 12; a looping one never gets
  // as far as its length.
  return c.loop || AudioTime() - c.startedAt < double(c.clip->Length());
}

double RecordingAudioSystem::PlayedSeconds(AudioChannelId channel) const {
  if (!IsPlaying(channel)) return 0;
  return AudioTime() - channels_.at(channel).startedAt;
}

void RecordingAudioSystem::PlayOneShot(AudioChannelId channel, const AudioClipPtr& clip) {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !clip) return;
  Record(AudioPlayKind::OneShot, it->second, clip.get());
  // Record trims from the front, so back() is still the entry just added.
  oneShots_.push_back(history_.back());
  if (oneShots_.size() > kHistoryLimit) oneShots_.erase(oneShots_.begin());
  // A sound asked for while the sound is off is dropped rather than held: held, it would burst
  // out together with every other one when the sound comes back.
  if (!paused_) OutputOneShot(channel, clip);
}

void RecordingAudioSystem::SetPaused(bool paused) {
  // A repeated call would move pausedSince_ or count the same pause twice.
  if (paused == paused_) return;
  paused_ = paused;
  double now = clock_.RealtimeSinceStartup();
  if (paused)
    pausedSince_ = now;
  else
    pausedTotal_ += now - pausedSince_;
  OutputPaused(paused);
}

void RecordingAudioSystem::ReplayToOutput() {
  for (const auto& [id, channel] : channels_)
    if (IsPlaying(id)) OutputPlay(id, channel.clip, channel.loop);
  if (paused_) OutputPaused(true);
}

std::vector<AudioPlayRecord> RecordingAudioSystem::TakeOneShots() {
  return std::exchange(oneShots_, {});
}

double RecordingAudioSystem::AudioTime() const {
  double now = clock_.RealtimeSinceStartup();
  // With 3 seconds of earlier pauses and a pause begun at 20, a real time of 25 gives 25 - 3 - 5 =
  // 17, and it stays 17 until the pause ends.
  return now - pausedTotal_ - (paused_ ? now - pausedSince_ : 0);
}

std::string RecordingAudioSystem::PathOf(const Channel& channel) const {
  AudioSource* source = channel.source.get();
  return source ? source->Object().Path() : std::string();
}

void RecordingAudioSystem::Record(AudioPlayKind kind, const Channel& channel,
                                  const AudioClip* clip) {
  history_.push_back({kind, PathOf(channel), clip ? clip->name : std::string()});
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

}  // namespace tw
