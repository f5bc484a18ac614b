#include "board/board_sounds.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/audio/synth.h"

namespace tw {

namespace {

using namespace synth;

float Pitch(const char* name) {
  return NoteFrequency(NoteNumber(name));
}

// A card turning over: a soft papery tick with a short bright blip.
Samples AddCandidateRecipe() {
  return Mix(Noise(0.045f, 0.25f, 3500, 7), Tone({.wave = Wave::Triangle,
                                                  .frequency = Pitch("A5"),
                                                  .seconds = 0.07f,
                                                  .volume = 0.22f,
                                                  .envelope = {0.003f, 0.02f, 0.4f, 0.04f}}));
}

// Two rising bell-like notes with a fifth above the second.
Samples MatchingRecipe() {
  Envelope bell{0.005f, 0.12f, 0.35f, 0.15f};
  Samples first = Tone({.wave = Wave::Sine,
                        .frequency = Pitch("E5"),
                        .seconds = 0.11f,
                        .volume = 0.35f,
                        .envelope = {0.005f, 0.04f, 0.6f, 0.04f}});
  Samples second = Mix(Tone({.wave = Wave::Sine,
                             .frequency = Pitch("B5"),
                             .seconds = 0.32f,
                             .volume = 0.35f,
                             .envelope = bell}),
                       Tone({.wave = Wave::Triangle,
                             .frequency = Pitch("F#6"),
                             .seconds = 0.32f,
                             .volume = 0.12f,
                             .envelope = bell}));
  return Concat({first, second});
}

// A short falling "bwoop", low and unhurried, so that a miss does not sound like a punishment.
Samples NonMatchingRecipe() {
  return Sweep({.wave = Wave::Triangle,
                .frequency = Pitch("E4"),
                .seconds = 0.26f,
                .volume = 0.32f,
                .envelope = {0.01f, 0.06f, 0.7f, 0.1f}},
               Pitch("A3"));
}

// A riffle of cards over a rising whoosh.
Samples ShuffleRecipe() {
  Samples riffle;
  for (std::uint32_t i = 0; i < 12; ++i) {
    Samples tick = Noise(0.018f, 0.18f + 0.01f * float(i % 3), 2500 + 150 * float(i), 11 + i);
    riffle.insert(riffle.end(), tick.begin(), tick.end());
    Samples gap = Silence(0.012f);
    riffle.insert(riffle.end(), gap.begin(), gap.end());
  }
  Samples whoosh = Sweep({.wave = Wave::Sine,
                          .frequency = 180,
                          .seconds = 0.36f,
                          .volume = 0.12f,
                          .envelope = {0.08f, 0.1f, 0.7f, 0.12f}},
                         520);
  return Mix(std::move(riffle), whoosh);
}

// Three quick falling notes: every open card turns back.
Samples CloseAllRecipe() {
  Envelope pluck{0.004f, 0.05f, 0.5f, 0.05f};
  auto note = [&](const char* pitch, float seconds) {
    return Tone({.wave = Wave::Triangle,
                 .frequency = Pitch(pitch),
                 .seconds = seconds,
                 .volume = 0.3f,
                 .envelope = pluck});
  };
  return Concat({note("G5", 0.08f), note("E5", 0.08f), note("C5", 0.18f)});
}

// Four calm bars in C major pentatonic over a walking bass; both voices are 16 beats long, so the
// sum loops where each part does.
Melody MusicTune() {
  return {.beatsPerMinute = 100,
          .wave = Wave::Triangle,
          .volume = 0.16f,
          .envelope = {0.02f, 0.1f, 0.55f, 0.08f},
          .notes = {{"E5", 1},
                    {"G5", 0.5f},
                    {"A5", 0.5f},
                    {"G5", 1},
                    {"E5", 1},
                    {"D5", 1},
                    {"E5", 0.5f},
                    {"D5", 0.5f},
                    {"C5", 2},
                    {"E5", 1},
                    {"G5", 0.5f},
                    {"A5", 0.5f},
                    {"C6", 1},
                    {"A5", 1},
                    {"G5", 1},
                    {"E5", 0.5f},
                    {"D5", 0.5f},
                    {"C5", 1},
                    {"-", 1}}};
}

Melody MusicBass() {
  return {
      .beatsPerMinute = 100,
      .wave = Wave::Sine,
      .volume = 0.2f,
      .envelope = {0.02f, 0.2f, 0.5f, 0.1f},
      .notes = {
          {"C3", 2}, {"G3", 2}, {"A3", 2}, {"E3", 2}, {"F3", 2}, {"C3", 2}, {"G3", 2}, {"C3", 2}}};
}

Samples MusicRecipe() {
  return Mix(LoopingMelody(MusicTune()), LoopingMelody(MusicBass()));
}

// Rendered when a device first plays it: nine seconds of samples, of no use without a device.
AudioClipPtr MusicClip() {
  const float seconds = std::max(MelodySeconds(MusicTune()), MelodySeconds(MusicBass()));
  return SharedDeferredClip("BoardMusic", MusicRecipe, seconds);
}

}  // namespace

BoardSounds MakeBoardSounds() {
  return {SharedDeferredClip("CardTap", AddCandidateRecipe),
          SharedDeferredClip("Match", MatchingRecipe),
          SharedDeferredClip("NoMatch", NonMatchingRecipe),
          SharedDeferredClip("Shuffle", ShuffleRecipe),
          SharedDeferredClip("CloseAll", CloseAllRecipe),
          MusicClip()};
}

void PrepareBoardSounds() {
  // Detached: the clips are the process's, and whoever needs one first waits for it. Without a
  // thread they are rendered where they are first played.
  try {
    std::thread([] {
      const BoardSounds sounds = MakeBoardSounds();
      for (const AudioClipPtr& clip : {sounds.addCandidate, sounds.matching, sounds.nonMatching,
                                       sounds.shuffle, sounds.closeAll})
        clip->Samples();
    }).detach();
  } catch (const std::system_error&) {
  }
}

}  // namespace tw
