#include "board/SlotGravity.h"

#include "board/BoardManager.h"
#include "board/MatchInputs.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

void SlotGravity::Awake() {
  if (slot == nullptr) slot = gameObject()->GetComponent<Slot>();
  if (slotForChip == nullptr) slotForChip = gameObject()->GetComponent<SlotForChip>();
}

inline bool SlotGravity::ChipRests(const Chip* c) {
  if (c == nullptr || slot == nullptr) return false;
  // Exactly on this cell when it fell asleep, and neither has moved since.
  if (slot->ChipAsleepHere() && slot->ChipHere() == c) return true;
  if (objectOf_ != slot) {
    objectOf_ = slot;
    cellObject_ = slot->gameObject();
  }
  const engine::Vec3 d = c->gameObject()->Position() - cellObject_->Position();
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

void SlotGravity::Update() {
  // The last step's outcome, while nothing it read has changed since: on a
  // board at rest a resting chip's step is only its draw, and while chips
  // fall elsewhere a cell with nothing new on it or below it does the same.
  if (kept_ != Kept::None && game_ == GameMain::main && game_->CanIGravity() && keptOf_ == slot && Unchanged()) {
    if (kept_ == Kept::Draws) (void)engine::Random::Gameplay().Value();
    return;
  }
  GravityReaction();
}

namespace {

// The chip links of a cell and of the cells below it, summed: each only rises.
uint64_t LinksAround(const Slot& s) {
  uint64_t sum = s.ChipLinks();
  for (size_t i = 0; i < 3; ++i)
    if (const Slot* n = s.FallNear(i)) sum += n->ChipLinks();
  return sum;
}

}  // namespace

inline bool SlotGravity::Unchanged() {
  const Slot* s = slot;
  if (s->FallShape() != shapeSeen_) return false;
  // No link and no canMove changed anywhere; else only this cell's count.
  if (inputsSeen_ != MatchInputs::Count()) {
    if (LinksAround(*s) != linksAroundSeen_) return false;
    if (kept_ != Kept::Still && s->ChipHere()->canMove != (kept_ == Kept::Draws)) return false;
    inputsSeen_ = MatchInputs::Count();
  }
  return kept_ != Kept::Draws || s->ChipAsleepHere();
}

namespace {

// A slide target that fails on its link or its absence alone, whatever its flags.
bool Taken(const Slot* target) { return target == nullptr || target->ChipHere() != nullptr; }

}  // namespace

bool SlotGravity::GravityReaction() {
  bool moved = false;
  kept_ = Kept::None;
  Kept outcome = Kept::None;
  GameMain* game = GameMain::main;
  while (game != nullptr && game->CanIGravity()) {
    if (slot == nullptr || slotForChip == nullptr) break;
    // The link of slotForChip, read from the cell like its neighbours'.
    Chip* c = slot->ChipHere();
    // Renewed only for another chip, so a resting chip's frame reads no
    // liveness entry; with no new link here since, the handle still names it.
    if (c != chipSeen_ || slot != linksOf_ || slot->ChipLinks() != linksSeen_) {
      if (!chip.Names(c)) chip = c;
      chipSeen_ = c;
      linksOf_ = slot;
      linksSeen_ = slot->ChipLinks();
    }
    if (c == nullptr || !c->canMove) {
      if (!moved) outcome = c == nullptr ? Kept::Still : Kept::Held;
      break;
    }
    if (!ChipRests(c)) break;
    // The tests below only read; the neighbour's chip comes first as it
    // settles most of them without a look at the neighbour's flags.
    Slot* down = slot->FallDown();
    if (down != nullptr && down->ChipHere() == nullptr && down->gravity && !down->isPausingGravity) {
      down->SetChip(c);
      moved = true;
      continue;
    }
    const bool downTaken = Taken(down);
    if (slot->DropLock()) {
      if (!moved && downTaken) outcome = Kept::Still;
      break;
    }
    // Which side is tried first is a gameplay draw, in the cells' key order.
    // Both tries take this chip: after a first slide it is still the one to move.
    Slot* left = slot->FallDownLeft();
    Slot* right = slot->FallDownRight();
    const bool leftFirst = engine::Random::Gameplay().Value() > 0.5f;
    // Only a chip asleep here rests on counted inputs; a slide that fails on
    // the targets' links alone fails again while they stand.
    if (!moved && downTaken && Taken(left) && Taken(right) && slot->ChipAsleepHere() && slot->ChipHere() == c)
      outcome = Kept::Draws;
    Slide(leftFirst ? left : right, c);
    Slide(leftFirst ? right : left, c);
    break;
  }
  if (outcome != Kept::None && keepOutcomes_) {
    kept_ = outcome;
    game_ = game;
    keptOf_ = slot;
    shapeSeen_ = slot->FallShape();
    inputsSeen_ = MatchInputs::Count();
    linksAroundSeen_ = LinksAround(*slot);
  }
  return moved;
}

inline bool SlotGravity::Slide(Slot* target, Chip* c) {
  if (c == nullptr || target == nullptr || target->ChipHere() != nullptr || !target->gravity ||
      target->isPausingGravity || !target->GetShadow() || target->GetChipShadow())
    return false;
  target->SetChip(c);
  return true;
}

bool SlotGravity::SlideLeft() { return slot != nullptr && Slide(slot->FallDownLeft(), chip.Get()); }
bool SlotGravity::SlideRight() { return slot != nullptr && Slide(slot->FallDownRight(), chip.Get()); }

void SlotGravity::Shading() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) {
    shadow = true;
    return;
  }
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      Slot* s = board->GetSlotByKey(x * MapData::MaxHeight + y);
      if (s == nullptr || s->IsDestroying() || !s->gravity || s->GetNearSlotDropUp() == nullptr ||
          s->isPausingGravity) {
        shadow = true;
        return;
      }
      if (s->teleportTarget && s->GetBlock() == nullptr) break;
    }
  }
  shadow = false;
}

void SlotGravity::Reshading() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  engine::GameObject* group = board->slotGroup.Get();
  if (group == nullptr) return;
  for (SlotGravity* g : group->GetComponentsInChildren<SlotGravity>(true)) g->Shading();
}
