/*
 * Plays the area bomb: DestroyChipFunction notes the bomb's cell, takes the bomb off it, shows the
 * blast and sends the cells of kDiamond one after another through SlotCrush. isPaintJelly carries
 * the jelly state from one crush to the next, so the order of the table matters: a cell further
 * out must directly follow the inner cell of its arm.
 */
#include "board/pieces/SimpleBomb.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

// A cell relative to the bomb.
struct Offset {
  int dx, dy;
  bool firstOfArm;  // the arm's jelly starts again from the bomb's cell
};

// The 13 cells with |dx| + |dy| <= 2, in crush order.
constexpr std::array<Offset, 13> kDiamond{{{0, 0, true},
                                           {1, 0, true},
                                           {2, 0, false},
                                           {-1, 0, true},
                                           {-2, 0, false},
                                           {0, 1, true},
                                           {0, 2, false},
                                           {0, -1, true},
                                           {0, -2, false},
                                           {1, 1, true},
                                           {1, -1, true},
                                           {-1, 1, true},
                                           {-1, -1, true}}};

}  // namespace

void SimpleBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::SimpleBomb;
  aniType = AnimationController::IdleAnimationType::SimpleBomb;
}

void SimpleBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  engine::GameObject* effect =
      PoolExtension::IsEnablePoolGameBlocks() ? SpawnStringBlock::GetSpawnBlockObjectBombMake(id) : nullptr;
  RevealWith(effect, 0, 0.5);
}

void SimpleBomb::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  PlayAllParticles();
}

// (2, 0) gives Right and (0, -1) gives Bottom, while (1, 1) is drawn between Right and Top. The
// centre (0, 0) gives Null but still takes a number from the gameplay random stream, so changing
// these calls shifts later draws.
Side SimpleBomb::FindRollingDirection(int x, int y) {
  const Side horizontal = x >= 1 ? Side::Right : (x < 0 ? Side::Left : Side::Null);
  const Side vertical = y >= 1 ? Side::Top : (y < 0 ? Side::Bottom : Side::Null);
  const int ax = std::abs(x), ay = std::abs(y);
  if (ax > ay) return horizontal;
  if (ay > ax) return vertical;
  return engine::Random::Gameplay().Range(0, 2) == 0 ? horizontal : vertical;
}

// A painted cell switches the jelly on before its own crush, and it stays on for the rest of the
// arm. If the bomb's cell is unpainted and (1, 0) is painted, (1, 0) and (2, 0) both get jelly,
// and (-1, 0) starts without it.
void SimpleBomb::SlotCrush(int x, int y, int offsetX, int offsetY) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  if (Slot* cell = board->GetSlot(x, y); cell != nullptr && cell->IsPaintedJelly) isPaintJelly = true;
  // Arms that reach over the board's edge end here without a crush.
  if (x < 0 || x >= BoardWidth() || y < 0 || y >= BoardHeight()) return;
  board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, FindRollingDirection(offsetX, offsetY),
                   isPaintJelly, -1);
}

engine::Routine SimpleBomb::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  MatchingHold hold(this);
  Slot* cell = ParentCell();
  if (cell == nullptr) co_return;
  // Copied now, because the bomb leaves its cell before the crushes that need the position.
  const int sx = cell->x, sy = cell->y;
  isPaintJelly = isPaintJellyRoot = cell->IsPaintedJelly;
  // A bomb in a candy mix skips both ParentRemove calls of this routine.
  if (!isCandyMix) ParentRemove();
  co_await engine::NextFrame{};

  SoundSFX::PlayCap(SFXIndex::SimpleBombRemove);
  Utils::DisableAllSpriteRenderer(gameObject());
  // A bomb without a colour id shows no blast, but its crushes still run.
  if (id != -1 && PoolExtension::IsEnablePoolGameEffect()) {
    PlayEffectHere(SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(id), 1.0);
    if (isCandyMix) PlayEffectHere(SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(id), 1.0);
  }
  if (!isCandyMix) ParentRemove();
  SetIsMatching(false);
  for (const Offset& o : kDiamond) {
    if (o.firstOfArm) isPaintJelly = isPaintJellyRoot;
    SlotCrush(sx + o.dx, sy + o.dy, o.dx, o.dy);
  }
  // One more crush of the bomb's own cell, this time with another score type and without id,
  // direction or jelly.
  if (BoardManager* board = BoardManager::main)
    board->SlotCrush(sx, sy, false, ScoreType::CrushItem5x1, false, 0, -1, Side::Null, false, -1);
  // Back to the pool after its crushes, so that a chain which makes another
  // area bomb never takes this one while its crushes are still running.
  // The final wait then ends with the pool's deactivation.
  ReturnToPool();
  co_await engine::WaitSeconds{0.8};
}
