/*
 * Turns a block kind, or a colour id plus the red kind of a family, into an object spawned from
 * the blocks pool. A colour shortcut goes through ByColor to the kind, GetSpawnBlockObject looks
 * the kind's name up in one constant table, and the pool spawns by that name. A colour outside the
 * range or a kind without a name ends the path early with nullptr, before the pool is asked, so
 * callers have to test the result.
 */
#include "board/pieces/SpawnStringBlock.h"

#include "board/pieces/SpawnColorFamily.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"

namespace {

// Builds the table once for the static member below. A new kind needs its enumerator and a line
// here; the text goes to the pool's Spawn exactly as written, so it has to match the template's
// name.
DictEnumKeyGenericVal<std::string> MakeTable() {
  using T = SpawnStringBlockType;
  DictEnumKeyGenericVal<std::string> t;
  t.Add(T::SimpleBlockRed, "EffSimpleR");
  t.Add(T::SimpleBlockOrange, "EffSimpleO");
  t.Add(T::SimpleBlockYellow, "EffSimpleY");
  t.Add(T::SimpleBlockGreen, "EffSimpleG");
  t.Add(T::SimpleBlockBlue, "EffSimpleB");
  t.Add(T::SimpleBlockPurple, "EffSimpleP");
  t.Add(T::BombRed, "EffBombR");
  t.Add(T::BombOrange, "EffBombO");
  t.Add(T::BombYellow, "EffBombY");
  t.Add(T::BombGreen, "EffBombG");
  t.Add(T::BombBlue, "EffBombB");
  t.Add(T::BombPurple, "EffBombP");
  t.Add(T::HBombRed, "EffHBombR");
  t.Add(T::HBombOrange, "EffHBombO");
  t.Add(T::HBombYellow, "EffHBombY");
  t.Add(T::HBombGreen, "EffHBombG");
  t.Add(T::HBombBlue, "EffHBombB");
  t.Add(T::HBombPurple, "EffHBombP");
  t.Add(T::VBombRed, "EffVBombR");
  t.Add(T::VBombOrange, "EffVBombO");
  t.Add(T::VBombYellow, "EffVBombY");
  t.Add(T::VBombGreen, "EffVBombG");
  t.Add(T::VBombBlue, "EffVBombB");
  t.Add(T::VBombPurple, "EffVBombP");
  t.Add(T::RainbowBomb, "EffRainbow");
  t.Add(T::RainbowBombUse, "EffRainbowUse");
  t.Add(T::BringDownObjectBag, "BringDownObjectBag");
  t.Add(T::SimpleSimpleMixEffect, "SimpleSimpleMixEffect");
  t.Add(T::HVBombMixEffect, "HVBombMixEffect");
  t.Add(T::SimpleHBombMixEffect, "SimpleHBombMixEffect");
  t.Add(T::SimpleVBombMixEffect, "SimpleVBombMixEffect");
  t.Add(T::RainbowChipMixEffect, "RainbowChipMixEffect");
  t.Add(T::RainbowRainbowMixEffect, "RainbowRainbowMixEffect");
  t.Add(T::RainbowSimpleMixEffect, "RainbowSimpleMixEffect");
  t.Add(T::RainbowHBombMixEffect, "RainbowHBombMixEffect");
  t.Add(T::RainbowVBombMixEffect, "RainbowVBombMixEffect");
  t.Add(T::BombMakeRed, "EffBombMakeR");
  t.Add(T::BombMakeOrange, "EffBombMakeO");
  t.Add(T::BombMakeYellow, "EffBombMakeY");
  t.Add(T::BombMakeGreen, "EffBombMakeG");
  t.Add(T::BombMakeBlue, "EffBombMakeB");
  t.Add(T::BombMakePurple, "EffBombMakeP");
  t.Add(T::HBombMakeRed, "EffHBombMakeR");
  t.Add(T::HBombMakeOrange, "EffHBombMakeO");
  t.Add(T::HBombMakeYellow, "EffHBombMakeY");
  t.Add(T::HBombMakeGreen, "EffHBombMakeG");
  t.Add(T::HBombMakeBlue, "EffHBombMakeB");
  t.Add(T::HBombMakePurple, "EffHBombMakeP");
  t.Add(T::VBombMakeRed, "EffVBombMakeR");
  t.Add(T::VBombMakeOrange, "EffVBombMakeO");
  t.Add(T::VBombMakeYellow, "EffVBombMakeY");
  t.Add(T::VBombMakeGreen, "EffVBombMakeG");
  t.Add(T::VBombMakeBlue, "EffVBombMakeB");
  t.Add(T::VBombMakePurple, "EffVBombMakeP");
  t.Add(T::RainbowBombMake, "EffRainbowMake");
  t.Add(T::RainbowRainbowMixMake, "EffRainbowRainbowMixMake");
  return t;
}

// Steps from the red kind by the colour id: with BombRed and colour 3 it asks for the kind three
// values on. This holds only while each family's enumerators stay consecutive in the order red,
// orange, yellow, green, blue, purple.
engine::GameObject* ByColor(int colorId, SpawnStringBlockType first) {
  const auto kind = SpawnColorFamily::Member(first, colorId);
  // Tests whether the optional holds a kind, not the kind's value, so an enumerator equal to 0
  // would still be spawned.
  return kind ? SpawnStringBlock::GetSpawnBlockObject(*kind) : nullptr;
}

}  // namespace

// Filled during static initialisation. Code that runs in another source file's static initialiser
// must not count on it being ready, as the order between source files is not fixed.
const DictEnumKeyGenericVal<std::string> SpawnStringBlock::dicSpawnStringType = MakeTable();

// The reference points into the table or at one shared empty string. Both live until the program's
// static objects are destroyed, so callers may keep it without copying.
const std::string& SpawnStringBlock::Get(SpawnStringBlockType spawnStringType) {
  return SpawnColorFamily::NameOf(dicSpawnStringType, spawnStringType);
}

engine::GameObject* SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType spawnStringType) {
  const std::string& name = Get(spawnStringType);
  // The empty name is the sign for a missing entry, so a kind given "" in the table would be
  // treated just like one that was left out.
  if (name.empty()) return nullptr;
  return PoolExtension::PoolGameBlocks().Spawn(name);
}

using B = SpawnStringBlockType;
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectSimpleChip(int colorId) {
  return ByColor(colorId, B::SimpleBlockRed);
}
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectSimpleBomb(int colorId) {
  return ByColor(colorId, B::BombRed);
}
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectHBomb(int colorId) { return ByColor(colorId, B::HBombRed); }
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectVBomb(int colorId) { return ByColor(colorId, B::VBombRed); }
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip(int colorId) {
  return ByColor(colorId, B::PlusMoveChipRed);
}
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectBombMake(int colorId) {
  return ByColor(colorId, B::BombMakeRed);
}
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectHBombMake(int colorId) {
  return ByColor(colorId, B::HBombMakeRed);
}
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectVBombMake(int colorId) {
  return ByColor(colorId, B::VBombMakeRed);
}
// This object has no colour family, so it takes no id and goes straight to the lookup.
engine::GameObject* SpawnStringBlock::GetSpawnBlockObjectBringDown() {
  return GetSpawnBlockObject(B::BringDownObjectBag);
}
