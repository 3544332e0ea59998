/*
 * Waits for a cell, spawns the effect, then crushes outwards from the mix in a coroutine; the
 * centre is crushed and the mix ended after the sweep. The subclass's Vertical() picks the axis
 * that is swept and the one the three bands lie across, so both forms share one loop.
 */
#include "board/pieces/SimpleLineBombMixEffect.h"

#include "board/pieces/SpawnStringEffect.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

void SimpleLineBombMixEffect::StartMixEffect() { StartRoutine(Run()); }

engine::Routine SimpleLineBombMixEffect::Run() {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  BeginAtCell();
  MatchingHold hold(this);
  const bool vertical = Vertical();
  if (id != -1 && PoolExtension::IsEnablePoolGameEffect())
    PlayEffectHere(vertical ? SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(id)
                            : SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(id),
                   1.6);
  SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
  co_await engine::WaitSeconds{0.3};
  const int length = vertical ? BoardHeight() : BoardWidth();
  const int across = vertical ? BoardWidth() : BoardHeight();
  // Runs the full board length wherever the mix stands, so the far edge is reached from any cell.
  // With sx = 2 the left side is past the edge at i = 3, where CrushCell gets x = -1.
  for (int i = 0; i < length; ++i) {
    for (int band = -1; band <= 1; ++band) {
      const int line = (vertical ? sx : sy) + band;
      if (line < 0 || line >= across) continue;
      // Rows: left, then right; columns: up, then down. At the mix itself
      // only the cells beside it are hit.
      if (i > 0 || band != 0) {
        if (vertical)
          CrushCell(line, sy + i, Side::Top, subId);
        else
          CrushCell(sx - i, line, Side::Left, subId);
      }
      // At i = 0 both directions name the same cell, so the second one starts a step later and no
      // cell is hit twice.
      if (i > 0) {
        if (vertical)
          CrushCell(line, sy - i, Side::Bottom, subId);
        else
          CrushCell(sx + i, line, Side::Right, subId);
      }
    }
    co_await engine::WaitSeconds{0.05};
  }
  SetIsMatching(false);
  CentreCrush(ScoreType::MixItem4x1to3x3);
  EndMix();
}
