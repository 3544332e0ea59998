/*
 * Clears the row and the column through the mix's cell. StartMixEffect starts Run, which waits for
 * a cell, holds gravity and starts both sweeps side by side; each sweep raises its own flag at the
 * end, and Run goes on to the centre crush, the gravity release and the return to the pool only
 * when both are up.
 */
#include "board/pieces/HVBombMixEffect.h"

#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

void HVBombMixEffect::StartMixEffect() { StartRoutine(Run()); }

engine::Routine HVBombMixEffect::Run() {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  Slot* cell = ParentCell();
  BeginAtCell();
  MatchingHold hold(this);
  if (id != -1 && PoolExtension::IsEnablePoolGameEffect())
    PlayEffectHere(isCandyMix ? SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixRemove(id)
                              : SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(id),
                   1.5);
  SoundSFX::Play(SFXIndex::HVBombMix);
  HoldGravity(cell);
  if (!isCandyMix) ParentRemove();
  co_await engine::WaitSeconds{0.15};
  StartRoutine(RemoveHLine(sx, sy, jelly));
  StartRoutine(RemoveVLine(sx, sy, jelly));
  while (!isCompleteHLine || !isCompleteVLine) co_await engine::NextFrame{};
  co_await engine::WaitSeconds{0.12};
  SetIsMatching(false);
  CentreCrush(ScoreType::MixItem4x1to4x1);
  if (!isCandyMix) ParentRemove();
  destroingLock = false;
  ReleaseAllGravity();
  ReturnToPool();
}

engine::Routine HVBombMixEffect::RemoveHLine(int x, int y, bool isPaintJelly) {
  jelly = isPaintJelly;
  return RemoveLine(x, y, false, &isCompleteHLine);
}

engine::Routine HVBombMixEffect::RemoveVLine(int x, int y, bool isPaintJelly) {
  jelly = isPaintJelly;
  return RemoveLine(x, y, true, &isCompleteVLine);
}

engine::Routine HVBombMixEffect::RemoveLine(int x, int y, bool vertical, bool* complete) {
  *complete = false;
  const int length = vertical ? BoardHeight() : BoardWidth();
  // Starts at 1 because the centre is left to CentreCrush. Running to length - 1 reaches both ends
  // from any start: at x = 2 on a width of 9, the left side ends at i = 2 and the right side at i
  // = 6.
  for (int i = 1; i < length; ++i) {
    // A row goes left then right, a column up then down.
    const bool first = vertical ? CrushCell(x, y + i, Side::Top, subId) : CrushCell(x - i, y, Side::Left, subId);
    const bool second = vertical ? CrushCell(x, y - i, Side::Bottom, subId) : CrushCell(x + i, y, Side::Right, subId);
    if (first || second) co_await engine::WaitSeconds{0.04};
  }
  *complete = true;
}
