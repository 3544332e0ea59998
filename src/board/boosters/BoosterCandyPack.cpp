/*
 * Plays the candy pack's use on the cell picked in Booster::Run: the pack falls, the cell is hit,
 * and a pooled mix piece placed there runs its discs. The routine suspends twice, for the fall and
 * for the discs, and only then charges the use, drops the effect and ends the turn. An obstacle's
 * chip or a bring-down object is taken out of the slot for the discs and put back afterwards if
 * there is room.
 */
#include "board/boosters/BoosterCandyPack.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "board/pieces/RainbowRainbowMixEffect.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/boosters/BoosterResources.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "foundation/PoolExtension.h"

// The kind must be set before the base call, which picks the icon and the count by it.
void BoosterCandyPack::ForceStart() {
  boosterType = BoosterType::CandyPack;
  BoosterResources::Register();
  Booster::ForceStart();
}

engine::Routine BoosterCandyPack::Apply(Slot* cell) {
  ShowSelected(false);
  onSelect = false;
  const int x = cell->x;
  const int y = cell->y;
  candyPackEffect = engine::Templates::Instantiate(kEffectName);
  if (candyPackEffect != nullptr) candyPackEffect->SetPosition(cell->gameObject()->Position() + engine::Vec3{0, kEffectRise, 0});
  SoundSFX::Play(SFXIndex::GameItemUseCandyBomb);
  // The camera's shake draws on the cosmetic random source only.
  if (engine::Camera* camera = engine::Camera::Main())
    engine::Tweens::ShakePosition(camera->gameObject(), kShakeTime, {kShakeStrength, kShakeStrength, 0}, kShakes, 90)
        .SetDelay(kShakeDelay);
  // Waits 0.16 + 2.14 = 2.3 s in all. The shake starts at 0.16 s and lasts 0.3 s, so it is over
  // well before the hit.
  co_await engine::WaitSeconds{kShakeDelay + kFallTime};
  BoardManager* board = BoardManager::main;
  // Looked up again by coordinates, because the board may have changed during the fall. With no
  // slot left, the use ends without a charge.
  Slot* at = board != nullptr ? board->GetSlot(x, y) : nullptr;
  if (at == nullptr) {
    DropEffect();
    FinishEffect();
    co_return;
  }
  // An obstacle takes the hit and keeps its chip; a bring-down object is kept.
  Chip* setAside = nullptr;
  if (at->GetBlock() != nullptr) {
    board->BlockCrush(x, y, false, -1, -1);
    setAside = at->GetChip();
  } else if (Chip* chip = at->GetChip()) {
    if (chip->chipType == ChipType::BringDown)
      setAside = chip;
    else
      chip->DestroyChip(-1, Side::Null, false);
  }
  if (setAside != nullptr) at->SetChip(nullptr);
  const engine::Vec3 centre = at->gameObject()->Position();
  engine::GameObject* go = PoolExtension::IsEnablePoolGameBlocks()
                               ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixEffect)
                               : nullptr;
  // With the pool switched off or no mix piece available, the discs are skipped and the use
  // completes with the hit alone.
  if (auto* mix = go != nullptr ? go->GetComponent<RainbowRainbowMixEffect>() : nullptr) {
    at->SetChip(mix);
    go->SetPosition(centre);
    engine::RoutineHandle discs = mix->StartRoutine(mix->BoosterKingCandyEffect());
    // Holds the charge and the end of the turn back until the discs' routine has finished.
    co_await discs;
  }
  if (setAside != nullptr && at->GetChip() == nullptr) {
    at->SetChip(setAside);
    setAside->gameObject()->SetPosition(centre);
  }
  CompleteUseBooster();
  DropEffect();
  FinishEffect();
}

// The pointer is cleared at once while the object lingers, so a second call does nothing.
void BoosterCandyPack::DropEffect() {
  if (candyPackEffect != nullptr) engine::GameObject::Destroy(candyPackEffect, kEffectLinger);
  candyPackEffect = nullptr;
}
