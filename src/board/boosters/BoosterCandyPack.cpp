#include "board/boosters/BoosterCandyPack.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "board/pieces/RainbowRainbowMixEffect.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/GameObject.h"
#include "foundation/PoolExtension.h"

engine::Routine BoosterCandyPack::Apply(Slot* cell) {
  ShowSelected(false);
  onSelect = false;
  const int x = cell->x;
  const int y = cell->y;
  co_await engine::WaitSeconds{kShakeDelay + kFallTime};
  BoardManager* board = BoardManager::main;
  Slot* at = board != nullptr ? board->GetSlot(x, y) : nullptr;
  if (at == nullptr) {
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
  if (auto* mix = go != nullptr ? go->GetComponent<RainbowRainbowMixEffect>() : nullptr) {
    at->SetChip(mix);
    go->SetPosition(centre);
    engine::RoutineHandle discs = mix->StartRoutine(mix->BoosterKingCandyEffect());
    co_await discs;
  }
  if (setAside != nullptr && at->GetChip() == nullptr) {
    at->SetChip(setAside);
    setAside->gameObject()->SetPosition(centre);
  }
  CompleteUseBooster();
  FinishEffect();
}
