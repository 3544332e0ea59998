/*
 * Runs an obstacle that counts turns and, when the count is full, locks one randomly drawn chip
 * behind a chocolate jail. ShotChocolate drives it: it uses up a stun, ends the stun's look,
 * counts, and awaits DoShotChocolate. Hits lead to Stun, the hammer to Die. Both set their flag at
 * once but leave the pictures alone while a shot runs, and a finished shot starts Die again if the
 * bag was crushed meanwhile. The bag's own sprites are hidden whenever an effect stands in for it.
 */
#include "board/pieces/PastryBag.h"

#include <algorithm>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/MapBoardData.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

// A cell the bag may jail: a chip and no obstacle, no slime or jail in the
// board's block grid, no rail, tunnel or refill source.
bool CanJail(const BoardManager& board, const Slot& cell) {
  const MapBoardData* data = board.boardData;
  if (cell.GetBlock() != nullptr || cell.GetChip() == nullptr || data == nullptr) return false;
  const int x = cell.x, y = cell.y;
  // The bounds test has to come before the grid lookups below, which index by the same x and y.
  if (!BoardGrid<int>::Contains(x, y)) return false;
  const IBlockType kind = data->blocks.At(x, y);
  if (kind == IBlockType::ChocolateJail || kind == IBlockType::GreenSlime || kind == IBlockType::GreenSlimeChild)
    return false;
  if (data->rail.At(x, y) || data->tunnel.At(x, y) != 0) return false;
  const BoardPosition key(x, y);
  return !data->dicGeneratorDropBlock.contains(key) && !data->dicGeneratorSpecialDropBlock.contains(key);
}

}  // namespace

void PastryBag::SetUpOnBoard(BlockInterface& bag, int turns, int chocolates) {
  // Blocks of another class are left untouched.
  if (auto* b = dynamic_cast<PastryBag*>(&bag)) {
    b->makeTurnCount = turns;
    b->makeChocolateCount = chocolates;
  }
}

void PastryBag::Initialize() {
  // The offset is added to the current position, so a second call would shift the bag again.
  gameObject()->SetPosition(gameObject()->Position() + PosOffset);
  HoldCell();
  aniType = AnimationController::IdleAnimationType::PastryBag;
}

void PastryBag::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
}

void PastryBag::BlockCrush(int, int) {
  Crush();
  // The hammer's own strike kills the bag instead (CrushByBooster).
  if (BoosterMagicHammer::isMagicHammerUsing || isStunned || isCrushed) return;
  StartRoutine(Stun());
}

void PastryBag::CrushByBooster(int boosterType) {
  // Only booster type 0 kills the bag; isCrushed keeps a second strike from starting the death
  // twice.
  if (boosterType == 0 && !isCrushed) StartRoutine(Die());
}

// Callers pass the effect's play time in seconds as `back`. The stun loop and the crushed look
// pass 0 and keep the returned object instead; on nullptr they fall back to the bag's own sprites.
engine::GameObject* PastryBag::SpawnEffect(SpawnStringEffectType kind, double back) {
  engine::GameObject* effect = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (effect == nullptr) return nullptr;
  effect->SetPosition(gameObject()->Position() + effectPosOffset);
  SpawnStringEffect::Despawn(effect, back);
  return effect;
}

void PastryBag::Tint(bool stunned) {
  const engine::Color colour = stunned ? engine::Color{0.6f, 0.6f, 0.75f, 1} : engine::Color{1, 1, 1, 1};
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetColor(colour);
}

engine::Routine PastryBag::Stun() {
  isStunned = true;
  // The flag and the look end at different times: one ShotChocolate call clears isStunned, the
  // next ends the look. A hit in between renews the flag while the look simply goes on.
  if (IsShooting() || stunShowing_) co_return;
  stunShowing_ = true;
  Utils::DisableAllSpriteRenderer(gameObject());
  SpawnEffect(SpawnStringEffectType::PastryBagStunStart, 0.583);
  SoundSFX::PlayCap(SFXIndex::PastryBagStun);
  co_await engine::WaitSeconds{0.583};
  mObjCrushedEffect = SpawnEffect(SpawnStringEffectType::PastryBagStunLoop, 0);
  if (mObjCrushedEffect.Get() == nullptr) {
    // No loop effect to stand in for the bag: it stays in sight, dimmed.
    Utils::EnableAllSpriteRenderer(gameObject());
    Tint(true);
  }
}

engine::Routine PastryBag::EndStun() {
  stunShowing_ = false;
  SpawnStringEffect::Despawn(mObjCrushedEffect.Get());
  mObjCrushedEffect = nullptr;
  SpawnEffect(SpawnStringEffectType::PastryBagStunEnd, 0.15);
  co_await engine::WaitSeconds{0.15};
  // Undoes the dimming used when there was no loop effect.
  Tint(false);
  Utils::EnableAllSpriteRenderer(gameObject());
}

engine::Routine PastryBag::ShotChocolate() {
  if (isCrushed) co_return;
  // A stun costs the bag this whole call: the turn is not counted and the stunned look stays until
  // the next one.
  if (isStunned) {
    isStunned = false;
    co_return;
  }
  if (stunShowing_) co_await EndStun();
  const int32_t counted = currentTurnCount;
  currentTurnCount = counted + 1;
  // The test uses the count before the increment. With makeTurnCount 2 and a count of 0, two calls
  // only count and the third shoots.
  if (counted < makeTurnCount) co_return;
  currentTurnCount = 0;
  shotRoutine = StartRoutine(DoShotChocolate());
  co_await shotRoutine;
  shotRoutine = {};
}

