/*
 * Runs the slime body through its hits, its death and its breeding turns, each as a routine that
 * waits out its own effects. They meet through shared flags: Stun clears CanBreeding and raises
 * stunShowing_, the next DoBreeding only puts CanBreeding back, and the one after that ends the
 * stun and breeds into a random cell beside the colony. Once isCrushed is set, further hits,
 * strikes and turns are turned away. The body's sprites go off only when a pooled effect was
 * obtained to stand in for them.
 */
#include "board/pieces/GreenSlimeParent.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "board/pieces/GreenSlimeChild.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

using E = SpawnStringEffectType;

// An effect at `at` that goes back after `seconds`; nullptr when the pool has
// none of the kind (the caller goes on without it, its waits unchanged).
engine::GameObject* ShowEffect(E kind, engine::Vec3 at, double seconds) {
  if (!PoolExtension::IsEnablePoolGameEffect()) return nullptr;
  engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (e == nullptr) return nullptr;
  e->SetPosition(at);
  // Zero seconds sets no return time, and the caller then has to hand the effect back itself.
  if (seconds > 0) PoolExtension::PoolGameEffect().Despawn(e, seconds);
  return e;
}

// A loop effect kept on the body, unscaled and upright.
engine::GameObject* AttachEffect(E kind, engine::GameObject* body) {
  engine::GameObject* e = ShowEffect(kind, body->Position(), 0);
  if (e == nullptr) return nullptr;
  e->SetParent(body);
  // Set after SetParent, since these values are relative to the body the effect now hangs on.
  e->SetLocalScale({1, 1, 1});
  e->SetLocalEulerAngles({0, 0, 0});
  return e;
}

// Hands a kept effect back and clears the reference, so a second call, or one after the effect has
// gone, does nothing.
void ReturnEffect(engine::WeakRef<engine::GameObject>& effect) {
  if (engine::GameObject* e = effect.Get(); e != nullptr && PoolExtension::IsEnablePoolGameEffect())
    PoolExtension::PoolGameEffect().Despawn(e);
  effect.Reset();
}

// Indexed by a side's position in Utils::straightSides, so both tables must keep that array's
// order. The side is the direction of growth, from the source slime to the new cell.
constexpr E kBreedingStart[4] = {E::GreenSlimeBreedingStartT, E::GreenSlimeBreedingStartB,
                                 E::GreenSlimeBreedingStartR, E::GreenSlimeBreedingStartL};
constexpr E kBreedingEnd[4] = {E::GreenSlimeBreedingEndT, E::GreenSlimeBreedingEndB, E::GreenSlimeBreedingEndR,
                               E::GreenSlimeBreedingEndL};

// Play and drops held off while a child is bred; let go when the breeding
// ends, or when it is cut short with its body (a board taken down).
class BreedingLock {
 public:
  BreedingLock() {
    if (GameMain* g = game_.Get()) {
      g->isPlaying = false;
      g->isLockDrop = true;
    }
  }
  ~BreedingLock() { Release(); }
  BreedingLock(const BreedingLock&) = delete;
  BreedingLock& operator=(const BreedingLock&) = delete;
  void Release() {
    // held_ lets the flags be restored only once: the destructor running after an early Release
    // must not write them again over a later change.
    if (GameMain* g = game_.Get(); g != nullptr && held_) {
      g->isPlaying = true;
      g->isLockDrop = false;
    }
    held_ = false;
  }

 private:
  engine::WeakRef<GameMain> game_{GameMain::main};
  bool held_ = true;
};

bool IsSlime(const Slot* cell) {
  const BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
  return block != nullptr &&
         (block->blockType == IBlockType::GreenSlime || block->blockType == IBlockType::GreenSlimeChild);
}

}  // namespace

void GreenSlimeParent::Initialize() {
  HoldCell();
  // Hits may come before its first frame.
  if (animator == nullptr) animator = gameObject()->GetComponent<engine::Animator>();
  listSimeChild.clear();
}

// isEffecting covers the 0.167 s of the stun's start. After that Stun itself returns early while
// the stun still shows, so repeated hits do not lengthen it.
void GreenSlimeParent::BlockCrush(int, int) {
  // The hammer's own strike kills the body instead (CrushByBooster).
  if (BoosterMagicHammer::isMagicHammerUsing || isCrushed || isEffecting) return;
  StartRoutine(Stun());
}

