#include "platform/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

namespace tw::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// No sound starts or stops faster than this, whatever its recipe says; faster is a click.
constexpr float kMinRamp = 0.004f;

size_t SampleCount(float seconds, int sampleRate) {
  return seconds > 0 ? size_t(std::lround(double(seconds) * sampleRate)) : 0;
}

// One period of a wave, sampled finely enough that linear interpolation between entries stays far
// below what 16-bit output can tell apart; sounds are rendered by table lookup, not by a sin() (and
// for the rounded square a tanh()) per sample.
class WaveTable {
 public:
  static constexpr size_t kSize = 4096;

  template <class F>
  explicit WaveTable(F wave) {
    for (size_t i = 0; i <= kSize; ++i) values_[i] = float(wave(double(i) / kSize));
  }
  // `phase` in [0, 1).
  float At(double phase) const {
    double x = phase * kSize;
    size_t i = size_t(x);
    float f = float(x - double(i));
    return values_[i] + f * (values_[i + 1] - values_[i]);
  }

 private:
  float values_[kSize + 1];  // the last entry repeats the first, for interpolation
};

const WaveTable& SineTable() {
  static const WaveTable table([](double p) { return std::sin(kTwoPi * p); });
  return table;
}

// A rounded square: the hard edges of a true one alias into a harsh buzz.
const WaveTable& SquareTable() {
  static const WaveTable table(
      [](double p) { return std::tanh(4 * std::sin(kTwoPi * p)) / std::tanh(4.0); });
  return table;
}

// Renders a wave whose frequency moves from `from` to `to` (equal for a plain tone). The phase is
// accumulated so that a changing frequency stays continuous; an exponential glide is a constant
// factor on the phase step per sample.
Samples Render(const Voice& voice, float to, int sampleRate) {
  Samples out(SampleCount(voice.seconds, sampleRate));
  if (out.empty()) return out;
  const double from = std::max(1.0f, voice.frequency);
  const double ratio = std::max(1.0f, to) / from;
  const double growth = ratio == 1 ? 1 : std::pow(ratio, 1.0 / double(out.size()));
  const WaveTable* table = voice.wave == Wave::Sine     ? &SineTable()
                           : voice.wave == Wave::Square ? &SquareTable()
                                                        : nullptr;
  double step = from / sampleRate;
  double phase = 0;
  for (float& sample : out) {
    float value = table ? table->At(phase) : float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    sample = voice.volume * value;
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
    step *= growth;
  }
  ApplyEnvelope(out, voice.envelope, sampleRate);
  return out;
}

}  // namespace

Samples Tone(const Voice& voice, int sampleRate) {
  return Render(voice, voice.frequency, sampleRate);
}

Samples Sweep(const Voice& voice, float toFrequency, int sampleRate) {
  return Render(voice, toFrequency, sampleRate);
}

Samples Noise(float seconds, float volume, float cutoff, std::uint32_t seed, int sampleRate) {
  Samples out(SampleCount(seconds, sampleRate));
  // One-pole low-pass; its coefficient from the cut-off frequency.
  const float a = float(1 - std::exp(-kTwoPi * std::max(10.0f, cutoff) / sampleRate));
  std::uint32_t state = seed ? seed : 1;
  float low = 0;
  for (float& s : out) {
    state = state * 1664525u + 1013904223u;
    float white = float(state >> 8) / float(1u << 24) * 2 - 1;
    low += a * (white - low);
    s = low;
  }
  // The filter takes the level down; bring the peak back to `volume`.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : out) s *= volume / peak;
  ApplyEnvelope(out, {0.005f, 0, 1, 0.02f}, sampleRate);
  return out;
}

Samples Silence(float seconds, int sampleRate) {
  return Samples(SampleCount(seconds, sampleRate), 0);
}

void ApplyEnvelope(Samples& samples, const Envelope& envelope, int sampleRate) {
  const size_t n = samples.size();
  if (n == 0) return;
  const double rate = sampleRate;
  double attack = std::max(envelope.attack, kMinRamp) * rate;
  double decay = std::max(envelope.decay, 0.0f) * rate;
  double release = std::max(envelope.release, kMinRamp) * rate;
  // A sound shorter than its envelope keeps the envelope's proportions.
  double total = attack + decay + release;
  if (total > double(n)) {
    double scale = double(n) / total;
    attack *= scale;
    decay *= scale;
    release *= scale;
  }
  const double sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
  const double releaseStart = double(n) - release;
  // Ramps follow a half cosine: gentler to the ear than straight lines, and without a corner.
  const WaveTable& sine = SineTable();
  auto smooth = [&sine](double x) {
    // cos(pi x) read from the sine table, a quarter period on.
    return 0.5 - 0.5 * double(sine.At(0.25 + 0.5 * std::clamp(x, 0.0, 1.0)));
  };
  // Segment by segment, so that the long held part is one multiplication per sample.
  auto boundary = [n](double t) { return std::min(n, size_t(std::max(0.0, std::ceil(t)))); };
  const size_t attackEnd = boundary(attack), decayEnd = boundary(attack + decay);
  for (size_t i = 0; i < attackEnd; ++i) samples[i] *= float(smooth(double(i) / attack));
  for (size_t i = attackEnd; i < decayEnd; ++i)
    samples[i] *= float(1 - (1 - sustain) * (double(i) - attack) / decay);
  if (sustain != 1)
    for (size_t i = decayEnd; i < n; ++i) samples[i] *= float(sustain);
  // Ends on the last sample at 0: (n - 1 - t) / (release - 1) reaches 0 at t = n - 1.
  const double releaseLength = std::max(1.0, release - 1);
  for (size_t i = boundary(releaseStart); i < n; ++i)
    samples[i] *= float(smooth((double(n) - 1 - double(i)) / releaseLength));
}

