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
    if (backOn) {
      Ribbon* far = back->GetOtherRibbon(backNear);
      back->nextRibbon = backNear;
      back->prevRibbon = far;
      met.push_back(back);
      backNear = back;
      back = far;
    } else {
      back = nullptr;
    }
    if (foreOn) {
      Ribbon* far = fore->GetOtherRibbon(foreNear);
      fore->prevRibbon = foreNear;
      fore->nextRibbon = far;
      met.push_back(fore);
      foreNear = fore;
      fore = far;
    } else {
      fore = nullptr;
    }
  }
}
