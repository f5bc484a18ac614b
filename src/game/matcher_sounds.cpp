/*
 * Builds two short tunes from synthesised tones: one strings single notes together, the other
 * first layers notes into chords. Each public function hands its recipe over uncalled, so asking
 * for a clip does not itself run the recipe.
 */
#include "game/matcher_sounds.h"

#include "platform/audio/synth.h"

namespace tw {

namespace {

synth::Samples NewGameRecipe() {
  using namespace synth;
  Envelope pluck{0.004f, 0.05f, 0.6f, 0.06f};
  auto note = [&](const char* pitch, float seconds) {
    return Tone({.wave = Wave::Triangle,
                 .frequency = NoteFrequency(NoteNumber(pitch)),
                 .seconds = seconds,
                 .volume = 0.28f,
                 .envelope = pluck});
  };
  // A rising call: a new board awaits.
  return Concat({note("C5", 0.09f), note("E5", 0.09f), note("G5", 0.2f)});
}

synth::Samples CompleteGameRecipe() {
  using namespace synth;
  Envelope bell{0.005f, 0.15f, 0.4f, 0.25f};
  // Every pitch of a chord gets the same length and envelope, so its tones start and fade
  // together.
  auto chord = [&](std::initializer_list<const char*> pitches, float seconds) {
    Samples sum;
    for (const char* p : pitches) {
      Samples tone = Tone({.wave = Wave::Sine,
                           .frequency = NoteFrequency(NoteNumber(p)),
                           .seconds = seconds,
                           .volume = 0.22f,
                           .envelope = bell});
      // The first tone becomes the sum and later ones are mixed onto it: for G4 and D5, G4 is
      // moved in, then D5 is added.
      sum = sum.empty() ? std::move(tone) : Mix(std::move(sum), tone);
    }
    return sum;
  };
  // A short fanfare that lands on the major chord.
  return Concat({chord({"G4", "D5"}, 0.14f), chord({"A4", "E5"}, 0.14f),
                 chord({"C5", "E5", "G5", "C6"}, 0.6f)});
}

}  // namespace

AudioClipPtr NewGameSound() {
  return synth::SharedDeferredClip("NewGame", NewGameRecipe);
}
AudioClipPtr CompleteGameSound() {
  return synth::SharedDeferredClip("BoardComplete", CompleteGameRecipe);
}

}  // namespace tw