void GreenSlimeParent::CrushByBooster(int boosterType) {
  if (boosterType != 0 || isCrushed) return;
  StartRoutine(Die());
}

void GreenSlimeParent::Breeding() { StartRoutine(DoBreeding()); }

// stunShowing_ drops before the wait, while the body comes back only after the end effect has had
// its 0.333 s. Callers await this so that their own effects start on a visible body.
engine::Routine GreenSlimeParent::EndStun() {
  ReturnEffect(objCrushedEffect);
  stunShowing_ = false;
  ShowEffect(E::GreenSlimeParentStunEnd, gameObject()->Position(), 0.333);
  co_await engine::WaitSeconds{0.333};
  Utils::EnableAllSpriteRenderer(gameObject());
  bodyHidden_ = false;
}

engine::Routine GreenSlimeParent::DoBreeding() {
  if (isCrushed) co_return;
  // The turn after a hit is spent here: the flag goes back up, and the stun stays on show until
  // the following turn.
  if (!CanBreeding) {
    CanBreeding = true;
    co_return;
  }
  if (stunShowing_) co_await EndStun();
  GameMain* game = GameMain::main;
  Slot* home = slot.Get();
  if (game == nullptr || home == nullptr) co_return;
  // Taken after the early exits and the stun's end, so play is held off only for the breeding
  // itself.
  BreedingLock lock;
  availableSlot.clear();
  searchedSlot.clear();
  FindAvailableSlot(home);
  std::vector<engine::WeakRef<Slot>> cells = availableSlot;
  // A cell listed several times stays so in the shuffle and is that much more likely to come
  // first.
  Utils::Shuffle(&cells);
  const auto unlock = [&lock] {
    lock.Release();
    SlotGravity::Reshading();
  };
  if (cells.empty()) {
    unlock();
    co_return;
  }
  // Runs beside this routine: its 1.217 s end 0.05 s after the 0.5 s and 0.667 s waited here.
  StartRoutine(ShowParentBreedingEffect());
  co_await engine::WaitSeconds{0.5};

  engine::WeakRef<Slot> target = cells.front();
  SoundSFX::PlayCapDelay(this, 0.3f, SFXIndex::GreenSlimeMake);
  BoardManager* board = BoardManager::main;
  Slot* source = nullptr;
  int sideIndex = 0;
  if (Slot* t = target.Get(); t != nullptr && board != nullptr) {
    // Sides are drawn until one holds a slime, so each slime neighbour is equally likely. The cap
    // keeps the loop finite when none is there; the child is then bred without the growth effect.
    for (int draw = 0; draw < 150 && source == nullptr; ++draw) {
      sideIndex = engine::Random::Gameplay().Range(0, 4);
      // The source lies opposite to the growth: for growth towards the top, the slime is looked
      // for below the target.
      const Side from = Utils::MirrorSide(Utils::straightSides[static_cast<size_t>(sideIndex)]);
      if (Slot* near = board->GetNearSlot(t->x, t->y, from); IsSlime(near)) source = near;
    }
  }
  if (source != nullptr) {
    engine::WeakRef<engine::GameObject> sourceBody(source->GetBlock()->gameObject());
    const bool fromChild = source->GetBlock()->blockType == IBlockType::GreenSlimeChild;
    const engine::Vec3 at = source->gameObject()->Position();
    bool childHidden = false;
    // Only a child is hidden here, as the parent's body has its own effect in
    // ShowParentBreedingEffect.
    if (fromChild && ShowEffect(kBreedingStart[sideIndex], at, 0.667) != nullptr) {
      Utils::DisableAllSpriteRenderer(sourceBody.Get());
      childHidden = true;
    }
    ShowEffect(kBreedingEnd[sideIndex], at, 0.833);
    co_await engine::WaitSeconds{0.667};
    if (childHidden) Utils::EnableAllSpriteRenderer(sourceBody.Get());
  }

  // Looked up again after the waits: the cell may have gone or taken a block meanwhile, and then
  // no child is made.
  Slot* cell = target.Get();
  if (cell != nullptr && cell->GetBlock() == nullptr && ContentAssistant::main != nullptr) {
    if (engine::GameObject* item = ContentAssistant::main->GetItem("Obstacle_Slime_idle", cell->gameObject()->Position())) {
      item->SetName("GreenSlimeChild_" + std::to_string(cell->x) + "x" + std::to_string(cell->y));
      item->SetParent(cell->gameObject());
      if (auto* child = item->GetComponent<GreenSlimeChild>()) {
        cell->SetBlock(child);
        child->slot = cell;
        child->Initialize(this);
        listSimeChild.push_back(child);
      }
    }
  }
  unlock();
}

