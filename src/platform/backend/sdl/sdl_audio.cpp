/*
 * Turns the recording system's output calls into SDL_mixer calls. A clip is converted to the
 * device's format, cached as a chunk and started on a mixer channel: a source keeps its channel
 * until it is closed, while one-shots share a growing pool. All this state sits in Mixer, which
 * exists only once the device has opened, so each output method returns early without it. Teardown
 * must go in the order chunks, mixer, SDL audio subsystem.
 */
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/backend/sdl/sdl_driver_choice.h"

namespace tw {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough that a tap sounds at the tap
constexpr int kChannelStep = 8;
constexpr int kMaxOneShotChannels = 24;

}  // namespace

struct SdlAudioSystem::Mixer {
  // The chunk points into data without owning it, so the two must live and go together. Moving
  // this struct leaves the vector's buffer in place, which keeps the chunk valid.
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
  };

  int rate = kDeviceRate;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  int allocated = 0;
  std::map<AudioChannelId, int> sourceChannels;
  std::vector<int> freeSourceChannels;
  std::vector<int> oneShotChannels;
  size_t nextSteal = 0;
  std::map<const AudioClip*, Converted> chunks;

  ~Mixer() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks) Mix_FreeChunk(converted.chunk);
  }

  // New mixer channels; the first `count` indices past the current ones.
  std::vector<int> Grow(int count) {
    std::vector<int> added;
    // SDL_mixer takes the new total, not the increase: with 8 allocated, Grow(8) asks for 16 and
    // returns indices 8 to 15.
    int got = Mix_AllocateChannels(allocated + count);
    for (int i = allocated; i < got; ++i) added.push_back(i);
    allocated = got;
    return added;
  }

  // Finds the source's channel or assigns one, from the free list first and from a new batch of 8
  // when that is empty. The assignment lasts until OutputClose; -1 means no channel could be had.
  int SourceChannel(AudioChannelId channel) {
    auto it = sourceChannels.find(channel);
    if (it != sourceChannels.end()) return it->second;
    if (freeSourceChannels.empty()) freeSourceChannels = Grow(kChannelStep);
    if (freeSourceChannels.empty()) return -1;
    int index = freeSourceChannels.back();
    freeSourceChannels.pop_back();
    sourceChannels[channel] = index;
    return index;
  }

  // Prefers an idle channel, then grows the pool, then cuts off a sound still playing. With full
  // batches of 8, the 9th simultaneous one-shot brings in the second batch and the 25th takes over
  // the first channel.
  int OneShotChannel() {
    for (int index : oneShotChannels)
      if (!Mix_Playing(index)) return index;
    if (int(oneShotChannels.size()) < kMaxOneShotChannels) {
      std::vector<int> added = Grow(kChannelStep);
      oneShotChannels.insert(oneShotChannels.end(), added.begin(), added.end());
      if (!added.empty()) return added.front();
    }
    if (oneShotChannels.empty()) return -1;
    // All busy: the oldest-started gives way, round robin being a fair stand-in for the oldest.
    return oneShotChannels[nextSteal++ % oneShotChannels.size()];
  }

  Mix_Chunk* Chunk(const AudioClipPtr& clip) {
    auto it = chunks.find(clip.get());
    // The map is keyed by address, and a new clip may be allocated where a dead one was. Comparing
    // the locked weak pointer tells the two apart.
    if (it != chunks.end() && it->second.clip.lock() == clip) return it->second.chunk;
    // Clips that are gone take their converted samples with them.
    for (auto i = chunks.begin(); i != chunks.end();) {
      // A stale entry at this clip's own address has to go too, since emplace below would keep it
      // and drop the new one.
      if (i->second.clip.expired() || i->first == clip.get()) {
        Mix_FreeChunk(i->second.chunk);
        i = chunks.erase(i);
      } else {
        ++i;
      }
    }
    Converted converted;
    converted.clip = clip;
    if (!Convert(*clip, converted.data)) return nullptr;
    converted.chunk = Mix_QuickLoad_RAW(converted.data.data(), Uint32(converted.data.size()));
    if (!converted.chunk) return nullptr;
    Mix_Chunk* chunk = converted.chunk;
    chunks.emplace(clip.get(), std::move(converted));
    return chunk;
  }

  // Converts mono float samples to what the device reported. One second at 22050 Hz is 88200 bytes
  // of float; as 16-bit stereo at 44100 Hz it becomes about 176400.
  bool Convert(const AudioClip& clip, std::vector<Uint8>& out) {
    SDL_AudioCVT cvt;
    int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format, Uint8(channels), rate);
    if (built < 0) {
      std::fprintf(stderr, "tarnwell: cannot convert sound '%s': %s\n", clip.name.c_str(),
                   SDL_GetError());
      return false;
    }
    const std::vector<float>& samples = clip.Samples();
    const size_t bytes = samples.size() * sizeof(float);
    // SDL converts in place, so the buffer needs len_mult times the input size; the resize at the
    // end trims it to the real length.
    out.assign(bytes * size_t(built ? cvt.len_mult : 1), 0);
    if (bytes) std::memcpy(out.data(), samples.data(), bytes);
    if (built == 0) return true;
    cvt.buf = out.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return false;
    out.resize(size_t(cvt.len_cvt));
    return true;
  }
};

