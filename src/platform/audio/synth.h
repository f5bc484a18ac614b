#pragma once
// A small synthesiser: the game's sounds are made from short recipes, once per process.
//
//   Samples tap = Tone({.wave = Wave::Triangle, .frequency = 880, .seconds = 0.12f});
//   Samples whoosh = Sweep({.wave = Wave::Sine, .frequency = 300, .seconds = 0.4f}, 900);
//   AudioClipPtr clip = MakeClip("Tap", Mix(tap, Noise(0.05f, 0.1f)));
//
//   Melody tune{.beatsPerMinute = 96, .notes = {{"E5", 1}, {"G5", 0.5f}, {"-", 0.5f}, ...}};
//   AudioClipPtr music = MakeClip("Music", LoopingMelody(tune));
//
// Every recipe has a soft attack and a release to silence, so sounds start and end without a
// click; a looping melody ends exactly where it began. Levels are moderate; Mix() scales the sum
// down only if it would leave -1 ... 1.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"

namespace tw::synth {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle };

// Attack, decay and release in seconds; sustain as a fraction of the peak.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
};

struct Voice {
  Wave wave = Wave::Sine;
  float frequency = 440;
  float seconds = 0.2f;
  float volume = 0.4f;
  Envelope envelope = {};
};

// ---- recipes ----
Samples Tone(const Voice& voice, int sampleRate = kSampleRate);
// Glides from voice.frequency to `toFrequency` (exponentially, as the ear hears pitch).
Samples Sweep(const Voice& voice, float toFrequency, int sampleRate = kSampleRate);
// Soft noise: white noise through a low-pass at `cutoff` Hz, with a short fade in and out.
// The same seed gives the same noise.
Samples Noise(float seconds, float volume, float cutoff = 4000, std::uint32_t seed = 1,
              int sampleRate = kSampleRate);
Samples Silence(float seconds, int sampleRate = kSampleRate);

// Shapes `samples` in place; the release ends at the last sample.
void ApplyEnvelope(Samples& samples, const Envelope& envelope, int sampleRate = kSampleRate);

// Sums the parts, as long as the longest; scaled down only if the peak would pass 0.98. The sum
// is made in the first part's samples, so a long mix holds no third buffer.
template <std::same_as<Samples>... More>
Samples Mix(Samples first, const More&... more);
Samples Concat(std::initializer_list<Samples> parts);

// ---- melodies ----
// A note by name ("A4", "C#5", "Eb3") for `beats` beats; "-" is a rest.
struct Note {
  std::string_view pitch;
  float beats = 1;
};

struct Melody {
  float beatsPerMinute = 100;
  Wave wave = Wave::Triangle;
  float volume = 0.3f;
  Envelope envelope{0.015f, 0.08f, 0.6f, 0.06f};
  std::vector<Note> notes;
};

// Exactly the length of its notes, starting and ending at silence, so that it loops without a
// seam. Each note releases within its own length, so no note clicks against the next.
Samples LoopingMelody(const Melody& melody, int sampleRate = kSampleRate);
// Seconds of one pass of the melody.
float MelodySeconds(const Melody& melody);

// MIDI note number of a name ("A4" is 69); -1 for a rest or a name that is not a note.
int NoteNumber(std::string_view name);
float NoteFrequency(int noteNumber);

// ---- clips ----
// The clip of `samples`, clamped to -1 ... 1.
AudioClipPtr MakeClip(std::string name, Samples samples, int sampleRate = kSampleRate);
// The clip of `recipe`, rendered once per process: the first call for a name, recipe and rate
// renders it, every later one (from any thread) gets the same clip, waiting if it is still being
// rendered. Scenes that are built again (a new board) pay nothing for their sounds.
AudioClipPtr SharedClip(std::string_view name, Samples (*recipe)(), int sampleRate = kSampleRate);
// The same, but rendered only when its samples are first asked for (AudioClip::Samples, as a device
// playing it does). `seconds`, if given, must be the length the recipe renders: the clip then
// tells its length unrendered (a looping source asks); else asking for the length renders it.
AudioClipPtr SharedDeferredClip(std::string_view name, Samples (*recipe)(), float seconds = -1,
                                int sampleRate = kSampleRate);

namespace detail {
void AddInto(Samples& sum, const Samples& part);
void KeepHeadroom(Samples& sum);
}  // namespace detail

template <std::same_as<Samples>... More>
Samples Mix(Samples first, const More&... more) {
  (detail::AddInto(first, more), ...);
  detail::KeepHeadroom(first);
  return first;
}

}  // namespace tw::synth
