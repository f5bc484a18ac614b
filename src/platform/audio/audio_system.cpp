#include "platform/audio/audio_system.h"

#include "platform/audio/recording_audio_system.h"

namespace tw {

namespace {
int nextSerial = 1;
}

AudioSystem::AudioSystem() : serial_(nextSerial++) {}

AudioSystem& AudioSystem::Get(Runtime& runtime) {
  if (AudioSystem* system = runtime.GetService<AudioSystem>()) return *system;
  return Install(runtime, std::make_unique<RecordingAudioSystem>(runtime.Time()));
}

AudioSystem& AudioSystem::Install(Runtime& runtime, std::unique_ptr<AudioSystem> system) {
  return runtime.SetService<AudioSystem>(std::move(system));
}

}  // namespace tw
