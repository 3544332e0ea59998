/*
 * Turns two swapped specials into one pooled mix object that sits on the target cell as a chip
 * while its effect runs. MixChips picks the colours and hides the pair; Mix looks the pair up,
 * takes the gravity holds, links the object and fills in its ids before StartMixEffect. EndMix
 * opens the lock on which the removal routine waits. Gravity holds sit in a static list and drop
 * holds in a static counter, both shared between mixes, so a cell or the drop is freed when its
 * last holder lets go.
 */
#include "board/pieces/BombMixEffect.h"

#include <algorithm>
#include <array>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

using engine::GameObject;

std::unordered_map<BombPair, SpawnStringBlockType, BombPair::Hash> BombMixEffect::data;
bool BombMixEffect::isInit = false;
std::vector<BombMixEffect::Hold> BombMixEffect::holds_;
int BombMixEffect::dropHolders_ = 0;
void BombMixEffect::ResetClassState() {
  holds_.clear();
  dropHolders_ = 0;
}
static const engine::ClassStateReset kClassStateReset{"BombMixEffect", &BombMixEffect::ResetClassState};

// --- the pair table

void BombMixEffect::Initialize() {
  if (isInit) return;
  isInit = true;
  using C = ChipType;
  using K = SpawnStringBlockType;
  // BombPair compares equal in either order, so one entry serves both: {HBomb, VBomb} also answers
  // a VBomb moved onto an HBomb.
  data[{C::SimpleBomb, C::SimpleBomb}] = K::SimpleSimpleMixEffect;
  data[{C::VBomb, C::VBomb}] = K::HVBombMixEffect;
  data[{C::HBomb, C::HBomb}] = K::HVBombMixEffect;
  data[{C::HBomb, C::VBomb}] = K::HVBombMixEffect;
  data[{C::VBomb, C::SimpleBomb}] = K::SimpleVBombMixEffect;
  data[{C::HBomb, C::SimpleBomb}] = K::SimpleHBombMixEffect;
  // The only entry with a plain chip: a SimpleChip swapped with any other special finds nothing
  // and does not mix.
  data[{C::RainbowBomb, C::SimpleChip}] = K::RainbowChipMixEffect;
  data[{C::RainbowBomb, C::RainbowBomb}] = K::RainbowRainbowMixEffect;
  data[{C::RainbowBomb, C::SimpleBomb}] = K::RainbowSimpleMixEffect;
  data[{C::RainbowBomb, C::HBomb}] = K::RainbowHBombMixEffect;
  data[{C::RainbowBomb, C::VBomb}] = K::RainbowVBombMixEffect;
  data[{C::CandyChip, C::CandyChip}] = K::LargeCandyMixEffect;
  data[{C::CandyChip, C::HBomb}] = K::SmallCandyHVBombMixEffect;
  data[{C::CandyChip, C::VBomb}] = K::SmallCandyHVBombMixEffect;
  data[{C::CandyChip, C::SimpleBomb}] = K::SmallCandySimpleBombMixEffect;
  data[{C::CandyChip, C::RainbowBomb}] = K::SmallCandyRainbowBombMixEffect;
}

bool BombMixEffect::ContainsPair(ChipType pa, ChipType pb) { return ContainsPair(BombPair(pa, pb)); }

bool BombMixEffect::ContainsPair(const BombPair& pair) {
  // The table is built on the first question, so callers need no set-up call.
  Initialize();
  return data.contains(pair);
}

BombMixEffect* BombMixEffect::Mix(ChipType pa, ChipType pb, SlotForChip* slot, SlotForChip* slotFrom, int targetId,
                                  int subId, Side swapDirection) {
  return Mix(BombPair(pa, pb), slot, slotFrom, targetId, subId, swapDirection);
}

