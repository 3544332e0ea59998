/*
 * Gives the plain candy its crush, and its chameleon kind an idle effect and a change of colour.
 * SetPowerupChameleon turns a chip into a chameleon and hangs the pooled effect on it, DoDynamic
 * starts the colour change, and OnDespawned undoes both the kind and the effect, since chips are
 * pooled and used again. The effects are optional: with the pool off or empty, the crush and the
 * colour change still run.
 */
#include "board/pieces/SimpleChip.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/SpawnColorFamily.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

using engine::GameObject;

void SimpleChip::Awake() {
  Chip::Awake();
  subType = SimpleChipSubType::None;
  chipType = ChipType::SimpleChip;
  haveOCCToken = false;
}

void SimpleChip::OnDespawned() {
  Chip::OnDespawned();
  subType = SimpleChipSubType::None;
  // The effect is moved off the chip and under the pool before it is despawned, so it doesn't stay
  // a child of the despawned chip. The IsSpawned test avoids handing it back twice.
  if (GameObject* idle = ObjChameleonIdle.Get(); idle != nullptr && PoolExtension::IsEnablePoolGameEffect()) {
    engine::SpawnPool& pool = PoolExtension::PoolGameEffect();
    idle->SetParent(pool.gameObject());
    if (pool.IsSpawned(idle)) pool.Despawn(idle);
  }
  ObjChameleonIdle.Reset();
}

void SimpleChip::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  if (increaseMoveCount) Utils::EnableAllSpriteRenderer(gameObject());
}

void SimpleChip::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  if (GameObject* idle = ObjChameleonIdle.Get())
    if (auto* clips = idle->GetComponent<engine::Animator>()) clips->Play(idleAnimationName);
}

// The kind is set before the effect is fetched: with no effect available the chip is still a
// chameleon, just without the idle picture.
void SimpleChip::SetPowerupChameleon() {
  subType = SimpleChipSubType::Chameleon;
  aniType = AnimationController::IdleAnimationType::Chameleon;
  GameObject* idle = PoolExtension::IsEnablePoolGameEffect()
                         ? SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipIdle)
                         : nullptr;
  ObjChameleonIdle = idle;
  if (idle == nullptr) return;
  idle->SetParent(gameObject(), false);
  idle->SetLocalPosition({});
  idle->SetLocalEulerAngles({-20, 0, 0});
  idle->SetLocalScale({35, 35, 35});
  // With no loop registered for chameleons the animator is switched off.
  if (!AnimationController::Instance()->IsRegistedLoopAnimation(AnimationController::IdleAnimationType::Chameleon))
    if (auto* clips = idle->GetComponent<engine::Animator>()) clips->SetEnabled(false);
}

// Plain chips ignore the call.
void SimpleChip::DoDynamic() {
  if (subType == SimpleChipSubType::Chameleon) StartRoutine(ChameleonChangeRandomColor());
}

// The chip's pictures vanish at once, but it keeps its cell for BlockDropDelayTime before
// ParentRemove.
engine::Routine SimpleChip::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  MatchingHold hold(this);
  if (increaseMoveCount && GameMain::main != nullptr) GameMain::main->IncreaseMoveCount(5);
  if (isBouncePlaying) StopBounceEffect();
  Utils::DisableAllSpriteRenderer(gameObject());
  if (engine::SpawnPool* pool = PoolExtension::FindPoolGameEffect()) {
    // Picks the crush effect of the chip's colour, counted from the red one; an id without a
    // member in the family gives no effect.
    if (const auto kind = SpawnColorFamily::Member(SpawnStringEffectType::SimpleChipCrushRed, id)) {
      if (GameObject* effect = SpawnStringEffect::SpawnFrom(*pool, *kind)) {
        effect->SetPosition(gameObject()->Position());
        // The effect is placed in the scene and not under the chip, and has its own second to run,
        // whatever happens to the chip.
        pool->Despawn(effect, 1.0);
      }
    }
  }
  co_await engine::WaitSeconds{GameMain::BlockDropDelayTime};
  canMove = false;
  ParentRemove();
  SetIsMatching(false);
  // Last, because the pool may hand the chip out again from here on.
  ReturnToPool();
}

// The count in GameMain goes up at the start, even if the change is dropped after the wait.
engine::Routine SimpleChip::ChameleonChangeRandomColor() {
  if (GameMain::main != nullptr) GameMain::main->chameleonColorChanged += 1;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (GameObject* effect = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipAction)) {
      effect->SetPosition(gameObject()->Position() + engine::Vec3{0, -22, 0});
      effect->SetEulerAngles({0, 180, 0});
      PoolExtension::PoolGameEffect().Despawn(effect, chameleonChangeDelay);
    }
  }
  SoundSFX::PlayCap(SFXIndex::ChameleonChangeColor);
  // With the default delay of 1.0 the new colour comes after 0.6 seconds, while the effect still
  // has 0.4 seconds to run over the swap.
  co_await engine::WaitSeconds{chameleonChangeDelay - 0.4f};
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) co_return;
  const int colour = board->boardData->GetRandomChipExceptOneColor(id);
  // Looked up after the wait, as the chip may have lost its cell meanwhile; then no colour is
  // applied.
  if (SlotForChip* holder = ParentSlot(); holder != nullptr && holder->slot != nullptr)
    board->AddPowerup(holder->slot->x, holder->slot->y, Powerup::Chameleon, colour);
}
