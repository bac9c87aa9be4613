// The generator's own random numbers: splitmix64 and integer arithmetic
// only, so a seed draws the same numbers on every compiler, library and
// build (the standard distributions differ between libraries).
#pragma once
#include <cstdint>

namespace tintrail::generator {

class GenRandom {
 public:
  explicit GenRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < n (n > 0).
  int below(int n) { return static_cast<int>(((next() >> 32) * static_cast<uint64_t>(n)) >> 32); }
  // lo <= result <= hi.
  int between(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
  bool percent(int p) { return below(100) < p; }

 private:
  uint64_t state_;
};

}  // namespace tintrail::generator
