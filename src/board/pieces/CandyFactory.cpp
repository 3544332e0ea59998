/*
 * Counts hits on the bottle down to zero, then runs a spray that recolours random chips. SpreadJam
 * waits for the game's permission, gathers the cells, and starts one ThrowJamDrop for each chosen
 * cell; DropFlight moves the drop and calls back at the landing, where the old chip is swapped for
 * a new one. The countdown is reset only after the drops, so hits during a spray do not start
 * another.
 */
#include "board/pieces/CandyFactory.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "engine/Time.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

// One factory counted as spraying for as long as its spray runs, even when
// the factory goes with its board amid the drops.
class SprayCount {
 public:
  SprayCount() {
    if (GameMain* g = game_.Get()) g->SpewingCandyFactoryCount += 1;
  }
  ~SprayCount() { Release(); }
  // A copy would take its own share off the count a second time.
  SprayCount(const SprayCount&) = delete;
  SprayCount& operator=(const SprayCount&) = delete;
  // Runs once by call and again from the destructor; held_ makes the second a no-op. The weak
  // reference ties the subtraction to the same game that was counted up.
  void Release() {
    if (GameMain* g = game_.Get(); g != nullptr && held_) g->SpewingCandyFactoryCount -= 1;
    held_ = false;
  }

 private:
  engine::WeakRef<GameMain> game_{GameMain::main};
  bool held_ = true;
};

}  // namespace

void CandyFactory::Initialize() {
  HoldCell();
  // Hits may come before its first frame.
  if (animator == nullptr) animator = gameObject()->GetComponent<engine::Animator>();
  needCreateCandyCount = CreateCount;
  // Hits in the same event count as the set-up are ignored.
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
}

void CandyFactory::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  // One fill per event count: three hits while eventCount is 7 fill the bottle once, and the next
  // fill needs another value.
  if (game == nullptr || eventCountBorn == game->eventCount) return;
  eventCountBorn = game->eventCount;
  CrushedByNearSlot();
}

void CandyFactory::CrushedByNearSlot() {
  GameMain* game = GameMain::main;
  if (game == nullptr || game->isGameResult) return;
  // From 3 the hits give 2, 1, 0, and the third starts the spray. Later hits go below zero and are
  // dropped until SpreadJam resets the count.
  needCreateCandyCount -= 1;
  if (needCreateCandyCount < 0) return;
  if (animator != nullptr) animator->SetTrigger("InputJam");
  SoundSFX::Play(SFXIndex::JamFilling);
  if (needCreateCandyCount == 0) StartRoutine(SpreadJam(false, false));
}

void CandyFactory::SpewCandyByBooster(int boosterType) {
  if (boosterType == 0)
    StartRoutine(SpreadJam(true, true));
  else if (boosterType == 1)
    StartRoutine(SpreadJam(true, false));
}

engine::Routine CandyFactory::SpreadJam(bool isExplode, bool beInterval) {
  int multiply = 1;
  if (isExplode) {
    // A booster's spray empties the countdown too, so hits that come while it is pending fall
    // below zero and start nothing.
    needCreateCandyCount = 0;
    multiply = 2;
  }
  completeBombCandyFactory = false;
  if (animator != nullptr) {
    // A fill trigger still waiting is cleared, so it cannot play after the burst has begun.
    animator->ResetTrigger("InputJam");
    animator->SetTrigger("ExplodeJam");
  }
  // Only the turn loop's burst lets a full bottle spray.
  co_await engine::WaitUntil{[] { return GameMain::main != nullptr && GameMain::main->canBombCandyFactory; }};
  co_await Utils::WaitFor([] { return GameMain::main != nullptr && GameMain::main->CanIWait(); }, 0.1);
  co_await Utils::WaitFor([] { return GameMain::main != nullptr && GameMain::main->CanISpewCandyFactory(); }, 0.1);
  // Read only after the waits, as game and board may have changed meanwhile.
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  if (game == nullptr || board == nullptr) co_return;

  if (animator != nullptr) animator->SetTrigger("EndWating");
  // Counting starts past the waits, so a spray that is merely pending is not included.
  SprayCount spraying;
  std::vector<engine::WeakRef<Slot>> eligible;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      Slot* cell = board->GetSlot(x, y);
      // Cells with a block or marked isSafeObs are left out, and so are chips that already have
      // the bottle's colour.
      if (cell == nullptr || cell->GetBlock() != nullptr || cell->isSafeObs) continue;
      const Chip* chip = cell->GetChip();
      if (chip != nullptr && chip->id != SpewCandyID) eligible.emplace_back(cell);
    }
  co_await engine::WaitSeconds{engine::Random::Gameplay().Range(0.01f, 0.1f)};

  Utils::Shuffle(&eligible);
  // The shuffle makes the first entries a random pick. With SpewCandyCount 3 and multiply 2, six
  // are wanted; four eligible cells give four.
  const size_t count = std::min(eligible.size(), static_cast<size_t>(SpewCandyCount * multiply));
  engine::RoutineHandle last;
  for (size_t i = 0; i < count; ++i) {
    last = StartRoutine(ThrowJamDrop(eligible[i]));
    // No pause follows the last drop: six drops take five pauses, 0.5 seconds in total.
    if (beInterval && i + 1 < count) co_await engine::WaitSeconds{0.1};
  }
  co_await last;
  spraying.Release();
  // From here hits fill the bottle again.
  needCreateCandyCount = CreateCount;
  co_await Utils::WaitFor([] { return GameMain::main != nullptr && GameMain::main->CanIWait(); }, 0.1);
  completeBombCandyFactory = true;
  // Chips have changed colour, so a best move found earlier may no longer hold.
  if (GameMain::main != nullptr) GameMain::main->SetBestMovesNull();
}

