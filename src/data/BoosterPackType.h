#pragma once
// The booster-pack offer. What the profile needs of it so far: the pack
// kinds, whose names are the suffix of the bought flag "BuyBoosterV2" + name.
#include <string>

class PopupBoosterPack {
 public:
  enum class BoosterPackType : int {
    CandyPack = 0,
    Hammer = 1,
    HBomb = 2,
    VBomb = 3,
    ChristmasPack_1 = 4,
    ChristmasPack_2 = 5,
    ValentinePack_1 = 6,
    ValentinePack_2 = 7,
    CandyPack2 = 8,
  };

  // The kind's name ("Hammer"); a value without a name gives its number.
  static std::string BoosterPackTypeName(BoosterPackType type);
};