BombMixEffect* BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom, int targetId,
                                  int subId, Side swapDirection) {
  (void)swapDirection;  // only the candy mixes roll with it, and they have no objects
  Initialize();
  const auto kind = data.find(pair);
  if (kind == data.end() || slot == nullptr) return nullptr;
  Slot* cell = slot->slot;
  Slot* cellFrom = slotFrom != nullptr ? slotFrom->slot : nullptr;
  // On a jelly goal, jelly on one of the two cells is enough to paint both. This comes before the
  // effect starts, because BeginAtCell notes the cell's jelly for the later crushes.
  if (MapData* level = MapData::Main();
      level != nullptr && level->target == GoalTarget::Jelly && cell != nullptr && cellFrom != nullptr &&
      (cell->IsPaintedJelly || cellFrom->IsPaintedJelly)) {
    cell->PaintJelly(true);
    cellFrom->PaintJelly(true);
  }
  GameObject* go =
      PoolExtension::IsEnablePoolGameBlocks() ? SpawnStringBlock::GetSpawnBlockObject(kind->second) : nullptr;
  auto* mix = go != nullptr ? go->GetComponent<BombMixEffect>() : nullptr;
  if (mix == nullptr) {
    // Nothing plays, so nothing holds the two cells.
    ReturnBlocksObject(go);
    return nullptr;
  }
  // Both holds are taken before the effect starts, so an effect that ends at once still finds them
  // to release. A null cellFrom is ignored.
  mix->HoldGravity(cell);
  mix->HoldGravity(cellFrom);
  slot->SetChip(mix);
  go->SetPosition(cell != nullptr ? cell->gameObject()->Position() : slot->gameObject()->Position());
  // CrushCell passes id on with its hits, so the ids must be in place before StartMixEffect.
  mix->id = targetId;
  mix->targetId = targetId;
  mix->subId = subId;
  // The effect may end the object inside StartMixEffect; the weak reference then yields nullptr
  // instead of a dangling pointer.
  engine::WeakRef<BombMixEffect> alive(mix);
  mix->StartMixEffect();
  if (pair == BombPair(ChipType::SimpleBomb, ChipType::CandyChip))
    SoundSFX::Play(SFXIndex::Fusion, false, 0.2f);
  else
    SoundSFX::PlayCap(SFXIndex::Fusion);
  // The cell the moved chip came from refills soon; the mix cell stays held.
  if (cellFrom != nullptr) {
    if (BombMixEffect* m = alive.Get()) m->ReleaseGravity(cellFrom);
    // The timed pause is given only when no other mix holds the cell, so it cannot cut into that
    // mix's hold.
    if (!IsGravityHeld(cellFrom)) cellFrom->PauseGravity(0.24f);
  }
  return alive.Get();
}

BombMixEffect* BombMixEffect::MixChips(Chip* moved, Chip* other, Side swapDirection) {
  if (moved == nullptr || other == nullptr || !ContainsPair(moved->chipType, other->chipType)) return nullptr;
  const ChipType a = moved->chipType, b = other->chipType;
  int target = moved->id, second = other->id;
  // A RainbowBomb moved onto a chip of id 3 gets target 3 and its own id second. The chip moved
  // onto the bomb needs no case, as the defaults already give target 3.
  if (a == ChipType::RainbowBomb && b != ChipType::RainbowBomb) {
    target = other->id;
    second = moved->id;
  } else if ((a == ChipType::CandyChip || b == ChipType::CandyChip) && b != ChipType::RainbowBomb) {
    // Candy pairs take the higher id as target: ids 2 and 4 give target 4 and second 2. A candy
    // moved onto a RainbowBomb skips this and keeps its own id as target.
    target = std::max(moved->id, other->id);
    second = std::min(moved->id, other->id);
  }
  SlotForChip* slot = other->ParentSlot();
  SlotForChip* slotFrom = moved->ParentSlot();
  moved->HideChip(true);
  other->HideChip(true);
  return Mix(a, b, slot, slotFrom, target, second, swapDirection);
}

// --- lifecycle

void BombMixEffect::OnSpawned() {
  Chip::OnSpawned();
  // A pooled object comes back with the lock its last EndMix opened, so both flags are set anew on
  // each spawn.
  destroingLock = true;
  removing_ = false;
}

void BombMixEffect::OnDespawned() {
  // Also covers a mix that leaves without its own removal routine. Releasing twice is harmless,
  // since the second call finds no holds.
  StopLoopSound();
  ReleaseAllGravity();
  ReleaseDrop();
  Chip::OnDespawned();
}

void BombMixEffect::OnDestroy() {
  StopLoopSound();
  ReleaseAllGravity();
  ReleaseDrop();
  Chip::OnDestroy();
}

engine::Routine BombMixEffect::DestroyChipFunction() {
  // Set before the first wait, so EndMix sees a removal already waiting and does not start a
  // second one.
  removing_ = true;
  while (destroingLock) co_await engine::NextFrame{};
  ReleaseAllGravity();
  if (!isCandyMix) ParentRemove();
  ReturnToPool();
}

void BombMixEffect::EndMix() {
  // The lock opens first: a waiting removal can then go on, and a newly started one passes its
  // loop without losing a frame.
  destroingLock = false;
  if (!removing_) StartRoutine(DestroyChipFunction());
}