namespace detail {

void AddInto(Samples& sum, const Samples& part) {
  if (sum.size() < part.size()) sum.resize(part.size(), 0);
  for (size_t i = 0; i < part.size(); ++i) sum[i] += part[i];
}

void KeepHeadroom(Samples& sum) {
  float peak = 0;
  for (float s : sum) peak = std::max(peak, std::abs(s));
  constexpr float kHeadroom = 0.98f;
  if (peak > kHeadroom)
    for (float& s : sum) s *= kHeadroom / peak;
}

}  // namespace detail

Samples Concat(std::initializer_list<Samples> parts) {
  Samples out;
  for (const Samples& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

int NoteNumber(std::string_view name) {
  if (name.empty()) return -1;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  int number = (octave + 1) * 12 + semitone;
  return number >= 0 && number <= 127 ? number : -1;
}

float NoteFrequency(int noteNumber) {
  return 440.0f * std::pow(2.0f, float(noteNumber - 69) / 12.0f);
}

float MelodySeconds(const Melody& melody) {
  float beats = 0;
  for (const Note& note : melody.notes) beats += std::max(0.0f, note.beats);
  return melody.beatsPerMinute > 0 ? beats * 60.0f / melody.beatsPerMinute : 0;
}

Samples LoopingMelody(const Melody& melody, int sampleRate) {
  Samples out;
  if (melody.beatsPerMinute <= 0) return out;
  const double secondsPerBeat = 60.0 / melody.beatsPerMinute;
  out.reserve(size_t(std::lround(MelodySeconds(melody) * sampleRate)) + 1);
  struct RenderedNote {
    int number;
    size_t length;
    Samples samples;
  };
  std::vector<RenderedNote> rendered;
  // Note boundaries are placed on the beat grid as a whole, so rounding never drifts.
  double beat = 0;
  size_t start = 0;
  for (const Note& note : melody.notes) {
    beat += std::max(0.0f, note.beats);
    size_t end = size_t(std::lround(beat * secondsPerBeat * sampleRate));
    size_t length = end - start;
    int number = NoteNumber(note.pitch);
    if (number < 0 || length == 0) {
      out.resize(out.size() + length, 0);
    } else {
      // A tune repeats its notes: each pitch and length is rendered once.
      auto same = [&](const RenderedNote& r) { return r.number == number && r.length == length; };
      auto it = std::find_if(rendered.begin(), rendered.end(), same);
      if (it == rendered.end()) {
        Voice voice{melody.wave, NoteFrequency(number), 0, melody.volume, melody.envelope};
        voice.seconds = float(double(length) / sampleRate);
        Samples note = Tone(voice, sampleRate);
        note.resize(length, 0);
        it = rendered.insert(rendered.end(), {number, length, std::move(note)});
      }
      out.insert(out.end(), it->samples.begin(), it->samples.end());
    }
    start = end;
  }
  return out;
}

namespace {

// Once per process for each key; `make` runs outside the lock, so that other clips render
// meanwhile, and later callers wait for it.
template <typename Make>
AudioClipPtr OncePerProcess(std::string_view name, Samples (*recipe)(), int sampleRate,
                            bool deferred, Make make) {
  using Key = std::tuple<std::string, Samples (*)(), int, bool>;
  // Never destroyed: a clip still rendering on another thread at exit must find them there.
  static auto* mutex = new std::mutex;
  static auto* clips = new std::map<Key, std::shared_future<AudioClipPtr>>;
  std::promise<AudioClipPtr> promise;
  std::shared_future<AudioClipPtr> earlier;
  {
    std::lock_guard lock(*mutex);
    auto [it, added] = clips->try_emplace(Key{std::string(name), recipe, sampleRate, deferred});
    if (added)
      it->second = promise.get_future().share();
    else
      earlier = it->second;
  }
  if (earlier.valid()) return earlier.get();
  AudioClipPtr clip = make();
  promise.set_value(clip);
  return clip;
}

}  // namespace

AudioClipPtr SharedClip(std::string_view name, Samples (*recipe)(), int sampleRate) {
  return OncePerProcess(name, recipe, sampleRate, false,
                        [&] { return MakeClip(std::string(name), recipe(), sampleRate); });
}

AudioClipPtr SharedDeferredClip(std::string_view name, Samples (*recipe)(), float seconds,
                                int sampleRate) {
  return OncePerProcess(name, recipe, sampleRate, true, [&] {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = sampleRate;
    clip->deferred = std::make_shared<DeferredSamples>();
    clip->deferred->seconds = seconds;
    clip->deferred->render = [recipe] {
      Samples samples = recipe();
      for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
      return samples;
    };
    return AudioClipPtr(std::move(clip));
  });
}

AudioClipPtr MakeClip(std::string name, Samples samples, int sampleRate) {
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace tw::synth
