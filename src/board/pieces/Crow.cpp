/*
 * Runs a crow's turn and its exit as routines that wait out their animations. A turn goes from
 * MoveCrow through DoMoveCrow to WalkTo, which picks a chip from Neighbours, locks it, plays the
 * flight and only then swaps the two cells. A counted hit goes from BlockCrush through RemoveCrow
 * to LeaveBoard, which plays the hit, throws the goal item and removes the block. The two paths
 * meet in `destroying`: a hit during a walk makes WalkTo skip its swap.
 */
#include "board/pieces/Crow.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

// The pool a crow's walk, attack and leave objects come from and go back to.
engine::SpawnPool* PlayingPool() { return engine::Pools::Find("GamePlaying"); }

bool Walkable(const Chip& chip) { return !chip.isLockOnCrowMove; }

}  // namespace

void Crow::Awake() {
  BlockInterface::Awake();
  if (ObjHide.Get() == nullptr) ObjHide = gameObject()->FindChild("ObjHide");
}

void Crow::Initialize() {
  HoldCell();
  aniType = AnimationController::IdleAnimationType::Crow;
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
}

void Crow::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  // Initialize stamps the current event count, so a crow set up at count 7 ignores hits at 7 and
  // takes the first at 8. Once `destroying` is set, later hits do nothing.
  if (game == nullptr || destroying || eventCountBorn == game->eventCount) return;
  destroying = true;
  eventCountBorn = game->eventCount;
  StartRoutine(RemoveCrow());
}

void Crow::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty> prop) {
  PlayIdleResponse(std::move(prop));
}

void Crow::MoveCrow() { StartRoutine(DoMoveCrow()); }

engine::Routine Crow::DoMoveCrow() {
  co_await WalkTo({0.9f, SpawnStringGamePlayingType::CrowMove, 0.0833, false});
}

std::vector<std::pair<Side, Slot*>> Crow::Neighbours(bool (*ok)(const Chip&)) const {
  std::vector<std::pair<Side, Slot*>> out;
  BoardManager* board = BoardManager::main;
  const Slot* cell = slot.Get();
  if (board == nullptr || cell == nullptr) return out;
  for (Side side : {Side::Top, Side::Bottom, Side::Right, Side::Left}) {
    Slot* near = board->GetNearSlot(cell->x, cell->y, side);
    if (near == nullptr || near->GetBlock() != nullptr) continue;
    const Chip* chip = near->GetChip();
    if (chip != nullptr && ok(*chip)) out.emplace_back(side, near);
  }
  return out;
}

void Crow::Face(Side side, float scale) {
  // A step up or down keeps the last sideways `dir`. The picture faces left unmirrored: at scale
  // 0.9, Left gives x 0.9 and Right -0.9, and while `dir` is still Null the scale is left alone.
  if (side == Side::Right || side == Side::Left) dir = side;
  engine::GameObject* look = ObjHide.Get();
  if (look == nullptr) return;
  if (dir == Side::Left) look->SetLocalScale({scale, scale, scale});
  if (dir == Side::Right) look->SetLocalScale({-scale, scale, scale});
}

engine::GameObject* Crow::SpawnPlaying(SpawnStringGamePlayingType kind, engine::Vec3 at, double back) {
  const std::string name = SpawnStringGamePlaying::Get(kind);
  engine::SpawnPool* pool = PlayingPool();
  if (name.empty() || pool == nullptr) return nullptr;
  engine::GameObject* object = pool->Spawn(name, at);
  // A positive `back` books the return to the pool after that many seconds; with 0 the object
  // stays out and the caller must see to it.
  if (object != nullptr && back > 0) pool->Despawn(object, back);
  return object;
}

