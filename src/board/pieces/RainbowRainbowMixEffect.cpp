/*
 * Crushes the board in widening rings around the mix cell. The three entry points differ in their
 * lead-in: a full build-up, no build-up, or a camera shake for the booster. Each then waits on the
 * shared Discs routine, whose two flags choose the extra handling for drinks or for candy
 * factories. All of them wait for a parent cell before reading the centre, hold falling through
 * the discs, and release it before ending the mix.
 */
#include "board/pieces/RainbowRainbowMixEffect.h"

#include <cmath>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/IBlockType.h"
#include "board/Slot.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/CandyFactory.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

using engine::GameObject;

namespace {

// The radius of the last disc. A cell 12 columns and 12 rows from the mix is still reached, as 144
// + 144 = 288 is within 17 * 17 = 289.
constexpr int kLastDisc = 17;

// Both ends of the range count, and an absent block is in no range.
bool InKinds(const BlockInterface* block, int first, int last) {
  if (block == nullptr) return false;
  const int kind = static_cast<int>(block->blockType);
  return kind >= first && kind <= last;
}

// Shakes the main camera for `seconds`, fading out; it comes back to rest.
void ShakeCamera(double seconds, float strength) {
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  GameObject* go = camera->gameObject();
  // Each offset is added to this saved position, not to the current one, so the shakes do not pile
  // up into a drift.
  const engine::Vec3 rest = go->Position();
  engine::WeakRef<GameObject> target(go);
  engine::Tweens::Value(0.0f, 1.0f,
                        [target, rest, strength](float t) {
                          GameObject* g = target.Get();
                          if (g == nullptr) return;
                          // Draws from the cosmetic generator, so a shake does not use up numbers
                          // from the gameplay one.
                          engine::Random& r = engine::Random::Cosmetic();
                          // With a strength of 20, halfway through the shake the offset is at most
                          // 10 on either axis.
                          const float fade = strength * (1 - t);
                          g->SetPosition(rest + engine::Vec3{r.Range(-fade, fade), r.Range(-fade, fade), 0});
                        },
                        seconds)
      .SetEase(engine::Ease::Linear)
      .SetTarget(go)
      .OnKill([target, rest] {
        // Puts the camera back even if the tween is cut short at some random offset. The weak
        // reference covers a camera object that is gone by then.
        if (GameObject* g = target.Get()) g->SetPosition(rest);
      });
}

}  // namespace

void RainbowRainbowMixEffect::StartMixEffect() {
  if (PoolExtension::IsEnablePoolGameBlocks())
    if (GameObject* make = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixMake)) {
      make->SetPosition(gameObject()->Position() + engine::Vec3{-1, 21, 0});
      make->SetLocalScale(baseScale);
      PoolExtension::PoolGameBlocks().Despawn(make, 3.45);
    }
  // The make effect lives 3.45 s on its own timer, so it outlasts the 2.5 s build-up and overlaps
  // the first discs.
  StartRoutine(Run(true));
}

void RainbowRainbowMixEffect::StartMixEffectRoundCrush() { StartRoutine(Run(false)); }

engine::Routine RainbowRainbowMixEffect::Run(bool buildUp) {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  BeginAtCell();
  MatchingHold hold(this);
  HoldDrop();
  if (buildUp) {
    SoundSFX::Play(SFXIndex::RainbowRainbowBombMix);
    co_await engine::WaitSeconds{2.5};
  }
  if (PoolExtension::IsEnablePoolGameEffect())
    PlayEffectHere(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RainbowRainbowMixRemove), 1.9,
                   baseScale);
  co_await engine::WaitSeconds{0.12};
  co_await Discs(true, false);
  SetIsMatching(false);
  ReleaseDrop();
  EndMix();
}

engine::Routine RainbowRainbowMixEffect::BoosterKingCandyEffect() {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  BeginAtCell();
  MatchingHold hold(this);
  HoldDrop();
  ShakeCamera(1.3, 20);
  co_await engine::WaitSeconds{0.12};
  co_await Discs(false, true);
  SetIsMatching(false);
  ReleaseDrop();
  EndMix();
}

engine::Routine RainbowRainbowMixEffect::Discs(bool forceDrinks, bool workBlocks) {
  for (int r = 1; r <= kLastDisc; ++r) {
    int crushed = 0;
    // The ring this disc adds to the one before, in board order.
    for (int x = 0; x < BoardWidth(); ++x)
      for (int y = 0; y < BoardHeight(); ++y) {
        // Squared distances avoid a root. A cell 2 columns and 1 row away has d2 = 5: disc 2
        // leaves it out (5 > 4) and disc 3 takes it (4 < 5 <= 9), so no cell is crushed in two
        // discs.
        const int d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
        // The first disc holds the mix cell itself.
        if (d2 > r * r || (r > 1 && d2 <= (r - 1) * (r - 1))) continue;
        BoardManager* board = BoardManager::main;
        Slot* cell = board != nullptr ? board->GetSlot(x, y) : nullptr;
        if (cell == nullptr) continue;
        // Taken before the crush, so that the check after it can tell whether the slot still
        // exists before `cell` is used again.
        engine::WeakRef<Slot> alive(cell);
        board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, Side::Null, jelly, -1);
        crushed += 1;
        if (!alive) continue;
        // Read after the crush, so the extra steps see the block as the crush left it.
        BlockInterface* block = cell->GetBlock();
        // The kind range is a quick filter; the cast decides whether it is a drink. A block
        // already being destroyed is not forced again.
        if (forceDrinks && InKinds(block, 51, 68) && !block->destroying)
          if (auto* drink = dynamic_cast<SpriteDrink*>(block)) drink->CrushByForce();
        if (workBlocks) ProcessWorkingBlock(cell);
      }
    // Counts cells reached, whether or not anything broke in them. Rings wholly outside the board
    // add no wait, so a small board finishes without idling up to disc 17.
    if (crushed > 0) co_await engine::WaitSeconds{0.1};
  }
}

void RainbowRainbowMixEffect::ProcessWorkingBlock(Slot* cell) {
  BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
  // A candy factory the pack crushed sprays at once, as a candy pack's spray.
  if (InKinds(block, 3, 8))
    if (auto* factory = dynamic_cast<CandyFactory*>(block)) factory->SpewCandyByBooster(1);
}