SdlAudioSystem::SdlAudioSystem(const Clock& clock, bool openDevice) : RecordingAudioSystem(clock) {
  if (openDevice) OpenDevice();
}

void SdlAudioSystem::OpenDevice() {
  if (deviceTried_) return;
  // Set before the attempt, so a failure is final and is reported only once.
  deviceTried_ = true;
  DriverChoice choice = ChooseAudioDriver(LookAtSystem());
  if (choice.missing) {
    std::fprintf(stderr, "tarnwell: %s; the game goes on without sound\n", choice.missing->c_str());
    return;
  }
  if (!choice.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, choice.driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    std::fprintf(stderr, "tarnwell: no audio device (%s); the game goes on without sound\n",
                 SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kChunkFrames) < 0) {
    std::fprintf(stderr, "tarnwell: no audio device (%s); the game goes on without sound\n",
                 Mix_GetError());
    // Shutting SDL's audio down can take a tenth of a second; not before the first frame.
    subsystemStarted_ = true;
    return;
  }
  subsystemStarted_ = true;
  mixer_ = std::make_unique<Mixer>();
  Mix_QuerySpec(&mixer_->rate, &mixer_->format, &mixer_->channels);
  mixer_->allocated = Mix_AllocateChannels(0);
  // The channels SDL_mixer starts with are taken on demand like any other.
  for (int i = mixer_->allocated - 1; i >= 0; --i) mixer_->freeSourceChannels.push_back(i);
  // Comes last because the output methods do nothing until mixer_ is in place.
  ReplayToOutput();
}

SdlAudioSystem::~SdlAudioSystem() {
  if (mixer_) {
    mixer_.reset();
    Mix_CloseAudio();
  }
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioSystem::HasDevice() const {
  return mixer_ != nullptr;
}

void SdlAudioSystem::OutputPlay(AudioChannelId channel, const AudioClipPtr& clip, bool loop) {
  if (!mixer_) return;
  Mix_Chunk* chunk = mixer_->Chunk(clip);
  int index = mixer_->SourceChannel(channel);
  if (!chunk || index < 0) return;
  // Playing on an explicit index replaces whatever that channel was playing; -1 loops without end
  // and 0 plays once.
  if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) return;
  // A clip started under the global pause waits for the pause to end.
  if (IsPaused()) Mix_Pause(index);
}

void SdlAudioSystem::OutputStop(AudioChannelId channel) {
  if (!mixer_) return;
  auto it = mixer_->sourceChannels.find(channel);
  if (it != mixer_->sourceChannels.end()) Mix_HaltChannel(it->second);
}

void SdlAudioSystem::OutputOneShot(AudioChannelId, const AudioClipPtr& clip) {
  if (!mixer_) return;
  Mix_Chunk* chunk = mixer_->Chunk(clip);
  int index = mixer_->OneShotChannel();
  if (chunk && index >= 0) Mix_PlayChannel(index, chunk, 0);
}

void SdlAudioSystem::OutputPaused(bool paused) {
  if (!mixer_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlAudioSystem::OutputClose(AudioChannelId channel) {
  if (!mixer_) return;
  auto it = mixer_->sourceChannels.find(channel);
  if (it == mixer_->sourceChannels.end()) return;
  // Halted before it returns to the free list, so the next source to get it does not inherit a
  // sound.
  Mix_HaltChannel(it->second);
  mixer_->freeSourceChannels.push_back(it->second);
  mixer_->sourceChannels.erase(it);
}

SdlAudioSystem& InstallSdlAudio(Runtime& runtime, bool openDevice) {
  auto system = std::make_unique<SdlAudioSystem>(runtime.Time(), openDevice);
  SdlAudioSystem& ref = *system;
  AudioSystem::Install(runtime, std::move(system));
  return ref;
}

}  // namespace tw
