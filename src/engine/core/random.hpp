// The world's random numbers: seeded, so a run replays exactly.
#pragma once

#include <cstdint>

namespace gf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  // [lo, hi] for floats
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  // [lo, hi) for ints; lo when the range is empty
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo));
  }

 private:
  std::uint64_t state_ = 1;
};

}  // namespace gf
