/*
 * Looks up the object name of a board mechanic's effect and spawns it from the game-playing pool.
 * The table is built once and only read afterwards; GetSpawnObject goes through Get and stops with
 * nullptr when the name is empty. SpawnColorFamily serves here for its name lookup alone, as these
 * kinds have no colour shortcuts.
 */
#include "board/pieces/SpawnStringGamePlaying.h"

#include "board/pieces/SpawnColorFamily.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"

namespace {

DictEnumKeyGenericVal<std::string> MakeTable() {
  using T = SpawnStringGamePlayingType;
  DictEnumKeyGenericVal<std::string> t;
  t.Add(T::MovableBoardEffect, "Eff_board_light_04");
  t.Add(T::BossCursorAppear, "Eff_Boss_stick_appear");
  t.Add(T::BossCursor, "Eff_Boss_stick");
  t.Add(T::BossAttack, "Eff_witch_hit");
  t.Add(T::CrowMove, "Eff_Crow_move");
  t.Add(T::CrowBeAttacked, "Eff_Crow_attack");
  t.Add(T::CrowRemove, "Eff_Crow_remove");
  t.Add(T::MagicalCrowMove, "Eff_MC_move");
  t.Add(T::MagicalCrowBeAttacked, "Eff_MC_attack");
  t.Add(T::MagicalCrowRemove, "Eff_MC_remove");
  t.Add(T::MagicalCrowAttack, "Eff_MC_hit");
  t.Add(T::MagicalCrowAttackedBlock, "Eff_MC_magic");
  t.Add(T::EffectDiggingCollect, "Effect_Digging_Collect");
  // The three treasure grades are separate kinds; the caller picks the one it needs, as nothing
  // here works out a grade.
  t.Add(T::EffectDiggingCollectTreasureG1, "Effect_Digging_Collect_Treasure_G1");
  t.Add(T::EffectDiggingCollectTreasureG2, "Effect_Digging_Collect_Treasure_G2");
  t.Add(T::EffectDiggingCollectTreasureG3, "Effect_Digging_Collect_Treasure_G3");
  t.Add(T::PocketCollect, "Obstacle_Pocket_collect_02");
  return t;
}

}  // namespace

const DictEnumKeyGenericVal<std::string> SpawnStringGamePlaying::dicSpawnStringType = MakeTable();

// The returned reference stays valid after the call, also for a missing kind, which gets a shared
// empty string.
const std::string& SpawnStringGamePlaying::Get(SpawnStringGamePlayingType spawnStringType) {
  return SpawnColorFamily::NameOf(dicSpawnStringType, spawnStringType);
}

engine::GameObject* SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType spawnStringType) {
  const std::string& name = Get(spawnStringType);
  // Leaves before the pool is fetched, so an unnamed kind never depends on the pool being there.
  if (name.empty()) return nullptr;
  return PoolExtension::PoolGamePlaying().Spawn(name);
}
