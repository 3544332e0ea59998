#pragma once
// The booster-pack kinds. A kind's name is also the suffix of its bought
// flag: the profile key "BuyBoosterV2" followed by the name, 1 = bought.
#include <string>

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
std::string BoosterPackTypeName(BoosterPackType type);
// "BuyBoosterV2" + the kind's name.
std::string BoosterPackBoughtKey(BoosterPackType type);
// Whether the profile holds the kind's bought flag.
bool IsBoosterPackBought(BoosterPackType type);
