/*
 * Builds the profile key of a pack's bought flag from the kind's name and reads the flag.
 */
#include "data/BoosterPackType.h"

#include "engine/Prefs.h"

std::string BoosterPackTypeName(BoosterPackType type) {
  switch (type) {
    case BoosterPackType::CandyPack: return "CandyPack";
    case BoosterPackType::Hammer: return "Hammer";
    case BoosterPackType::HBomb: return "HBomb";
    case BoosterPackType::VBomb: return "VBomb";
    case BoosterPackType::ChristmasPack_1: return "ChristmasPack_1";
    case BoosterPackType::ChristmasPack_2: return "ChristmasPack_2";
    case BoosterPackType::ValentinePack_1: return "ValentinePack_1";
    case BoosterPackType::ValentinePack_2: return "ValentinePack_2";
    case BoosterPackType::CandyPack2: return "CandyPack2";
  }
  // The switch has no default; a value outside the enum, such as 9, falls through to here and
  // gives "9".
  return std::to_string(static_cast<int>(type));
}

std::string BoosterPackBoughtKey(BoosterPackType type) { return "BuyBoosterV2" + BoosterPackTypeName(type); }

// A missing key reads as 0, and only exactly 1 counts as bought.
bool IsBoosterPackBought(BoosterPackType type) { return engine::Prefs::GetInt(BoosterPackBoughtKey(type), 0) == 1; }
