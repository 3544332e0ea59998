#pragma once
// The booster bar's button and the boosters' effect objects, made by name:
// "ButtonBooster" with the parts a Booster finds, "Eff_Itemuse_fail",
// "Eff_item_hammer" and "Eff_item_candypack_bomb".
namespace BoosterResources {

constexpr float kButtonSize = 100;
constexpr float kIconSize = 88;

// Registers the objects once; a later call keeps what is there.
void Register();

}  // namespace BoosterResources