// Walks the colony depth first; searchedSlot keeps it from entering a child twice, which would
// recurse without end between two neighbours. With the parent at (2,2), children at (3,2) and
// (3,3) and chips all round, the list gets 3 + 2 + 3 = 8 entries, and (2,3), which touches both
// the parent and the second child, holds two of them.
void GreenSlimeParent::FindAvailableSlot(Slot* baseSlot) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || baseSlot == nullptr) return;
  for (Side side : Utils::straightSides) {
    Slot* near = board->GetNearSlot(baseSlot->x, baseSlot->y, side);
    if (near == nullptr) continue;
    const BlockInterface* block = near->GetBlock();
    if (block == nullptr) {
      if (near->GetChip() != nullptr) availableSlot.emplace_back(near);
      continue;
    }
    if (block->blockType != IBlockType::GreenSlimeChild) continue;
    const bool seen = std::any_of(searchedSlot.begin(), searchedSlot.end(),
                                  [near](const engine::WeakRef<Slot>& s) { return s.Get() == near; });
    if (seen) continue;
    searchedSlot.emplace_back(near);
    FindAvailableSlot(near);
  }
}

engine::Routine GreenSlimeParent::ShowParentBreedingEffect() {
  SoundSFX::Play(SFXIndex::GreenSlimeParentBreed);
  const bool shown = ShowEffect(E::GreenSlimeParentBreed, gameObject()->Position(), 1.217) != nullptr;
  if (shown) Utils::DisableAllSpriteRenderer(gameObject());
  co_await engine::WaitSeconds{1.217};
  // Where no effect was shown, the sprites are left alone if a stun has hidden them in the
  // meantime.
  if (shown || !bodyHidden_) Utils::EnableAllSpriteRenderer(gameObject());
  if (animator != nullptr && animator->HasState(IdleAnimationName)) animator->Play(IdleAnimationName);
}

engine::Routine GreenSlimeParent::Stun() {
  if (stunShowing_) co_return;
  CanBreeding = false;
  isEffecting = true;
  SoundSFX::Play(SFXIndex::GreenSlimeParentHit);
  // The body's sprites go off only where an effect stands in for them.
  if (ShowEffect(E::GreenSlimeParentStunStart, gameObject()->Position(), 0.167) != nullptr) {
    Utils::DisableAllSpriteRenderer(gameObject());
    bodyHidden_ = true;
  }
  co_await engine::WaitSeconds{0.167};
  SoundSFX::Play(SFXIndex::GreenSlimeParentStun);
  objCrushedEffect = AttachEffect(E::GreenSlimeParentStunLoop, gameObject());
  // With no loop effect nothing stands in for the body any more, so it has to show itself.
  if (objCrushedEffect.Get() == nullptr && bodyHidden_) {
    Utils::EnableAllSpriteRenderer(gameObject());
    bodyHidden_ = false;
  }
  // Raised even without a loop effect, so the next breeding or death still goes through EndStun.
  stunShowing_ = true;
  isEffecting = false;
}

engine::Routine GreenSlimeParent::Die() {
  // Raised before the first wait, so hits, another strike and breeding turns are refused while the
  // death plays.
  isCrushed = true;
  if (stunShowing_) co_await EndStun();
  SoundSFX::Play(SFXIndex::GreenSlimeParentHit);
  engine::GameObject* start = AttachEffect(E::GreenSlimeParentDeathStart, gameObject());
  if (start != nullptr) {
    Utils::DisableAllSpriteRenderer(gameObject());
    // AttachEffect sets no return time, so it is set here; the death loop below gets none and
    // stays on the body.
    PoolExtension::PoolGameEffect().Despawn(start, 0.417);
  }
  co_await engine::WaitSeconds{0.417};
  objDeathLoopEffect = AttachEffect(E::GreenSlimeParentDeathLoop, gameObject());
  if (objDeathLoopEffect.Get() == nullptr) {
    // No dead-body effect: the body itself shows that it is dead.
    Utils::EnableAllSpriteRenderer(gameObject());
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({0.45f, 0.45f, 0.45f, 1});
  }
}