engine::Routine Crow::WalkTo(Walk walk) {
  // The unary plus turns the lambda into a plain function pointer, so both arms of the choice have
  // one type.
  auto candidates = Neighbours(walk.skipTargetedByMagicalCrow
                                   ? +[](const Chip& c) { return Walkable(c) && c.targetAttakMagicCrow.Get() == nullptr; }
                                   : &Walkable);
  if (candidates.empty()) co_return;
  const auto [side, target] =
      candidates[static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(candidates.size())))];
  engine::WeakRef<Slot> to(target);
  Face(side, walk.scale);
  if (engine::GameObject* look = ObjHide.Get()) look->SetActive(false);
  engine::WeakRef<Chip> chip(target->GetChip());
  // Locked before the wait, so another crow's Walkable test passes over this chip while the flight
  // runs.
  chip->isLockOnCrowMove = true;

  const engine::Vec3 home = gameObject()->Position();
  const engine::Vec3 there = target->gameObject()->Position();
  SoundSFX::PlayCap(SFXIndex::CrowMove);
  if (engine::GameObject* flier = SpawnPlaying(walk.moveObject, home, GameMain::CrowMovingTime)) {
    flier->SetLocalScale({dir == Side::Right ? -1.0f : 1.0f, 1, 1});
    // Delay plus travel equals CrowMovingTime: the flier starts 0.0833 s late and travels that
    // much less, so it lands as the wait below ends.
    engine::Tweens::Move(flier, there, GameMain::CrowMovingTime - walk.moveDelay)
        .SetDelay(walk.moveDelay)
        .SetEase(engine::Ease::Linear);
  }
  const engine::Vec3 crowCell = slot.Get() != nullptr ? slot->gameObject()->Position() : home;
  engine::Tweens::Move(chip->gameObject(), crowCell, GameMain::CrowMovingTime).SetEase(engine::Ease::Linear);
  co_await engine::WaitSeconds{GameMain::CrowMovingTime};

  Slot* from = slot.Get();
  Slot* into = to.Get();
  if (from != nullptr && into != nullptr && !destroying) {
    // The target's gravity flag is read before it is overwritten: the cell the crow leaves takes
    // it over, and the cell it enters gets false.
    const bool formerGravity = into->gravity;
    from->SetBlock(nullptr);
    // The chip moves over only if it still sits in the target cell; if it was crushed or moved
    // meanwhile, the crow enters alone.
    if (Chip* c = chip.Get(); c != nullptr && into->GetChip() == c) {
      from->SetChip(c);
      c->gameObject()->SetPosition(from->gameObject()->Position());
    }
    from->gravity = formerGravity;
    into->SetBlock(this);
    slot = into;
    into->gravity = false;
    gameObject()->SetPosition(into->gameObject()->Position());
  }
  if (engine::GameObject* look = ObjHide.Get()) look->SetActive(true);
  // Outside the swap check, so a chip that survives is unlocked even when the swap was skipped.
  if (Chip* c = chip.Get()) c->isLockOnCrowMove = false;
}

engine::Routine Crow::RemoveCrow() {
  co_await LeaveBoard({SpawnStringGamePlayingType::CrowBeAttacked, SpawnStringGamePlayingType::CrowRemove,
                       CollectBlockType::Crow, true});
}

engine::Routine Crow::LeaveBoard(Leave leave) {
  GameMain* game = GameMain::main;
  if (BoardManager* board = BoardManager::main) {
    // Taken off the list before the first wait, so nothing that walks the list during the
    // animation finds this crow.
    auto& crows = board->listCrowBlock;
    crows.erase(std::remove_if(crows.begin(), crows.end(), [this](const auto& c) { return c.Get() == this; }),
                crows.end());
  }
  constexpr double t = GameMain::CrowMovingTime;
  if (leave.hitSound) SoundSFX::PlayCap(SFXIndex::CrowHit);
  if (game != nullptr) game->PrevThrowCollectItem(leave.goal);
  if (engine::GameObject* look = ObjHide.Get()) look->SetActive(false);
  SpawnPlaying(leave.beAttacked, gameObject()->Position(), t);
  co_await engine::WaitSeconds{t};

  engine::GameObject* away = SpawnPlaying(leave.remove, gameObject()->Position(), 0);
  if (away != nullptr) {
    away->SetLocalScale({1, 1, 1});
    for (auto* r : away->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName("GameEffect");
  }
  const bool goalDone = game == nullptr || game->countOfEachTargetCount[static_cast<size_t>(leave.goal)] == 0;
  if (goalDone) {
    // Nothing left to collect: the crow flies off up and to the left.
    if (away != nullptr) {
      for (auto* r : away->GetComponentsInChildren<engine::SpriteRenderer>(true)) engine::Tweens::Fade(r, 0, t);
      engine::Tweens::LocalMove(away, away->LocalPosition() + engine::Vec3{-68, 68, 0}, t);
      // GameMain runs this routine, so it does not hang on the crow, whose Removal follows at
      // once.
      if (game != nullptr) game->StartRoutine(Utils::LookAtTarget(away, t));
    }
    SoundSFX::PlayCap(SFXIndex::CrowFlyShort);
  } else {
    SoundSFX::PlayCap(SFXIndex::CrowFly);
  }
  if (game != nullptr) game->ThrowCollectItem(away, leave.goal, 0.1f, std::string("GamePlaying"));
  Removal(0);
}
