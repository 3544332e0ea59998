/*
 * Throws an effect from the mix at the chips of one colour and schedules a crush for the moment
 * each throw lands. Both public starts share one routine and differ only in whether the colour
 * bomb's use effect is shown. The routine reads the board after a short wait, keeps the matching
 * cells as weak slot references, and launches at them in random order, 0.1 s apart, so several
 * throws are in the air together. Dropping is held from before the scan until the closing effects.
 */
#include "board/pieces/RainbowChipMixEffect.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

using engine::GameObject;

namespace {
// The clamp on `t` keeps the result between `a` and `b`, however far the target is.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void RainbowChipMixEffect::StartMixEffect() { StartRoutine(Run(true)); }

void RainbowChipMixEffect::StartMixEffectWithoutRainbowEffect() { StartRoutine(Run(false)); }

engine::Routine RainbowChipMixEffect::Run(bool useEffect) {
  Slot* cell = ParentCell();
  if (cell == nullptr) {
    // Nowhere to play: it only removes itself.
    EndMix();
    co_return;
  }
  sx = cell->x;
  sy = cell->y;
  // Kept from the starting cell and passed to each crush below.
  jelly = cell->IsPaintedJelly;
  gameObject()->SetPosition(cell->gameObject()->Position());
  engine::WeakRef<GameObject> use = useEffect && PoolExtension::IsEnablePoolGameBlocks()
                                        ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombUse)
                                        : nullptr;
  if (GameObject* u = use.Get()) {
    u->SetPosition(gameObject()->Position());
    u->SetLocalScale(baseScale);
  }
  if (GameMain* game = GameMain::main) game->EventCounter();
  HoldDrop();
  co_await engine::WaitSeconds{0.1};

  const std::vector<Chip*> chips = BoardChips();
  const int colour = targetId == -1 ? MostFrequentColour(chips) : targetId;
  std::vector<engine::WeakRef<Slot>> targets;
  // Matches by colour id alone, so special chips that carry this colour are taken as well as plain
  // ones.
  for (Chip* chip : chips)
    if (Slot* at = chip->ParentCell(); at != nullptr && chip->id == colour) targets.emplace_back(at);
  Utils::Shuffle(&targets);
  if (GameMain* game = GameMain::main) game->EventCounter();
  loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
  SoundSFX::Play(SFXIndex::RainbowBombStart);

  for (const auto& target : targets) {
    Slot* at = target.Get();
    // The chip is looked up again at launch, as an earlier crush may have removed the one found in
    // the scan. An empty cell costs no wait.
    Chip* chip = at != nullptr ? at->GetChip() : nullptr;
    BoardManager* board = BoardManager::main;
    if (chip == nullptr || board == nullptr) continue;
    const float d = std::hypot(static_cast<float>(at->x - sx), static_cast<float>(at->y - sy));
    // Distance is scaled so that 11 cells give the longest flight. A target 3 columns and 4 rows
    // away has d = 5 and t of about 0.45, so it flies for about 0.92 s and swells to about 1.15;
    // from 11 cells on it is 1.3 s and 1.8.
    const float t = d / 11;
    const float delay = Lerp(0.6f, 1.3f, t);
    const float size = Lerp(0.6f, 1.8f, t);
    GameObject* thrown =
        PoolExtension::IsEnablePoolGameEffect() ? SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(chip->id) : nullptr;
    if (thrown != nullptr) {
      thrown->SetPosition(gameObject()->Position());
      thrown->SetLocalScale(baseScale);
      engine::Tweens::Move(thrown, chip->gameObject()->Position(), delay).SetEase(engine::Ease::InOutCubic);
      engine::Sequence grow = engine::Tweens::Sequence();
      grow.SetTarget(thrown);
      // The two halves add up to `delay`, so the growing and shrinking end together with the move
      // and the despawn.
      grow.Append(engine::Tweens::Scale(thrown, size, delay / 2).SetEase(engine::Ease::InCubic))
          .Append(engine::Tweens::Scale(thrown, 0.6f, delay / 2));
      PoolExtension::PoolGameEffect().Despawn(thrown, delay);
    }
    SoundSFX::PlayCap(SFXIndex::RainbowBombThrowEffect);
    // Uses the same `delay` as the flight, and is scheduled even when no effect could be spawned:
    // the crush does not rely on the visuals.
    board->DelaySlotCrush(delay, at->x, at->y, true, ScoreType::ChipCrushByItemBlock, true, 0, targetId, Side::Null,
                          jelly, -1);
    SoundSFX::Play(SFXIndex::RainbowBombDamagedBlock, false, delay);
    co_await engine::WaitSeconds{0.1};
  }
  co_await engine::WaitSeconds{1.0};
  StopLoopSound();
  SoundSFX::Play(SFXIndex::RainbowBombEnd);

  ReleaseDrop();
  // In a candy mix the parent removal is skipped; the rest of the ending is the same.
  if (!isCandyMix) ParentRemove();
  CentreCrush(ScoreType::Match3);
  ReturnBlocksObject(use.Get());
  EndMix();
}
