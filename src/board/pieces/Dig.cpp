/*
 * Wears a block down one point per board event, then pays out what its type holds. BlockCrush does
 * the counting, the sound and the animator triggers, and at zero it starts DigOut once. DigOut
 * looks the type up through ContentOf and takes at most one branch: a goal item thrown after a
 * short wait, a bomb, five moves or a column clear. Blasts go out through SlotCrush on the board,
 * and Removal follows whichever branch ran.
 */
#include "board/pieces/Dig.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "ui/CPanelGameUI.h"

using engine::GameObject;

namespace {

DigContent ContentOf(IBlockType t) {
  const ObstacleRow* row = ObstacleCatalogue::Find(t);
  // A type with no row in the catalogue counts as None: the block is removed without giving
  // anything.
  return row != nullptr ? row->dig : DigContent::None;
}

// Puts a "GameEffect" effect at a point and takes it back after `seconds`.
void EffectAt(GameObject* effect, engine::Vec3 at, double seconds) {
  if (effect == nullptr) return;
  effect->SetPosition(at);
  PoolExtension::PoolGameEffect().Despawn(effect, seconds);
}

}  // namespace

void Dig::Initialize() {
  HoldCell();
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
  changeAnimator = gameObject()->GetComponent<engine::Animator>();
}

void Dig::PlayCrushSound(IBlockType type, int32_t levelAfterHit) {
  // Levels other than 0, 1 and 2 are silent. Digging_HP3_Bomb2 differs only at 2, the level left
  // by a first hit from 3.
  switch (levelAfterHit) {
    case 0: SoundSFX::Play(SFXIndex::DigLastBlock); break;
    case 1: SoundSFX::Play(SFXIndex::DigBlock); break;
    case 2: SoundSFX::Play(type == IBlockType::Digging_HP3_Bomb2 ? SFXIndex::Dig5Move : SFXIndex::DigBlock); break;
    default: break;
  }
}

void Dig::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  // Initialize stamps the event count too, so a block ignores the event it was set up in: stamped
  // at 5, it loses no point until the count changes.
  if (game == nullptr || eventCountBorn == game->eventCount) return;
  eventCountBorn = game->eventCount;
  level -= 1;
  PlayCrushSound(blockType, level);
  if (changeAnimator != nullptr) {
    static const std::array<std::string, 4> kSkipStates{"Obstacle_D_normal_lv3_Candy", "Obstacle_D_normal_lv2_Candy",
                                                        "Obstacle_D_normal_lv3", "Obstacle_D_normal_lv2"};
    const std::string& state = changeAnimator->CurrentState();
    bool skip = false;
    for (const auto& s : kSkipStates) skip = skip || s == state;
    // In the four listed states SetSkip takes the place of SetLevelDown; SetLevelDownComplete
    // follows either way.
    changeAnimator->SetTrigger(skip ? "SetSkip" : "SetLevelDown");
    changeAnimator->SetTrigger("SetLevelDownComplete");
  }
  if (level == 0 && !destroying) {
    destroying = true;
    StartRoutine(DigOut());
  }
}

Side Dig::FindRollingDirection(int x, int y) {
  const Side horizontal = x > 0 ? Side::Right : (x < 0 ? Side::Left : Side::Null);
  const Side vertical = y > 0 ? Side::Top : (y < 0 ? Side::Bottom : Side::Null);
  // The longer axis wins: (1, -2) gives Bottom. Equal lengths draw at random, so (1, 1) gives
  // Right or Top; (0, 0) gives Null but still uses up a draw.
  if (std::abs(x) == std::abs(y)) return engine::Random::Gameplay().Range(0, 2) == 0 ? horizontal : vertical;
  return std::abs(x) > std::abs(y) ? horizontal : vertical;
}

void Dig::SlotClushDig(int x, int y, int id, bool isPaintJelly) {
  // Cells off the grid are dropped here, so the bomb's loop needs no edge checks: for a bomb at x
  // 8, x + 2 is 10 and is skipped.
  if (x < 0 || x >= MapData::MaxWidth || y < 0 || y >= MapData::MaxHeight || BoardManager::main == nullptr) return;
  BoardManager::main->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, FindRollingDirection(x, y),
                                isPaintJelly, -1);
}

