#pragma once
// Seedable random sources. Gameplay draws (colours, generators, shuffles,
// specials, gifts) and cosmetic draws (lightning, idle animations) use two
// separate sources so drawing never changes play.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);

  uint32_t NextUInt();
  float Value();                              // uniform in [0, 1)
  double ValueDouble();                       // uniform in [0, 1)
  int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  float Range(float minInclusive, float maxExclusive);

  static Random& Gameplay();
  static Random& Cosmetic();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