// --- holds

void BombMixEffect::HoldGravity(Slot* cell) {
  if (cell == nullptr) return;
  // One entry per mix and cell, so a single ReleaseGravity undoes repeated holds.
  for (const Hold& h : holds_)
    if (h.by == this && h.cell.Get() == cell) return;
  holds_.push_back({cell, this});
  cell->PauseGravity(0);
}

void BombMixEffect::ReleaseGravity(Slot* cell) {
  if (cell == nullptr) return;
  const auto before = holds_.size();
  // Own entry out first, then the question whether others remain. With mixes A and B on a cell,
  // A's release leaves B's entry and nothing falls; B's release resumes gravity. A mix without a
  // hold changes nothing.
  std::erase_if(holds_, [this, cell](const Hold& h) { return h.by == this && h.cell.Get() == cell; });
  if (holds_.size() != before && !IsGravityHeld(cell)) cell->ResumeGravity();
}

void BombMixEffect::ReleaseAllGravity() {
  // The cells are copied out because ReleaseGravity erases from holds_, which would break a loop
  // over it. The last erase also drops entries whose cell is gone.
  std::vector<Slot*> mine;
  for (const Hold& h : holds_)
    if (h.by == this) mine.push_back(h.cell.Get());
  for (Slot* cell : mine) ReleaseGravity(cell);
  std::erase_if(holds_, [this](const Hold& h) { return h.by == this || !h.cell; });
}

bool BombMixEffect::IsGravityHeld(const Slot* cell) {
  return std::any_of(holds_.begin(), holds_.end(), [cell](const Hold& h) { return h.cell.Get() == cell; });
}

void BombMixEffect::HoldDrop() {
  if (holdsDrop_) return;
  holdsDrop_ = true;
  dropHolders_ += 1;
  if (GameMain::main != nullptr) GameMain::main->isLockDrop = true;
}

void BombMixEffect::ReleaseDrop() {
  if (!holdsDrop_) return;
  holdsDrop_ = false;
  // Two holders go 2, 1, 0 and the drop opens at 0. The floor matters after ResetClassState, when
  // a mix with holdsDrop_ still set would otherwise take the count to -1.
  dropHolders_ = std::max(0, dropHolders_ - 1);
  if (dropHolders_ == 0 && GameMain::main != nullptr) GameMain::main->isLockDrop = false;
}

// --- shared by the mixes

void BombMixEffect::BeginAtCell() {
  Slot* cell = ParentCell();
  // Without a cell sx, sy and jelly keep their former values and the turn is not held.
  if (cell == nullptr) return;
  gameObject()->SetPosition(cell->gameObject()->Position());
  sx = cell->x;
  sy = cell->y;
  jelly = cell->IsPaintedJelly;
  SetIsMatching(true);
  if (GameMain::main != nullptr) GameMain::main->EventCounter();
}

void BombMixEffect::CentreCrush(ScoreType scoreType) {
  // Uses the cell noted by BeginAtCell, which must have run before.
  if (BoardManager* board = BoardManager::main)
    board->SlotCrush(sx, sy, false, scoreType, false, 0, -1, Side::Null, false, -1);
}

bool BombMixEffect::OnBoard(int x, int y) { return x >= 0 && x < BoardWidth() && y >= 0 && y < BoardHeight(); }

bool BombMixEffect::CrushCell(int x, int y, Side crushDir, int crushSubId) {
  BoardManager* board = BoardManager::main;
  // The result says only that the cell lies on the board, not that something was crushed there.
  if (board == nullptr || !OnBoard(x, y)) return false;
  board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, crushDir, jelly, crushSubId);
  return true;
}

std::vector<Chip*> BombMixEffect::BoardChips() {
  BoardManager* board = BoardManager::main;
  GameObject* group = board != nullptr ? board->slotGroup.Get() : nullptr;
  if (group == nullptr) return {};
  return group->GetComponentsInChildren<Chip>();
}

int BombMixEffect::MostFrequentColour(const std::vector<Chip*>& chips) {
  // Ids outside 0 to 5 are not counted. max_element returns the first maximum, so counts 2, 5, 5,
  // 0, 0, 0 give colour 1, and an empty list gives 0.
  std::array<int, 6> counts{};
  for (const Chip* chip : chips)
    if (chip->id >= 0 && chip->id < 6) counts[static_cast<size_t>(chip->id)] += 1;
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

void BombMixEffect::StopLoopSound() {
  if (loopSound) loopSound->Stop();
  loopSound.reset();
}