engine::Routine PastryBag::DoShotChocolate() {
  BoardManager* board = BoardManager::main;
  GameMain* game = GameMain::main;
  if (board == nullptr || game == nullptr || ContentAssistant::main == nullptr) co_return;
  // Cells in key order, so the draw below is the same for the same seed.
  std::vector<Slot*> targets;
  for (const auto& [key, ref] : board->slots)
    if (Slot* cell = ref.Get(); cell != nullptr && CanJail(*board, *cell)) targets.push_back(cell);
  // Without a cell to jail the shot ends here, before play is locked; the count is already back at
  // 0, so a full count must pass again.
  if (targets.empty()) co_return;
  Utils::Shuffle(&targets);
  Slot* cell = targets.front();
  // The waits below span many frames, so the cell, chip and jail are held weakly and looked up
  // again after each wait.
  engine::WeakRef<Slot> target(cell);
  engine::WeakRef<Chip> chip(cell->GetChip());

  // The jail stands at once, out of sight until the chocolate lands.
  engine::GameObject* item = ContentAssistant::main->GetItem("ChocolateJail", cell->gameObject()->Position());
  BlockInterface* jail = item != nullptr ? item->GetComponent<BlockInterface>() : nullptr;
  engine::WeakRef<engine::GameObject> jailObject(item);
  if (jail != nullptr) {
    item->SetName("ChocolateJail_" + std::to_string(cell->x) + "x" + std::to_string(cell->y));
    item->SetParent(cell->gameObject());
    cell->SetBlock(jail);
    jail->slot = cell;
    jail->Initialize();
    Utils::DisableAllSpriteRenderer(item);
  } else if (item != nullptr) {
    engine::GameObject::Destroy(item);
  }

  // Play and drops stay locked for the four waits, 0.567 + 1.08 + 0.02 + 1.083 = 2.75 seconds. An
  // early exit added between here and the release would leave the board locked.
  game->isPlaying = false;
  game->isLockDrop = true;
  Utils::DisableAllSpriteRenderer(gameObject());
  SpawnEffect(SpawnStringEffectType::PastryBagAction, 1.667);
  SoundSFX::PlayCapDelay(this, 0.416f, SFXIndex::PastryBagAction);
  co_await engine::WaitSeconds{0.567};
  // Not awaited: the drop flies while this routine goes on with its own timing.
  if (Slot* at = target.Get()) StartRoutine(ThrowChocolateDrop(at->gameObject()->Position()));
  co_await engine::WaitSeconds{1.08};
  Utils::EnableAllSpriteRenderer(gameObject());
  co_await engine::WaitSeconds{0.02};
  if (engine::GameObject* make = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChocolateJailMake)) {
    // The effect goes to the chip if it still exists, else to the cell, else to the bag itself.
    const engine::Vec3 at = chip.Get() != nullptr ? chip->gameObject()->Position()
                            : target.Get() != nullptr ? target->gameObject()->Position()
                                                      : gameObject()->Position();
    make->SetPosition(at + engine::Vec3{0, -34, -1});
    SpawnStringEffect::Despawn(make, 1.083);
  }
  SoundSFX::PlayCapDelay(this, 0.333f, SFXIndex::PastryBagChocolateJailCreate);
  co_await engine::WaitSeconds{1.083};
  Utils::EnableAllSpriteRenderer(jailObject.Get());
  if (GameMain* g = GameMain::main) {
    g->isPlaying = true;
    g->isLockDrop = false;
  }
  SlotGravity::Reshading();
  if (isCrushed) {
    // Cleared before Die starts, since ShotChocolate clears it only after this routine returns and
    // Die gives up while a shot is running.
    shotRoutine = {};
    StartRoutine(Die());
  }
}

engine::Routine PastryBag::ThrowChocolateDrop(engine::Vec3 targetPos) {
  engine::GameObject* drop = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ThrowingChocolateDrop);
  if (drop == nullptr) co_return;
  engine::WeakRef<engine::GameObject> flying(drop);
  const engine::Vec3 start = gameObject()->Position() + engine::Vec3{0, 30, -1};
  drop->SetPosition(start);
  const int64_t born = engine::Time::FrameCount();
  double e = 0;
  while (e < 1.0) {
    const engine::Vec3 from = gameObject()->Position();
    // The control point lies midway in x and 300 above the higher end: from (0, 100) to (140, 40)
    // it is (70, 400), so the drop flies in an arc.
    const engine::Vec3 control{(from.x + targetPos.x) / 2, std::max(from.y, targetPos.y) + 300, 0};
    if (engine::GameObject* d = flying.Get()) d->SetPosition(Utils::Bezier(static_cast<float>(e), start, control, targetPos));
    co_await engine::NextFrame{};
    // Progress comes from the frames passed since the start times the tick step, not from a
    // running sum, so no rounding error builds up.
    e = static_cast<double>(engine::Time::FrameCount() - born) * engine::Time::TickStep();
  }
  SpawnStringEffect::Despawn(flying.Get(), 0.5);
}

engine::Routine PastryBag::Die() {
  // Set before the shooting check, because the running shot reads it at its end to know that the
  // bag must die.
  isCrushed = true;
  if (IsShooting()) co_return;  // the shot ends first and starts this again
  if (stunShowing_) co_await EndStun();
  Utils::DisableAllSpriteRenderer(gameObject());
  SpawnEffect(SpawnStringEffectType::PastryBagDamaged, 0.833);
  co_await engine::WaitSeconds{0.833};
  objCrushedEffect = SpawnEffect(SpawnStringEffectType::PastryBagCrushed, 0);
  if (objCrushedEffect.Get() == nullptr) {
    // Without the dead-bag effect the bag itself stays, greyed.
    Utils::EnableAllSpriteRenderer(gameObject());
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetColor({0.45f, 0.45f, 0.45f, 1});
  }
}
