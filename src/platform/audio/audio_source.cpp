/*
 * Plays clips through a channel that the audio system hands out on first use. The channel number
 * is kept with the serial of the system that gave it, since it means nothing to a system installed
 * later. Playing goes through Channel, which opens or reopens as needed; IsPlaying and the
 * destructor only compare serials and open nothing.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {

// The channel and serial stay 0 in the copy: with a shared number, destroying one source would
// close the other's channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
  if (channel_ == 0 || !HostObject()) return;
  // GetService rather than Get, which would install a system merely to close a channel on it.
  AudioSystem* system = GetRuntime().GetService<AudioSystem>();
  if (system && system->Serial() == systemSerial_) system->CloseChannel(channel_);
}

AudioChannelId AudioSource::Channel(AudioSystem& system) {
  // A channel from the system with serial 1 no longer counts once serial 2 is installed, so a new
  // one is opened there.
  if (channel_ == 0 || system.Serial() != systemSerial_) {
    channel_ = system.OpenChannel(*this);
    systemSerial_ = system.Serial();
  }
  return channel_;
}

void AudioSource::Play() {
  AudioSystem& system = AudioSystem::Get(GetRuntime());
  AudioChannelId channel = Channel(system);
  // Play on a source whose clip was cleared stops the channel instead of letting the earlier clip
  // run on.
  if (clip)
    system.Play(channel, clip, loop);
  else
    system.Stop(channel);
}

void AudioSource::Stop() {
  if (channel_ == 0) return;
  AudioSystem& system = AudioSystem::Get(GetRuntime());
  system.Stop(Channel(system));
}

bool AudioSource::IsPlaying() const {
  if (channel_ == 0) return false;
  AudioSystem* system = GetRuntime().GetService<AudioSystem>();
  return system && system->Serial() == systemSerial_ && system->IsPlaying(channel_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
  if (!oneShot) return;
  AudioSystem& system = AudioSystem::Get(GetRuntime());
  system.PlayOneShot(Channel(system), oneShot);
}

std::vector<AudioSourceState> AudioSource::DescribeAll(Runtime& runtime) {
  std::vector<AudioSourceState> states;
  for (AudioSource* source : runtime.FindAll<AudioSource>())
    states.push_back({source->Object().Path(), source->clip ? source->clip->name : std::string(),
                      source->IsPlaying(), source->loop});
  return states;
}

void AudioSource::Fields(FieldVisitor& v) {
  // The playing state is computed, so visitors get a snapshot; writing to it neither starts nor
  // stops the clip.
  isPlayingReading_ = HostObject() && IsPlaying();
  v.Field("clip", clip);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("isPlaying", isPlayingReading_);
}

void AudioSource::OnVisible() {
  if (playOnAwake) Play();
}

}  // namespace tw
