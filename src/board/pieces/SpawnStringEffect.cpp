/*
 * Maps effect kinds to pooled object names, spawns the effects by those names and hands them back
 * to their pool. Colour shortcuts pass through ByColor, which steps from a family's red kind,
 * while the shortcuts with an unnamed parameter go straight to one fixed kind. Both ways meet in
 * GetSpawnEffectObject, which looks up the name and then asks the effect pool. Spawning does not
 * schedule a return: whoever spawns an effect also has to arrange its Despawn, or leave that to a
 * helper that does.
 */
#include "board/pieces/SpawnStringEffect.h"

#include "board/pieces/SpawnColorFamily.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"

namespace {

// Runs once to fill the constant table. The order of the Add calls does not matter to the lookup,
// which goes by the enumerator's integer value; the colour order that counts is the one in the
// enum itself.
DictEnumKeyGenericVal<std::string> MakeTable() {
  using T = SpawnStringEffectType;
  DictEnumKeyGenericVal<std::string> t;
  // Six names per colour family, their last letter following the colour: R, O, Y, G, B, P for ids
  // 0 to 5.
  t.Add(T::SimpleChipCrushRed, "EffSimpleRemoveR");
  t.Add(T::SimpleChipCrushOrange, "EffSimpleRemoveO");
  t.Add(T::SimpleChipCrushYellow, "EffSimpleRemoveY");
  t.Add(T::SimpleChipCrushGreen, "EffSimpleRemoveG");
  t.Add(T::SimpleChipCrushBlue, "EffSimpleRemoveB");
  t.Add(T::SimpleChipCrushPurple, "EffSimpleRemoveP");
  t.Add(T::BombCrushRed, "EffBombRemoveR");
  t.Add(T::BombCrushOrange, "EffBombRemoveO");
  t.Add(T::BombCrushYellow, "EffBombRemoveY");
  t.Add(T::BombCrushGreen, "EffBombRemoveG");
  t.Add(T::BombCrushBlue, "EffBombRemoveB");
  t.Add(T::BombCrushPurple, "EffBombRemoveP");
  t.Add(T::HBombCrushRed, "EffHBombRemoveR");
  t.Add(T::HBombCrushOrange, "EffHBombRemoveO");
  t.Add(T::HBombCrushYellow, "EffHBombRemoveY");
  t.Add(T::HBombCrushGreen, "EffHBombRemoveG");
  t.Add(T::HBombCrushBlue, "EffHBombRemoveB");
  t.Add(T::HBombCrushPurple, "EffHBombRemoveP");
  t.Add(T::VBombCrushRed, "EffVBombRemoveR");
  t.Add(T::VBombCrushOrange, "EffVBombRemoveO");
  t.Add(T::VBombCrushYellow, "EffVBombRemoveY");
  t.Add(T::VBombCrushGreen, "EffVBombRemoveG");
  t.Add(T::VBombCrushBlue, "EffVBombRemoveB");
  t.Add(T::VBombCrushPurple, "EffVBombRemoveP");
  // From here on single effects are mixed with families. A kind that stands alone must be asked
  // for by its own enumerator, since stepping on from it by a colour id would land on an unrelated
  // effect.
  t.Add(T::RainbowThrow, "EffRainbowThrow");
  t.Add(T::BombBombMixCrush, "EffBombBombMix");
  t.Add(T::HBombBombMixCrush, "EffHBombBombMix");
  t.Add(T::VBombBombMixCrush, "EffVBombBombMix");
  t.Add(T::HVBombMixCrush, "EffHVBombMix");
  t.Add(T::RainbowRainbowMixRemove, "EffRainbowRainbowMixRemove");
  t.Add(T::JamShootPurple, "Eff_jam_yellow_attack");
  t.Add(T::JamSpreadPurple, "Eff_jam_yellow_damage");
  t.Add(T::ScoreEffect, "ScoreEffect");
  t.Add(T::BringDownEffectLight, "Eff_bd_light");
  t.Add(T::BringDownEffectSwallowBag, "Obstacle_bd_bag");
  t.Add(T::BringDownEffectTrail, "Eff_bd_taillight");
  t.Add(T::BringDownUIEffectDecrease, "Eff_Collect_Obastacle");
  // The collect tails form two separate colour families, plain and block. No shortcut here steps
  // through them, so a caller names the kind itself or works it out from the red one.
  t.Add(T::CandyCollectTailRed, "Eff_Collect_Red");
  t.Add(T::CandyCollectTailOrange, "Eff_Collect_Orange");
  t.Add(T::CandyCollectTailYellow, "Eff_Collect_Yellow");
  t.Add(T::CandyCollectTailGreen, "Eff_Collect_Green");
  t.Add(T::CandyCollectTailBlue, "Eff_Collect_Blue");
  t.Add(T::CandyCollectTailPurple, "Eff_Collect_Purple");
  t.Add(T::CandyCollectTailBlockRed, "Eff_Collect_block_Red");
  t.Add(T::CandyCollectTailBlockOrange, "Eff_Collect_block_Orange");
  t.Add(T::CandyCollectTailBlockYellow, "Eff_Collect_block_Yellow");
  t.Add(T::CandyCollectTailBlockGreen, "Eff_Collect_block_Green");
  t.Add(T::CandyCollectTailBlockBlue, "Eff_Collect_block_Blue");
  t.Add(T::CandyCollectTailBlockPurple, "Eff_Collect_block_Purple");
  t.Add(T::CollectMakeRainbowBlock, "CollectMakeSpecialRainbowBlock");
  t.Add(T::TextEffect5Move, "Eff_txt_5move");
  t.Add(T::TextEffectShuffle, "Eff_txt_shuffle");
  t.Add(T::TextEffectMellithParty, "Eff_txt_mellith_party");
  t.Add(T::JellyLayerMake, "Eff_Jam_make");
  t.Add(T::ChocolateJailMake, "Obstacle_chocolatejail_make");
  t.Add(T::CollectBonusReward, "Eff_gauge_item");
  t.Add(T::SuccessBuyMove, "Eff_Success_Buy_Move");
  t.Add(T::SuccessBuyMagicHammer, "Eff_Success_Buy_magic_hammer");
  t.Add(T::SuccessBuyCandyPack, "Eff_Success_Buy_candy_pack");
  t.Add(T::SuccessBuyBoosterHBomb, "Eff_Success_Buy_H_Bomb");
  t.Add(T::SuccessBuyBoosterVBomb, "Eff_Success_Buy_V_Bomb");
  t.Add(T::TextEffectAddStuffs, "Eff_text_add_stuffs");
  t.Add(T::UIEffectAddMove, "Eff_move_booster");
  t.Add(T::RainbowIdleAnimation, "Eff_Rainbow_idle");
  return t;
}

// Adds the colour id to the family's red kind: HBombCrushRed with colour 4 gives the kind four
// values on, which is blue as long as the enum keeps the six colours consecutive. An id of -1 or 6
// yields no kind, and so no effect.
engine::GameObject* ByColor(int colorId, SpawnStringEffectType first) {
  const auto kind = SpawnColorFamily::Member(first, colorId);
  return kind ? SpawnStringEffect::GetSpawnEffectObject(*kind) : nullptr;
}

}  // namespace

