/*
 * Checks generated sound by numbers: the length, range, shape and smoothness of the sample
 * buffers, and the way clips made from them are shared. Small helpers reduce a buffer to its peak,
 * its largest jump or its count of sign changes, and the tests compare these with values worked
 * out from the recipe. The sharing tests count how often a recipe runs, since a shared clip must
 * render once and a deferred one only when something needs its samples. Each counter serves one
 * test and is never reset, so another test that ran the same recipe would upset its counts.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace tw::synth {
namespace {

float Peak(const Samples& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// A click shows up as a large jump between neighbouring samples. Buffers with fewer than two
// samples give 0.
float LargestStep(const Samples& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

int ZeroCrossings(const Samples& s, size_t from, size_t to) {
  int n = 0;
  // Zero counts as positive, so a wave that lands exactly on 0 while crossing is counted once and
  // not twice. A sine gives two crossings per cycle.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

struct RecipeCase {
  const char* name;
  Samples samples;
  size_t length;
};

TEST(SynthTest, RecipesHaveTheirLengthStayInRangeAndStartAndEndSilent) {
  const Voice loud{Wave::Square, 220, 0.3f, 0.9f, {}};
  // Lengths are seconds times 44100: 0.2 s gives 8820 samples and 0.01 s gives 441. Concat adds
  // the lengths of its parts, while Mix takes the longest, here 0.5 s or 22050. The parts of the
  // mix are loud enough to pass 1 when added, which puts the range check to work.
  RecipeCase cases[] = {
      {"sine", Tone({Wave::Sine, 440, 0.2f, 0.5f, {}}), 8820},
      {"square", Tone(loud), 13230},
      {"triangle", Tone({Wave::Triangle, 660, 0.05f, 0.5f, {}}), 2205},
      {"sweep", Sweep({Wave::Sine, 300, 0.4f, 0.5f, {}}, 900), 17640},
      {"noise", Noise(0.25f, 0.3f), 11025},
      {"envelope longer than the sound",
       Tone({Wave::Sine, 440, 0.01f, 0.5f, {0.2f, 0.2f, 0.5f, 0.2f}}), 441},
      {"concat", Concat({Tone(loud), Silence(0.1f), Tone(loud)}), 13230 * 2 + 4410},
      {"mix of loud parts",
       Mix(Tone(loud), Tone({Wave::Square, 330, 0.5f, 0.9f, {}}), Noise(0.1f, 0.9f)), 22050},
  };
  for (const RecipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.samples.size(), c.length);
    EXPECT_LE(Peak(c.samples), 1.0f);
    // A buffer of plain silence would pass every other check in this loop.
    EXPECT_GT(Peak(c.samples), 0.01f);
    EXPECT_NEAR(c.samples.front(), 0, 1e-3);
    EXPECT_NEAR(c.samples.back(), 0, 1e-3);
  }
}

TEST(SynthTest, MixLeavesQuietPartsAtTheirLevel) {
  Samples a = Tone({Wave::Sine, 440, 0.2f, 0.2f, {}});
  Samples mixed = Mix(a, Silence(0.3f));
  ASSERT_EQ(mixed.size(), 13230u);
  // The 0.3 s of silence only lengthens the result to 13230 samples. The comparison is exact, so
  // scaling down a mix that already fits would fail.
  EXPECT_EQ(Samples(mixed.begin(), mixed.begin() + long(a.size())), a);
}

TEST(SynthTest, AttackIsSoft) {
  // A sound that jumped to full level at once would click, even when its recipe asks for that:
  // the first millisecond stays below half its level.
  Samples s = Tone({Wave::Square, 440, 0.2f, 0.8f, {0, 0, 1, 0}});
  // 44 samples are just under a millisecond at 44100 Hz, and 0.4 is half of the volume of 0.8.
  Samples first(s.begin(), s.begin() + 44);
  EXPECT_LT(Peak(first), 0.4f);
  EXPECT_NEAR(s.front(), 0, 1e-3);
}

TEST(SynthTest, SweepGlidesTowardsItsEndFrequency) {
  Samples up = Sweep({Wave::Sine, 200, 1.0f, 0.5f, {}}, 800);
  // The two windows are a tenth of a second each, centred on 0.15 s and 0.85 s. The pitch rises by
  // equal ratios, 200 * 4^t, so it is near 246 Hz and 650 Hz there, and two crossings per cycle
  // give about 49 and 130.
  int early = ZeroCrossings(up, 4410, 8820);
  int late = ZeroCrossings(up, 35280, 39690);
  EXPECT_NEAR(early, 2 * 0.1 * 200 * std::pow(4.0, 0.15), 4);
  EXPECT_NEAR(late, 2 * 0.1 * 200 * std::pow(4.0, 0.85), 4);
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
  EXPECT_EQ(Noise(0.1f, 0.3f, 3000, 7), Noise(0.1f, 0.3f, 3000, 7));
  EXPECT_NE(Noise(0.1f, 0.3f, 3000, 7), Noise(0.1f, 0.3f, 3000, 8));
}

TEST(SynthTest, NoteNames) {
  struct {
    const char* name;
    int number;
  } cases[] = {{"A4", 69}, {"C4", 60}, {"c4", 60}, {"C#5", 73}, {"Eb3", 51}, {"B-1", 11},
               {"-", -1},  {"", -1},   {"H2", -1}, {"A", -1},   {"A4x", -1}, {"G#9", -1}};
  // C4 is 60 and an octave is 12, so Eb3 is 48 + 3 = 51. A name must match as a whole, or the
  // result is -1; G#9 is well formed but would be 128, one above the MIDI limit of 127.
  for (auto& c : cases) EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440);
  // C4 lies nine semitones below A4, and 440 * 2^(-9/12) is about 261.63.
  EXPECT_NEAR(NoteFrequency(60), 261.63f, 0.01f);
}

// The beats add up to 8, which the length test relies on, and C6 is the highest note, which the
// click test uses for its limit. A change to the tune has to keep both in step.
Melody Tune() {
  return Melody{.beatsPerMinute = 110,
                .notes = {{"E5", 1},
                          {"G5", 0.5f},
                          {"A5", 0.5f},
                          {"-", 0.5f},
                          {"C6", 1.5f},
                          {"B5", 1},
                          {"G5", 1},
                          {"E5", 2}}};
}

TEST(SynthTest, MelodyHasTheLengthOfItsBeats) {
  Melody tune = Tune();
  EXPECT_FLOAT_EQ(MelodySeconds(tune), 8 * 60.0f / 110);
  Samples s = LoopingMelody(tune);
  // The length is rounded to the nearest sample: 8 beats at 110 a minute last about 4.364 s, or
  // 192436.36 samples, which becomes 192436.
  EXPECT_EQ(s.size(), size_t(std::lround(8 * 60.0 / 110 * kSampleRate)));
  EXPECT_LE(Peak(s), 1.0f);
}

TEST(SynthTest, MelodyHasNoClickAtItsLoopSeamOrBetweenNotes) {
  Melody tune = Tune();
  Samples s = LoopingMelody(tune);
  ASSERT_FALSE(s.empty());
  // The largest step a triangle wave at the highest note makes by itself, plus the envelope's.
  const float natural = tune.volume * (4 * NoteFrequency(NoteNumber("C6")) / kSampleRate + 0.01f);
  // Joining the last 100 samples to the first 100 puts the loop seam in the middle of a buffer,
  // where LargestStep can see it.
  Samples looped(s.end() - 100, s.end());
  looped.insert(looped.end(), s.begin(), s.begin() + 100);
  EXPECT_LE(LargestStep(looped), natural);
  EXPECT_LE(LargestStep(s), natural);
  EXPECT_NEAR(s.front(), 0, 1e-3);
  EXPECT_NEAR(s.back(), 0, 1e-3);
}

TEST(SynthTest, ClipTakesItsNameRateAndClampedSamples) {
  AudioClipPtr clip = MakeClip("Tap", {0.5f, 1.5f, -2.0f}, 22050);
  EXPECT_EQ(clip->name, "Tap");
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_EQ(clip->samples, (Samples{0.5f, 1.0f, -1.0f}));
  // The clip holds whole samples of about 0.000023 s each, so its length may differ slightly from
  // the exact time of the beats.
  EXPECT_NEAR(MakeClip("Music", LoopingMelody(Tune()))->Length(), MelodySeconds(Tune()), 1e-4);
}

TEST(SynthTest, WavesFollowTheirExactShapeWhereTheEnvelopeHolds) {
  // Sustain 1 and no decay: after the attack the samples are the bare wave times the volume.
  const Envelope flat{0.01f, 0, 1, 0.01f};
  // 523.25 has an exact float form, so the casts below lose nothing and the expected phase does
  // not drift from the rendered one.
  const double f = 523.25;
  Samples sine = Tone({Wave::Sine, float(f), 0.5f, 0.5f, flat});
  Samples square = Tone({Wave::Square, float(f), 0.5f, 0.5f, flat});
  // The attack ends at sample 441 and the release takes the last 441 of 22050, so this range stays
  // within the steady part.
  for (size_t i = 1000; i < 20000; i += 7) {
    double phase = f * double(i) / kSampleRate;
    phase -= std::floor(phase);
    double s = std::sin(2 * 3.14159265358979323846 * phase);
    ASSERT_NEAR(sine[i], 0.5 * s, 2e-5) << i;
    // The square wave is a sine flattened by tanh rather than a hard switch between two levels;
    // dividing by tanh(4) brings its peak back to the full volume.
    ASSERT_NEAR(square[i], 0.5 * std::tanh(4 * s) / std::tanh(4.0), 1e-4) << i;
  }
}

namespace {
// Atomic because the recipe may be called from any of the test's threads.
std::atomic<int> recipeRuns{0};
Samples CountedRecipe() {
  ++recipeRuns;
  return Tone({.frequency = 330, .seconds = 0.3f});
}
Samples OtherRecipe() {
  return Tone({.frequency = 660, .seconds = 0.1f});
}
}  // namespace

TEST(SynthTest, SharedClipIsRenderedOncePerProcessEvenWhenAskedFromManyThreads) {
  std::vector<AudioClipPtr> got(8);
  std::vector<std::thread> threads;
  // Each thread writes to its own element, and the vector has its full size before the first
  // thread starts, so the writes need no lock.
  for (AudioClipPtr& clip : got)
    threads.emplace_back([&clip] { clip = SharedClip("Counted", CountedRecipe); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(recipeRuns.load(), 1);
  for (const AudioClipPtr& clip : got) {
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, got.front());  // the same buffer, not an equal copy
  }
  EXPECT_EQ(SharedClip("Counted", CountedRecipe), got.front());
  EXPECT_EQ(recipeRuns.load(), 1);
  EXPECT_EQ(got.front()->name, "Counted");
  EXPECT_EQ(got.front()->samples, Tone({.frequency = 330, .seconds = 0.3f}));
  // Another recipe, or the same one under another name, is another clip.
  EXPECT_NE(SharedClip("Counted", OtherRecipe), got.front());
  // A clip is looked up by name and recipe together. The new name makes CountedRecipe run a second
  // time, while OtherRecipe leaves this counter alone, hence the 2 below.
  EXPECT_NE(SharedClip("Other", CountedRecipe), got.front());
  EXPECT_EQ(recipeRuns.load(), 2);
}

}  // namespace
}  // namespace tw::synth

namespace tw::synth {
namespace {
std::atomic<int> deferredRuns{0};
Samples LoudDeferredRecipe() {
  ++deferredRuns;
  Samples s = Tone({.frequency = 220, .seconds = 0.25f});
  s[s.size() / 2] = 3.0f;  // clamped like any clip's
  return s;
}
}  // namespace

TEST(SynthTest, DeferredClipRendersOnceWhenItsSamplesAreFirstAskedFor) {
  const AudioClipPtr clip = SharedDeferredClip("Deferred", LoudDeferredRecipe, 0.25f);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Deferred");
  // The length was given along with the recipe, so it can be answered without rendering; the
  // counter is still 0 on the next line.
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  EXPECT_EQ(deferredRuns.load(), 0) << "rendered before anything needed its samples";
  EXPECT_EQ(SharedDeferredClip("Deferred", LoudDeferredRecipe, 0.25f), clip);

  std::vector<const std::vector<float>*> seen(8);
  std::vector<std::thread> threads;
  // The threads keep the address of the buffer and not its contents, so the comparison after the
  // joins shows whether they all got the same one.
  for (auto& s : seen) threads.emplace_back([&s, &clip] { s = &clip->Samples(); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(deferredRuns.load(), 1);
  for (auto* s : seen) EXPECT_EQ(s, seen.front());  // the same buffer, not an equal copy
  const std::vector<float>& samples = clip->Samples();
  EXPECT_EQ(samples.size(), size_t(0.25f * kSampleRate));
  // The recipe put 3.0 at index 5512, the middle of 11025 samples, so a reading of 1.0 shows that
  // late rendering clamps too.
  EXPECT_EQ(samples[samples.size() / 2], 1.0f);
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  // Not the clip an immediate SharedClip of the same recipe makes.
  EXPECT_NE(SharedClip("Deferred", LoudDeferredRecipe), clip);
}

namespace {
std::atomic<int> unmeasuredRuns{0};
Samples UnmeasuredRecipe() {
  ++unmeasuredRuns;
  return Tone({.frequency = 440, .seconds = 0.1f});
}
}  // namespace

TEST(SynthTest, DeferredClipWithoutAKnownLengthRendersWhenItsLengthIsAskedFor) {
  const AudioClipPtr clip = SharedDeferredClip("Unmeasured", UnmeasuredRecipe);
  EXPECT_EQ(unmeasuredRuns.load(), 0);
  // No length was given, so it has to come from the samples, and asking for it runs the recipe.
  // The later call to Samples reuses that buffer, and the count stays at 1.
  EXPECT_NEAR(clip->Length(), 0.1f, 1e-4);
  EXPECT_EQ(unmeasuredRuns.load(), 1);
  EXPECT_EQ(clip->Samples().size(), size_t(0.1f * kSampleRate));
  EXPECT_EQ(unmeasuredRuns.load(), 1);
}

}  // namespace tw::synth
