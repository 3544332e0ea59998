/*
 * Keeps a cell and its chip linked in both directions and works out the runs of matching chips
 * through that cell. SetChip lets go of the former chip, writes the new link through Link, which
 * mirrors it into the Slot, then empties the chip's previous cell. MatchAnaliz and
 * MatchAnalizSwapped each check their own chip, then share Analiz and hand it different run
 * counters.
 */
#include "board/SlotForChip.h"

#include "board/Slot.h"
#include "board/BoardManager.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/MatchScan.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"

// A chip linked while slot was still null reached only this component, so its link is copied to
// the cell now.
void SlotForChip::Awake() {
  if (slot == nullptr) slot = gameObject()->GetComponent<Slot>();
  if (slot != nullptr) slot->SetChipHere(chip.Get());
}

void SlotForChip::Link(Chip* c) {
  chip = c;
  if (slot != nullptr) slot->SetChipHere(c);
}

Slot* SlotForChip::operator[](Side side) const { return slot != nullptr ? (*slot)[side] : nullptr; }

void SlotForChip::SetChip(Chip* c) {
  if (c == nullptr) return;
  // If the former chip is `c` itself, its parentSlot is cleared too, so the unlinking further down
  // finds no other cell.
  if (Chip* former = chip.Get()) {
    former->parentSlot.Reset();
    former->Wake();
  }
  Link(c);
  if (c->IsDestroying() || c->gameObject()->IsDestroying()) return;
  if (c->gameObject()->Parent() != nullptr) c->gameObject()->SetParent(gameObject());
  // The old cell is found through parentSlot, so it must be emptied before parentSlot is
  // overwritten.
  if (SlotForChip* other = c->parentSlot.Get(); other != nullptr && other != this) {
    other->Link(nullptr);
    if (other->slot != nullptr) other->slot->WriteChipGrid(-1);
  }
  c->parentSlot = this;
  c->Wake();
  if (slot != nullptr) slot->WriteChipGrid(c->chipType == ChipType::BringDown ? 2 : c->id);
}

namespace {

// The analysis of chip `c` at (x, y) once its own checks have passed; `run`
// counts the matching chips from (x, y) by (dx, dy), adding their potential.
template <class Run>
std::optional<GameMain::Solution> Analiz(const Chip* c, int x, int y, Run&& run) {
  int potentialH = 0, potentialV = 0;
  const int posH = run(1, 0, &potentialH);
  const int negH = run(-1, 0, &potentialH);
  const int posV = run(0, 1, &potentialV);
  const int negV = run(0, -1, &potentialV);
  const int h = negH + posH, v = negV + posV;
  if (h < 2 && v < 2) return std::nullopt;
  GameMain::Solution s;
  s.h = h >= 2;
  s.v = v >= 2;
  s.x = x;
  s.y = y;
  // The runs leave out the chip itself, which is added once here: h 2 and v 2 give 2 + 3 = 5, h 3
  // and v 1 give 3 + 1 = 4.
  s.count = (s.h ? h : 0) + (s.v ? v + 1 : 1);
  s.color = c->id;
  s.negH = negH;
  s.negV = negV;
  s.posH = posH;
  s.posV = posV;
  s.potential = (s.v ? potentialV : 0) + (s.h ? potentialH : 0) + c->GetPotential();
  // Four neighbours make five in line with the chip, three make four. Each axis counts on its own,
  // so h 4 with v 3 raises both counts, and the crossing count below as well.
  for (int n : {h, v}) {
    if (n >= 4) s.itemBlock51Count += 1;
    else if (n == 3) s.itemBlock41Count += 1;
  }
  if (s.h && s.v) s.itemBlock33Count += 1;
  return s;
}

}  // namespace

std::optional<GameMain::Solution> SlotForChip::MatchAnaliz(bool cpuAI, MatchScan* scan) const {
  (void)cpuAI;  // the versus counts have no reader in this game
  const Chip* c = chip.Get();
  if (slot == nullptr || c == nullptr || c->IsMuteki()) return std::nullopt;
  const int x = slot->x, y = slot->y;
  // No run of its colour beside it: no match, whatever the chip could do.
  if (scan != nullptr && !scan->MayMatch(x, y, c->id)) return std::nullopt;
  if (!(scan != nullptr ? scan->Matchable(x, y, c) : c->IsMatchable())) return std::nullopt;
  return Analiz(c, x, y, [&](int dx, int dy, int* potential) {
    return scan != nullptr ? scan->Run(x, y, dx, dy, c->id, potential)
                           : GameMain::MatchRun(x, y, dx, dy, c->id, potential, nullptr);
  });
}

std::optional<GameMain::Solution> SlotForChip::MatchAnalizSwapped(const Slot& a, const Slot& b, MatchScan* scan) const {
  if (slot == nullptr) return std::nullopt;
  // Cell `a` answers with the chip of `b` and the reverse, so the swap is judged without writing
  // any link.
  const auto chipAt = [&a, &b](const Slot* cell) { return cell == &a ? b.GetChip() : cell == &b ? a.GetChip() : cell->GetChip(); };
  const Chip* c = slot == &a ? b.GetChip() : slot == &b ? a.GetChip() : chip.Get();
  if (c == nullptr || c->IsMuteki() || !c->IsMatchable()) return std::nullopt;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return std::nullopt;
  const int x = slot->x, y = slot->y;
  if (scan != nullptr && scan->CoversSwapped(x, y, c->id))
    return Analiz(c, x, y, [&](int dx, int dy, int* potential) {
      return scan->RunSwapped(x, y, dx, dy, c->id, a, b, potential);
    });
  const int width = board->boardData != nullptr ? board->boardData->width : MapData::MaxWidth;
  const int height = board->boardData != nullptr ? board->boardData->height : MapData::MaxHeight;
  // GameMain::MatchRun over the exchanged links.
  return Analiz(c, x, y, [&](int dx, int dy, int* potential) {
    int n = 0;
    // Starts one step away, so the chip at (x, y) is not part of its own run.
    for (int cx = x + dx, cy = y + dy; cx >= 0 && cx < width && cy >= 0 && cy < height; cx += dx, cy += dy) {
      const Slot* cell = board->GetSlot(cx, cy);
      if (cell == nullptr || !cell->canBeCrush) break;
      const Chip* other = chipAt(cell);
      if (other == nullptr || other->id != c->id || !other->IsMatchable()) break;
      *potential += other->GetPotential();
      ++n;
    }
    return n;
  });
}
