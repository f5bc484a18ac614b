#pragma once
// Read-only assets shared by many scene things: sprites and sound clips.
// They are values held by shared pointer, not scene things, so copies share them.

#include <memory>
#include <string>
#include <vector>

namespace tw {

struct Sprite {
  std::string name;  // what the driver reports
  std::string file;  // path of the SVG or PNG it is drawn from; empty for a plain white quad
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono PCM in -1 ... 1
  float Length() const {
    return samples.empty() ? 0.0f : float(samples.size()) / float(sampleRate);
  }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tw
