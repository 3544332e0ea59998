// Walks along ribbon chains. Every walk is bounded by the cells of a board,
// so a chain whose links were left inconsistent still ends.
#include <algorithm>
#include <vector>

#include "board/BoardManager.h"
#include "board/pieces/Ribbon.h"

namespace {

constexpr int kMaxPieces = 81;

// True when the walk from `start` through `first` meets a knot before the
// chain ends or comes back to `start`.
bool KnotAlong(const Ribbon* start, const Ribbon* first) {
  const Ribbon* from = start;
  const Ribbon* at = first;
  for (int steps = 0; at != nullptr && at != start && steps < kMaxPieces; ++steps) {
    if (at->knotLevel > 0) return true;
    const Ribbon* next = at->GetOtherRibbon(from);
    from = at;
    at = next;
  }
  return false;
}

}  // namespace

bool BoardManager::CheckCanRemoveRibbonBlock(int, int, const Ribbon* startRibbonData) const {
  if (startRibbonData == nullptr) return false;
  return !KnotAlong(startRibbonData, startRibbonData->prevRibbon.Get()) &&
         !KnotAlong(startRibbonData, startRibbonData->nextRibbon.Get());
}

void BoardManager::ReplaceRibbonLink(int, int, Ribbon* startRibbonData) {
  if (startRibbonData == nullptr) return;
  std::vector<const Ribbon*> met{startRibbonData};
  auto fresh = [&met](const Ribbon* r) { return r != nullptr && std::find(met.begin(), met.end(), r) == met.end(); };
  Ribbon* backNear = startRibbonData;
  Ribbon* back = startRibbonData->prevRibbon.Get();
  Ribbon* foreNear = startRibbonData;
  Ribbon* fore = startRibbonData->nextRibbon.Get();
  for (int steps = 0; steps < kMaxPieces; ++steps) {
    const bool backOn = fresh(back);
    const bool foreOn = fresh(fore);
    if (!backOn && !foreOn) return;
    // Both sides of a loop meet on one piece: it becomes the last one, with no neighbours.
    if (backOn && foreOn && back == fore) {
      back->prevRibbon = nullptr;
      back->nextRibbon = nullptr;
      return;
    }
    if ((backOn && back->knotLevel > 0) || (foreOn && fore->knotLevel > 0)) return;
    // One piece further out on a side: on the backward side its next piece
    // leads toward the start, on the forward side its previous one.
    auto step = [&met](bool on, Ribbon*& at, Ribbon*& near, bool towardStartIsNext) {
      if (!on) {
        at = nullptr;
        return;
      }
      Ribbon* far = at->GetOtherRibbon(near);
      (towardStartIsNext ? at->nextRibbon : at->prevRibbon) = near;
      (towardStartIsNext ? at->prevRibbon : at->nextRibbon) = far;
      met.push_back(at);
      near = at;
      at = far;
    };
    step(backOn, back, backNear, true);
    step(foreOn, fore, foreNear, false);
  }
}