// Built before main in the usual case, with no fixed order against static objects of other source
// files, so their initialisers should not spawn effects.
const DictEnumKeyGenericVal<std::string> SpawnStringEffect::dicSpawnStringType = MakeTable();

// Returns a reference to the stored text, so repeated crushes make no string copies. The table is
// constant, so the reference stays valid while the program runs.
const std::string& SpawnStringEffect::Get(SpawnStringEffectType spawnStringType) {
  return SpawnColorFamily::NameOf(dicSpawnStringType, spawnStringType);
}

// Finds the pool by name and accepts that there is none, so a late return, for instance while a
// scene is being torn down, is simply dropped. The effect must have come from this same pool; one
// spawned through SpawnFrom out of another pool does not belong here.
void SpawnStringEffect::Despawn(engine::GameObject* effect, double delay) {
  engine::SpawnPool* pool = engine::Pools::Find("GameEffect");
  if (effect == nullptr || pool == nullptr) return;
  // A negative delay counts as none and takes the immediate branch.
  if (delay > 0)
    pool->Despawn(effect, delay);
  else
    pool->Despawn(effect);
}

// The name is checked before PoolGameEffect() is called, so a kind without a name cannot fail on a
// missing pool.
engine::GameObject* SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType spawnStringType) {
  const std::string& name = Get(spawnStringType);
  if (name.empty()) return nullptr;
  return PoolExtension::PoolGameEffect().Spawn(name);
}

// Saves the pool lookup for a caller that spawns several effects in a row. The pool is a
// reference, so the caller must have made sure that it exists; the nameless kind still gives
// nullptr.
engine::GameObject* SpawnStringEffect::SpawnFrom(engine::SpawnPool& pool, SpawnStringEffectType spawnStringType) {
  const std::string& name = Get(spawnStringType);
  return name.empty() ? nullptr : pool.Spawn(name);
}

using E = SpawnStringEffectType;
// The colour shortcuts differ only in the red kind they pass on; a new one needs a six-colour
// family in the enum and its names in the table.
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(int colorId) {
  return ByColor(colorId, E::SimpleChipCrushRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(int colorId) {
  return ByColor(colorId, E::BombCrushRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectHBombCrush(int colorId) {
  return ByColor(colorId, E::HBombCrushRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectVBombCrush(int colorId) {
  return ByColor(colorId, E::VBombCrushRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectJamShoot(int colorId) {
  return ByColor(colorId, E::JamShootRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectJamSpread(int colorId) {
  return ByColor(colorId, E::JamSpreadRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixMake(int colorId) {
  return ByColor(colorId, E::SmallCandyHVMixMakeRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixRemove(int colorId) {
  return ByColor(colorId, E::SmallCandyHVMixRemoveRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixLine(int colorId) {
  return ByColor(colorId, E::SmallCandyHVMixLineRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixMake(int colorId) {
  return ByColor(colorId, E::SmallCandyBombMixMakeRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(int colorId) {
  return ByColor(colorId, E::SmallCandyBombMixRemoveRed);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixLine(int colorId) {
  return ByColor(colorId, E::SmallCandyBombMixLineRed);
}
// The parameter keeps the call the same shape as the colour shortcuts. As it is never read, even
// an id of -1 spawns the effect; a caller that wants none for such an id must test it first, as
// SimpleLineBombMixEffect does.
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(int) {
  return GetSpawnEffectObject(E::RainbowThrow);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(int) {
  return GetSpawnEffectObject(E::HBombBombMixCrush);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(int) {
  return GetSpawnEffectObject(E::VBombBombMixCrush);
}
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(int) {
  return GetSpawnEffectObject(E::HVBombMixCrush);
}
// Swallowing has one fixed effect, so there is no colour to pass.
engine::GameObject* SpawnStringEffect::GetSpawnEffectObjectBringDownSwallow() {
  return GetSpawnEffectObject(E::BringDownEffectSwallowBag);
}