engine::Routine CandyFactory::ThrowJamDrop(engine::WeakRef<Slot> targetSlot) {
  Slot* cell = targetSlot.Get();
  // The chip may have left since the cell was picked; such a cell gets no drop.
  if (cell == nullptr || cell->GetChip() == nullptr) co_return;
  engine::GameObject* drop =
      PoolExtension::IsEnablePoolGameEffect() ? SpawnStringEffect::GetSpawnEffectObjectJamShoot(SpewCandyID) : nullptr;
  // Remembered so that OnDestroy can return drops still in the air.
  if (drop != nullptr) listObjDropEffect.emplace_back(drop);
  SoundSFX::Play(SFXIndex::JamThrowing);
  // The landing callback holds a copy of the colour and a weak cell, not the factory, so it does
  // not depend on the bottle still existing.
  const int colour = SpewCandyID;
  co_await DropFlight(gameObject(), drop, cell->gameObject()->Position(), [targetSlot, colour] {
    Slot* at = targetSlot.Get();
    BoardManager* board = BoardManager::main;
    if (at == nullptr || board == nullptr) return;
    const engine::Vec3 position = at->gameObject()->Position();
    if (PoolExtension::IsEnablePoolGameEffect())
      if (engine::GameObject* spread = SpawnStringEffect::GetSpawnEffectObjectJamSpread(colour)) {
        spread->SetPosition(position);
        PoolExtension::PoolGameEffect().Despawn(spread, 1.9);
      }
    SoundSFX::Play(SFXIndex::JamDrop);
    if (Chip* former = at->GetChip(); former != nullptr && former->gameObject()->ActiveInHierarchy())
      if (engine::SpawnPool* blocks = PoolExtension::FindPoolGameBlocks();
          blocks != nullptr && blocks->IsSpawned(former->gameObject())) {
        // The cell lets it go first, so nothing stays linked to a pooled chip.
        former->ParentRemove();
        blocks->Despawn(former->gameObject());
      }
    if (Chip* chip = board->GetNewSimpleChip(at->x, at->y, position, colour)) chip->gameObject()->SetPosition(position);
  });
}

engine::Routine CandyFactory::DropFlight(engine::WeakRef<engine::GameObject> thrower, engine::GameObject* drop,
                                         engine::Vec3 target, std::function<void()> onArrival) {
  engine::WeakRef<engine::GameObject> flying(drop);
  const engine::GameObject* from = thrower.Get();
  const engine::Vec3 start = (from != nullptr ? from->Position() : target) + engine::Vec3{0, 30, -1};
  const double begun = engine::Time::TimeSinceStart();
  for (;;) {
    // Seconds flown double as the curve parameter, which works because kDropFlightTime is 1.0;
    // another duration would need e divided by it.
    const double e = engine::Time::TimeSinceStart() - begun;
    if (e >= kDropFlightTime - engine::Time::kEpsilon) break;
    if (engine::GameObject* d = flying.Get()) {
      const engine::GameObject* t = thrower.Get();
      const engine::Vec3 at = t != nullptr ? t->Position() : start;
      // Midway across and 300 above the higher end: a thrower at (0, 0) and a target at (200,
      // -100) give (100, 300).
      const engine::Vec3 control{(at.x + target.x) / 2, std::max(at.y, target.y) + 300, 0};
      d->SetPosition(Utils::Bezier(static_cast<float>(e), start, control, target));
    }
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* d = flying.Get(); d != nullptr && PoolExtension::IsEnablePoolGameEffect())
    PoolExtension::PoolGameEffect().Despawn(d, 0.5);
  if (onArrival) onArrival();
}

void CandyFactory::OnDestroy() {
  if (PoolExtension::IsEnablePoolGameEffect()) {
    engine::SpawnPool& pool = PoolExtension::PoolGameEffect();
    // Landed drops stay in the list, so each entry is checked for being alive and still spawned.
    for (auto& drop : listObjDropEffect)
      if (engine::GameObject* d = drop.Get(); d != nullptr && pool.IsSpawned(d)) pool.Despawn(d);
  }
  listObjDropEffect.clear();
}
