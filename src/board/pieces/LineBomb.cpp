/*
 * Sweeps a row or a column outwards from the bomb, the subclass choosing which through Vertical().
 * DestroyChipFunction notes the cell's place and jelly, shows the crush effect, leaves the cell,
 * crushes one cell on each side per step, and crushes its own cell last before going back to the
 * pool. The board is fetched again after each wait, and the sweep stops if it has gone.
 */
#include "board/pieces/LineBomb.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

void LineBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  engine::GameObject* effect = nullptr;
  if (PoolExtension::IsEnablePoolGameBlocks())
    effect = Vertical() ? SpawnStringBlock::GetSpawnBlockObjectVBombMake(id)
                        : SpawnStringBlock::GetSpawnBlockObjectHBombMake(id);
  Utils::EnableAllSpriteRenderer(effect);
  RevealWith(effect, GameMain::BlockDropDelayTime, 0.3);
}

void LineBomb::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  PlayAllParticles();
}

engine::Routine LineBomb::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  MatchingHold hold(this);
  Slot* cell = ParentCell();
  BoardManager* board = BoardManager::main;
  if (cell == nullptr || board == nullptr) co_return;
  // Copied now, because the bomb leaves its cell before the sweep that still needs these values.
  const int sx = cell->x, sy = cell->y;
  const bool rootJelly = cell->IsPaintedJelly;
  SoundSFX::PlayCap(SFXIndex::BoosterRocket);
  Utils::DisableAllSpriteRenderer(gameObject());
  if (id != -1) {
    if (PoolExtension::IsEnablePoolGameEffect())
      PlayEffectHere(Vertical() ? SpawnStringEffect::GetSpawnEffectObjectVBombCrush(id)
                                : SpawnStringEffect::GetSpawnEffectObjectHBombCrush(id),
                     1.2);
    co_await engine::WaitSeconds{0.2};
  }
  ParentRemove();
  // Each side's jelly: from the bomb's cell, or from the first painted cell on.
  bool jellyBack = rootJelly, jellyAhead = rootJelly;
  const bool vertical = Vertical();
  const int length = vertical ? BoardHeight() : BoardWidth();
  const int along = vertical ? sy : sx;
  // A row runs left then right; a column up then down.
  const int firstStep = vertical ? 1 : -1;
  const Side firstSide = vertical ? Side::Top : Side::Left;
  const Side secondSide = vertical ? Side::Bottom : Side::Right;
  for (int i = 1; i < length; ++i) {
    for (int k = 0; k < 2; ++k) {
      const int at = along + (k == 0 ? firstStep : -firstStep) * i;
      const int x = vertical ? sx : at, y = vertical ? at : sy;
      bool& jelly = k == 0 ? jellyBack : jellyAhead;
      board = BoardManager::main;
      if (board == nullptr) co_return;
      if (Slot* near = board->GetSlot(x, y); near != nullptr && near->IsPaintedJelly) jelly = true;
      if (at >= 0 && at < length)
        board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, k == 0 ? firstSide : secondSide,
                         jelly, -1);
    }
    // Waited on each step, even with both sides off the board, so a line of 9 takes 8 x 0.04 =
    // 0.32 s wherever the bomb stood.
    co_await engine::WaitSeconds{0.04};
  }
  SetIsMatching(false);
  board = BoardManager::main;
  if (board != nullptr) board->SlotCrush(sx, sy, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1);
  ReturnToPool();
}
