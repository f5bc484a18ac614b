#pragma once
// The shared random generator. Unseeded (seeded from the device) unless a test or the driver
// seeds it; the game itself never does.

#include <cstdint>
#include <random>

namespace tw {

class Random {
 public:
  Random() : engine_(std::random_device{}()) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
  }
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace tw
