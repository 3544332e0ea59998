/*
 * Sets the small candy's kind and idle style, and passes its creation, idle and crush on to the
 * shared chip helpers.
 */
#include "board/pieces/CandyChip.h"

#include "board/GameMain.h"
#include "board/pieces/SpawnStringBlock.h"
#include "foundation/PoolExtension.h"

void CandyChip::Awake() {
  Chip::Awake();
  chipType = ChipType::CandyChip;
  aniType = AnimationController::IdleAnimationType::SmallCandy;
}

void CandyChip::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  RevealWith(PoolExtension::IsEnablePoolGameBlocks()
                 ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandyMake)
                 : nullptr,
             GameMain::BlockDropDelayTime, 0.43);
}

void CandyChip::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty> prop) {
  PlayIdleTrigger(prop.get());
}

void CandyChip::CrushCandyChip() {
  // The cell lets go first, so it is not left linked to a pooled chip.
  ParentRemove();
  ReturnToPool();
}
