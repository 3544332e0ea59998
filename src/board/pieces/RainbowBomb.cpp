/*
 * Sets the colour bomb's chip and idle types, and adds a creation effect and idle particles to
 * what Chip does.
 */
#include "board/pieces/RainbowBomb.h"

#include "board/GameMain.h"
#include "board/pieces/SpawnStringBlock.h"
#include "foundation/PoolExtension.h"

void RainbowBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::RainbowBomb;
  aniType = AnimationController::IdleAnimationType::Rainbow;
}

void RainbowBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  // With the pool disabled this passes null, so RevealWith is called either way.
  RevealWith(PoolExtension::IsEnablePoolGameBlocks()
                 ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombMake)
                 : nullptr,
             GameMain::BlockDropDelayTime, 0.55);
}

void RainbowBomb::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty> prop) {
  PlayIdleTrigger(prop.get());
  // A looping idle, or one without a property, plays no particles.
  if (prop != nullptr && !prop->isLoop) PlayAllParticles();
}