engine::Routine Dig::DigOut() {
  Slot* cell = slot.Get();
  BoardManager* board = BoardManager::main;
  if (cell == nullptr || board == nullptr) co_return;
  const int x = cell->x;
  const int y = cell->y;
  const engine::Vec3 at = gameObject()->Position();
  const bool effects = PoolExtension::IsEnablePoolGameEffect();

  // Collect items and treasures fly to their goal icon.
  std::pair<SpawnStringGamePlayingType, CollectBlockType> collect{SpawnStringGamePlayingType::EffectDiggingCollect,
                                                                 CollectBlockType::Null};
  // Only candy and treasures set a goal; for other contents `collect.second` stays Null, which
  // leads to the branches further down.
  const DigContent content = ContentOf(blockType);
  if (content == DigContent::Candy)
    collect = {SpawnStringGamePlayingType::EffectDiggingCollect, CollectBlockType::DiggingCandy};
  else if (content == DigContent::TreasureG1)
    collect = {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG1, CollectBlockType::DiggingTreasure_G1};
  else if (content == DigContent::TreasureG2)
    collect = {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG2, CollectBlockType::DiggingTreasure_G2};
  else if (content == DigContent::TreasureG3)
    collect = {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG3, CollectBlockType::DiggingTreasure_G3};

  if (collect.second != CollectBlockType::Null) {
    // Held weakly because the pooled item may be gone when the wait below ends; it is fetched
    // again after it.
    engine::WeakRef<GameObject> item;
    auto* ownSprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::Pools::Has("GamePlaying")) {
      if (GameObject* obj = SpawnStringGamePlaying::GetSpawnObject(collect.first)) {
        obj->SetPosition(at);
        obj->SetLocalScale({1, 1, 1});
        if (auto* inner = obj->GetComponentInChildren<engine::SpriteRenderer>(true)) {
          // During the wait the item is drawn on the block's own layer; with effects on, the
          // trail's layer takes over after it.
          if (ownSprite != nullptr) inner->SetSortingLayerName(ownSprite->SortingLayerName());
          inner->SetColor({1, 1, 1, 1});
        }
        item = obj;
      }
    }
    co_await engine::WaitSeconds{0.5};
    GameObject* obj = item.Get();
    if (obj != nullptr && effects) {
      if (GameObject* trail = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectTrail)) {
        trail->SetParent(obj, false);
        trail->SetLocalPosition({});
        auto* trailSprite = trail->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (auto* inner = obj->GetComponentInChildren<engine::SpriteRenderer>(true); inner != nullptr && trailSprite != nullptr)
          inner->SetSortingLayerName(trailSprite->SortingLayerName());
        CPanelGameUI* hud = CPanelGameUI::Instance();
        const engine::Vec3 icon = hud != nullptr ? hud->GetCollectObjectGameCameraPosition(collect.second) : at;
        // The trail goes back to its pool after the time a throw from here to the goal icon takes;
        // without a HUD, `at` serves as the icon's place.
        PoolExtension::PoolGameEffect().Despawn(trail, GameMain::CalculateThrowingTime(trail->Position(), icon));
      }
    }
    if (GameMain* game = GameMain::main) {
      // Both calls run even if no item could be spawned, with `obj` null.
      game->PrevThrowCollectItem(collect.second);
      game->ThrowCollectItem(obj, collect.second, 0, std::string("GamePlaying"));
    }
  } else if (content == DigContent::Bomb) {
    if (effects) {
      EffectAt(SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(0), at, 1.0);
      EffectAt(SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(0), at, 1.0);
    }
    const bool jelly = cell->IsPaintedJelly;
    // With the four calls after it, this makes a diamond of 13 cells: nine around and including
    // (x, y), plus four at distance two. At (4, 4) those are (6, 4), (2, 4), (4, 6) and (4, 2).
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) SlotClushDig(x + dx, y + dy, 0, jelly);
    SlotClushDig(x + 2, y, 0, jelly);
    SlotClushDig(x - 2, y, 0, jelly);
    SlotClushDig(x, y + 2, 0, jelly);
    SlotClushDig(x, y - 2, 0, jelly);
    board->SlotCrush(x, y, false, ScoreType::CrushItem3x3, false, 0, -1, Side::Null, false, -1);
  } else if (content == DigContent::Moves) {
    if (CPanelGameUI* hud = CPanelGameUI::Instance())
      hud->ThrowPurchasedItemEffectForDigging(SpawnStringEffectType::SuccessBuyMove, 5, cell->gameObject()->Position(),
                                              false);
    else if (GameMain::main != nullptr)
      GameMain::main->IncreaseMoveCount(5);  // no HUD to fly to: the moves come at once
    if (GameMain::main != nullptr) GameMain::main->IsGettingItem = true;
  } else if (content == DigContent::Line) {
    if (effects) EffectAt(SpawnStringEffect::GetSpawnEffectObjectVBombCrush(0), at, 1.2);
    const int h = board->boardData != nullptr ? board->boardData->height : MapData::MaxHeight;
    const bool jelly = cell->IsPaintedJelly;
    // Works outwards from the block in both directions: with h 9 and y 2, d 1 crushes rows 3 and
    // 1, d 2 rows 4 and 0, and d 3 to 6 only rows 5 to 8.
    for (int d = 1; d <= h - 1; ++d) {
      if (y + d < h)
        board->SlotCrush(x, y + d, false, ScoreType::ChipCrushByItemBlock, true, 0, 0, Side::Top, jelly, -1);
      if (y - d >= 0)
        board->SlotCrush(x, y - d, false, ScoreType::ChipCrushByItemBlock, true, 0, 0, Side::Bottom, jelly, -1);
    }
    board->SlotCrush(x, y, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1);
  }
  Removal(2.0);
}
