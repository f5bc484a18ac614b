#pragma once
// Read-only assets shared by many scene things: sprites and sound clips.
// They are values held by shared pointer, not scene things, so copies share them.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tw {

struct Sprite {
  std::string name;  // what the driver reports
  std::string file;  // path of the SVG or PNG it is drawn from; empty for a plain white quad
};
using SpritePtr = std::shared_ptr<const Sprite>;

// The samples of a clip rendered on first use: a clip costs neither time nor memory in a run that
// never hears it (no audio device, headless). Without a known length, Length() renders it.
struct DeferredSamples {
  float seconds = -1;  // the length, if known before the samples
  std::function<std::vector<float>()> render;
  std::once_flag once;
  std::vector<float> samples;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono PCM in -1 ... 1; empty in a deferred clip, see Samples()
  std::shared_ptr<DeferredSamples> deferred;  // set in a clip rendered on first use

  float Length() const {
    if (deferred && deferred->seconds >= 0) return deferred->seconds;
    const std::vector<float>& s = Samples();
    return s.empty() ? 0.0f : float(s.size()) / float(sampleRate);
  }
  // The samples, rendered first (once, from any thread) in a deferred clip.
  const std::vector<float>& Samples() const {
    if (!deferred) return samples;
    std::call_once(deferred->once, [d = deferred.get()] { d->samples = d->render(); });
    return deferred->samples;
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tw
