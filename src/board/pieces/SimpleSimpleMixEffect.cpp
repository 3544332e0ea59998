/*
 * Waits until it has a cell, plays its effect and after 0.45 s crushes the whole square, then
 * stays another second before the centre crush and the end of the mix.
 */
#include "board/pieces/SimpleSimpleMixEffect.h"

#include "board/pieces/SimpleBomb.h"
#include "board/pieces/SpawnStringEffect.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

void SimpleSimpleMixEffect::StartMixEffect() { StartRoutine(Run()); }

engine::Routine SimpleSimpleMixEffect::Run() {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  BeginAtCell();
  MatchingHold hold(this);
  if (PoolExtension::IsEnablePoolGameEffect())
    PlayEffectHere(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BombBombMixCrush), 1.2);
  co_await engine::WaitSeconds{0.45};
  SoundSFX::Play(SFXIndex::SimpleSimpleBombMix);
  // 25 calls from (sx - 2, sy - 2) to (sx + 2, sy + 2), the mix's own cell among them.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) CrushCell(sx + dx, sy + dy, SimpleBomb::FindRollingDirection(dx, dy), subId);
  co_await engine::WaitSeconds{1.0};
  SetIsMatching(false);
  CentreCrush(ScoreType::MixItem3x3to3x3);
  EndMix();
}
