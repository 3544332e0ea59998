#include "board/pieces/RescueFriend.h"

#include "board/BoardLockHold.h"
#include "board/BoardManager.h"
#include "board/CollectClaim.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

void RescueFriend::Initialize() {
  HoldCell();
  if (Slot* cell = slot.Get()) cell->RockCandyRemove();
  aniType = AnimationController::IdleAnimationType::GingermanUnderTile;
}

void RescueFriend::Rescue() {
  if (destroying) return;
  destroying = true;
  BoardManager::RoadChanged();
  StartRoutine(RescueRoutine());
}

engine::Routine RescueFriend::RescueRoutine() {
  // The board is busy until the friend has left it: no move is taken meanwhile.
  AnimateHold busy(GameMain::main);
  // Claimed now, counted when the friend lands, or on the spot when it has
  // nothing to fly with or is cut short.
  CollectClaim claim(CollectBlockType::RescueFriend);
  Utils::DisableAllSpriteRenderer(gameObject());
  const engine::Vec3 at = gameObject()->Position();
  engine::WeakRef<engine::GameObject> item;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (engine::GameObject* crush = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCrush)) {
      crush->SetPosition(at);
      PoolExtension::PoolGameEffect().Despawn(crush, 1.0);
    }
    if (engine::GameObject* collect =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCollect)) {
      collect->SetPosition(at);
      item = collect;
    }
  }
  SoundSFX::Play(SFXIndex::RescueBlockRemove);
  co_await engine::WaitSeconds{1.0};
  claim.Throw(item.Get(), 0.1f, std::nullopt);
  Removal(0);
}
