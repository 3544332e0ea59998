#pragma once
// Seedable random sources. Gameplay draws (colours, generators, shuffles,
// specials, gifts) and cosmetic draws (lightning, idle animations) use two
// separate sources so drawing never changes play.
#include <cstdint>

namespace engine {

class Random {
 public:
  // constexpr, so the two sources are set before any code at load time draws.
  constexpr explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  constexpr void Seed(uint64_t seed) {
    uint64_t x = seed;
    state_ = SplitMix(x);
    inc_ = SplitMix(x) | 1u;
  }

  // PCG32 (XSH RR): small, fast and the same on every platform, unlike the
  // standard library's distributions. Inline, as resting chips draw every frame.
  uint32_t NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // uniform in [0, 1)
  float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
  double ValueDouble();  // uniform in [0, 1)
  // minInclusive when the range is empty
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
      r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
  }
  float Range(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) return minInclusive;
    const float v = minInclusive + (maxExclusive - minInclusive) * Value();
    return v < maxExclusive ? v : minInclusive;
  }

  // The generator's two words, for a digest of the game's state.
  uint64_t StateWord() const { return state_; }
  uint64_t StreamWord() const { return inc_; }

  static Random& Gameplay() { return gameplay_; }
  static Random& Cosmetic() { return cosmetic_; }

 private:
  static constexpr uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  static Random gameplay_;
  static Random cosmetic_;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
