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
  // The sound switch may already have been applied to the system being replaced.
  if (AudioSystem* old = runtime.GetService<AudioSystem>()) system->SetPaused(old->IsPaused());
  return runtime.SetService<AudioSystem>(std::move(system));
}

}  // namespace tw
