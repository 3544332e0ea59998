/*
 * Plays the scoring of a candy that drops into the pocket. GoalIn only starts a routine; that
 * routine opens a collect claim first, shows an effect at the pocket, hands the claim an item to
 * fly to the goal's place on the game panel, and waits out the flight before the finishing effect.
 * Each call has its own routine and claim, so several candies can score at once.
 */
#include "board/pieces/Pocket.h"

#include <string>

#include "board/CollectClaim.h"
#include "board/GameMain.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "ui/CPanelGameUI.h"

void Pocket::Awake() {
  BlockInterface::Awake();
  blockType = IBlockType::Pocket;
}

void Pocket::GoalIn(Side direction) { StartRoutine(GoalInRoutine(direction)); }

engine::Routine Pocket::GoalInRoutine(Side direction) {
  CollectClaim claim(CollectBlockType::PocketCandy);
  const engine::Vec3 at = gameObject()->Position();
  const bool effects = PoolExtension::IsEnablePoolGameEffect();
  SpawnStringEffectType goalIn = SpawnStringEffectType::PocketGoalInTop;
  // The effect is named for the side opposite `direction`: Side::Top picks PocketGoalInBottom. A
  // side without a case gets PocketGoalInRight.
  switch (direction) {
    case Side::Top: goalIn = SpawnStringEffectType::PocketGoalInBottom; break;
    case Side::Bottom: goalIn = SpawnStringEffectType::PocketGoalInTop; break;
    case Side::Right: goalIn = SpawnStringEffectType::PocketGoalInLeft; break;
    default: goalIn = SpawnStringEffectType::PocketGoalInRight; break;
  }
  if (effects) {
    if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(goalIn)) {
      e->SetPosition(at);
      PoolExtension::PoolGameEffect().Despawn(e, 1.667);
    }
  }
  CPanelGameUI* hud = CPanelGameUI::Instance();
  const engine::Vec3 target = hud != nullptr ? hud->GetCollectObjectGameCameraPosition(CollectBlockType::PocketCandy) : at;
  SoundSFX::Play(SFXIndex::PocketballGoalIn);
  engine::GameObject* item = nullptr;
  if (engine::Pools::Has("GamePlaying")) {
    item = SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::PocketCollect);
    if (item != nullptr) {
      item->SetPosition(at);
      item->SetLocalScale({1, 1, 1});
    }
  }
  const float t = GameMain::CalculateThrowingTime(at, target);
  // Starts 0.15 s before the flight ends: a 0.6 s flight gives a delay of 0.45 s.
  SoundSFX::PlayCapDelay(this, t - 0.15f, SFXIndex::PocketballReachedTarget);
  // A null item is passed on too, so the goal does not depend on the pool being there.
  claim.Throw(item, 0.1f, std::string("GamePlaying"));
  co_await engine::WaitSeconds{t};
  if (effects) {
    if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::PocketCollectFinish)) {
      e->SetPosition(target);
      e->SetLocalScale({1, 1, 1});
      PoolExtension::PoolGameEffect().Despawn(e, 0.8);
    }
  }
}
