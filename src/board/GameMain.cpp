/*
 * Keeps the score, moves, combo and goals of a running board and turns matches into crushes,
 * specials and goal progress. Each goal has two counters: one falls when an item is claimed, the
 * other when it lands, and a flight routine usually runs in between. FindAndMatchOnce picks the
 * best match and hands it to MatchSolution, which crushes the cells through BoardManager and
 * claims a goal item for a special it made. After a claim the item must be thrown once or counted
 * once with countPrevValue false, or the two counters drift apart.
 */
#include "board/GameMain.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/CollectClaim.h"
#include "level/MapData.h"
#include "board/MatchScan.h"
#include "level/Powerup.h"
#include "board/ScoreManager.h"
#include "level/ScoreType.h"
#include "board/Slot.h"
#include "level/MapBoardData.h"
#include "board/SlotForChip.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SortingLayers.h"
#include "engine/SoundManager.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "net/NetCommonData.h"
#include "services/AppEventManager.h"
#include "ui/CPanelGameUI.h"

GameMain* GameMain::main = nullptr;

namespace {

bool ValidCollect(CollectBlockType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < GameMain::kCollectCount;
}

std::vector<engine::SpriteRenderer*> SpritesOf(engine::GameObject* item) {
  return item->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

// A flown item leaves: destroyed, or reset and returned to its pool.
void RemoveItem(engine::GameObject* item, const std::optional<std::string>& pool) {
  if (item == nullptr) return;
  if (pool) {
    // An item whose pool is gone, or which the pool no longer lists as spawned, is destroyed
    // instead. Scale and colour go back to 1 before the return because a flight shrinks and fades
    // its item, and the next user of the pooled copy would receive it that way.
    if (engine::SpawnPool* p = engine::Pools::Find(*pool); p != nullptr && p->IsSpawned(item)) {
      item->SetLocalScale({1, 1, 1});
      for (auto* r : SpritesOf(item)) r->SetColor({1, 1, 1, 1});
      p->Despawn(item);
      return;
    }
  }
  engine::GameObject::Destroy(item);
}

// A flight under way. It ends with a landing, or, when its routine is stopped
// first, lands on the spot, so the in-flight count never stays raised and a
// claimed item is never lost.
class PendingLanding {
 public:
  PendingLanding(GameMain* game, CollectBlockType type) : game_(game), type_(type) {
    game->throwingCollectItemCount += 1;
  }
  ~PendingLanding() { Land(counts); }
  PendingLanding(const PendingLanding&) = delete;
  PendingLanding& operator=(const PendingLanding&) = delete;

  // False once the goal is known to be done: then nothing counts.
  bool counts = true;

  void Land(bool count) {
    // A normal flight gets here twice, once from the routine and once from the destructor; the
    // flag makes the second call do nothing, so the item counts once.
    if (done_) return;
    done_ = true;
    GameMain* game = game_.Get();
    if (game == nullptr) return;
    if (game->throwingCollectItemCount > 0) game->throwingCollectItemCount -= 1;
    // A GameMain that is being destroyed still has its in-flight count lowered, but its goals,
    // score and HUD are left alone.
    if (count && !game->IsDestroying()) game->DecreaseCollect(type_, false);
  }

 private:
  engine::WeakRef<GameMain> game_;
  CollectBlockType type_;
  bool done_ = false;
};

}  // namespace

GameMain::GameMain() {
  main = this;
  movingSlotTime = BoardManager::MOVING_SLOT_TIME;
  DefaultSortingLayerID = engine::SortingLayers::IndexOf("Default");
  GameEffectSortingLayerID = engine::SortingLayers::IndexOf("GameEffect");
}

GameMain::~GameMain() {
  if (main == this) main = nullptr;
}

void GameMain::SetScore(int32_t value) {
  score_ = value;
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->SetTargetScore(score_);
}

void GameMain::SetMoveCount(int32_t value) {
  // Kept from going below 0 because ControlAssistant::CanSwipe only tests that the count differs
  // from 0, so a negative one would still let swipes through.
  moveCount_ = std::max(0, value);
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->SetMoveCount(moveCount_);
}

void GameMain::PlayGameBGM() { engine::SoundManager::PlayMusic("BGM"); }

void GameMain::PlaySoundBlockRemove() {
  // However many blocks go at once, the sound is asked for once until the next Update lowers the
  // flag.
  if (soundBlockCrushCap) return;
  soundBlockCrushCap = true;
  SoundSFX::PlayCap(SFXIndex::BlockRemove);
}

void GameMain::PlaySoundBlockDrop() {
  if (soundBlockDropCap) return;
  soundBlockDropCap = true;
  SoundSFX::PlayCap(SFXIndex::BlockDrop);
}

void GameMain::Update() {
  soundBlockCrushCap = false;
  soundBlockDropCap = false;
}

void GameMain::ActiveNumberChocolate(int inOrder) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  // Opening removes blocks from the board, so walk a copy.
  const auto blocks = board->listNumberChocolate;
  for (const auto& block : blocks)
    if (NumberChocolateBlock* b = block.Get()) b->ActiveNumberChocolate(inOrder);
}

// --- goals

void GameMain::PrevThrowCollectItem(CollectBlockType collectBlockType) {
  if (!ValidCollect(collectBlockType)) return;
  int32_t& pre = countOfEachTargetCountPreValue[static_cast<size_t>(collectBlockType)];
  // Stops at 0, so claims beyond the goal are harmless. A counter at 0 means that enough items are
  // landed or on their way, which is what the callers test before they start another trail.
  if (pre > 0) pre -= 1;
  if (collectBlockType == CollectBlockType::ChocolateJail) canMakeChocolateJail = false;
}

void GameMain::DecreaseCollect(CollectBlockType collectBlockType, bool countPrevValue) {
  if (countPrevValue) PrevThrowCollectItem(collectBlockType);
  BoardManager* board = BoardManager::main;
  // Done before the goal checks, so the friends left on the board are tracked even without such a
  // goal, and before the HUD update below, which shows this number.
  if (collectBlockType == CollectBlockType::RescueFriend && board != nullptr) board->remainRescueFriendInBoard -= 1;
  if (!ValidCollect(collectBlockType)) return;
  int32_t& landed = countOfEachTargetCount[static_cast<size_t>(collectBlockType)];
  CPanelGameUI* hud = CPanelGameUI::Instance();
  // Items that land after the goal is met change no counter and give no score.
  if (landed > 0) {
    landed -= 1;
    SetScore(score_ + ScoreManager::Instance()->GetScoreUnit(ScoreType::CollectItem));
    if (hud == nullptr) return;
    const bool editor = MapData::hooks.isEditorScene && MapData::hooks.isEditorScene();
    // Outside the editor scene the HUD shows the friends left on the board rather than the goal
    // counter.
    const int32_t shown = collectBlockType == CollectBlockType::RescueFriend && !editor && board != nullptr
                              ? board->remainRescueFriendInBoard
                              : landed;
    hud->UpdateCollect(collectBlockType, shown);
  } else if (collectBlockType == CollectBlockType::PennivaleConnect && hud != nullptr) {
    hud->UpdateCollect(CollectBlockType::PennivaleConnect, -1);
  }
}

void GameMain::DecreaseCollectCandy(engine::Vec3 startPos, int id) {
  if (id < 0 || id >= 6) return;
  // Tests the claimed counter, not the landed one. With 3 candies still in flight the landed
  // counter is 3 but this one is 0, so a further candy starts no trail.
  if (countOfEachTargetCountPreValue[static_cast<size_t>(id)] <= 0) return;
  const auto type = static_cast<CollectBlockType>(id);
  PrevThrowCollectItem(type);
  engine::GameObject* trail = nullptr;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    // Adding the id relies on the six tail effects standing in the same order as the six candy
    // goals; both enums must change together.
    trail = SpawnStringEffect::GetSpawnEffectObject(
        static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::CandyCollectTailBlockRed) + id));
    if (trail != nullptr) trail->SetPosition(startPos);
  }
  ThrowCollectItem(trail, type, 0, std::string("GameEffect"));
}

float GameMain::CalculateThrowingTime(engine::Vec3 startPos, engine::Vec3 targetPos) {
  const float distance = (targetPos - startPos).Length();
  // The time grows with the cube root of the distance, so far throws do not drag on: distance 68
  // takes throwFlyingTime, 544 (eight times as far) takes twice that, and 8.5 takes half.
  return throwFlyingTime * std::cbrt(distance / 68.0f);
}

void GameMain::ThrowCollectItem(engine::GameObject* objThrowItem, CollectBlockType collectBlockType,
                                float startDelay, std::optional<std::string> pool) {
  // Nothing to fly: the item counts at once, so no goal waits for a landing
  // that never comes.
  if (objThrowItem == nullptr || objThrowItem->IsDestroying()) {
    DecreaseCollect(collectBlockType, false);
    return;
  }
  StartRoutine(FlyCollectItem(objThrowItem, collectBlockType, startDelay, std::move(pool)));
}

engine::Routine GameMain::ResetThrowingTerm() {
  // Flights started within one frame see a rising count and leave one after another; once the
  // frame ends the next group starts from 0 again.
  co_await engine::EndOfFrame{};
  throwingIntervalCount = 0;
}

engine::Routine GameMain::FlyCollectItem(engine::GameObject* item, CollectBlockType type, float startDelay,
                                         std::optional<std::string> pool) {
  // Made before the first co_await, so that stopping the routine at any wait below still runs its
  // destructor and lands the item.
  PendingLanding landing(this, type);
  // The item can be destroyed while the routine waits. After a co_await only this reference may be
  // used, not the raw pointer.
  engine::WeakRef<engine::GameObject> itemRef(item);
  CPanelGameUI* hud = CPanelGameUI::Instance();
  const engine::Vec3 start = item->Position();
  const engine::Vec3 target = hud != nullptr ? hud->GetCollectObjectGameCameraPosition(type) : start;
  const float t = CalculateThrowingTime(start, target);

  // PennivaleConnect is left out because DecreaseCollect still reports it to the HUD when its
  // counter is 0, so its flight has to land as usual.
  if (type != CollectBlockType::PennivaleConnect && ValidCollect(type) &&
      countOfEachTargetCount[static_cast<size_t>(type)] == 0) {
    // The goal is already done: nothing flies and nothing counts.
    landing.counts = false;
    // The flight time is still waited out, which keeps the in-flight count raised for as long as a
    // real flight of that length.
    co_await engine::WaitSeconds{t};
    RemoveItem(itemRef.Get(), pool);
    landing.Land(false);
    co_return;
  }

  const int k = throwingIntervalCount;
  throwingIntervalCount += 1;
  StartRoutine(ResetThrowingTerm());
  // The first item of a frame has k = 0 and leaves at once; the third has k = 2 and leaves two
  // intervals later.
  const float stagger = static_cast<float>(k) * throwingIntervalTime;
  for (auto* r : SpritesOf(item)) r->SetColor({1, 1, 1, 1});
  if (type != CollectBlockType::PocketCandy) SoundSFX::PlayCapDelay(this, t, SFXIndex::CollectGet);
  engine::Tweens::Move(item, target, t).SetDelay(stagger).SetEase(engine::Ease::InOutCubic);
  const float fadeLead = hud != nullptr && hud->IsOrientationPortrait() ? 0.3f : 0.2f;
  // Held at 0 because a flight shorter than the lead would give a negative delay.
  const float fadeAt = std::max(0.0f, t + stagger - fadeLead);
  for (auto* r : SpritesOf(item)) engine::Tweens::Fade(r, 0, 0.1).SetDelay(fadeAt);

  const int typeIndex = static_cast<int>(type);
  const engine::Vec3 scale = item->LocalScale();
  // The first six goals, the plain candies, keep their size in flight. The others swell to 1.18
  // times their scale in the first half and shrink in the second. startDelay shifts only these
  // scale tweens, not the move or the landing.
  if (type == CollectBlockType::RescueGingerMan || typeIndex >= 6) {
    const bool figure = type == CollectBlockType::RescueGingerMan;
    if (type == CollectBlockType::Crow || type == CollectBlockType::MagicalCrow)
      StartRoutine(Utils::LookAtTarget(item, t));
    const float end = figure ? 0.1f : 0.5f;
    engine::Tweens::Scale(item, scale * 1.18f, t / 2).SetDelay(startDelay);
    engine::Tweens::Scale(item, {end, end, end}, t / 2).SetDelay(t / 2 + startDelay);
  }

  // The item lands fadeLead before the end of its move: with t = 0.6 and a stagger of 0.1 in
  // portrait it is removed and counted after 0.4 seconds, not 0.7.
  co_await engine::WaitSeconds{t + stagger - fadeLead};
  RemoveItem(itemRef.Get(), pool);
  landing.Land(true);
}

void GameMain::CheckRescueGingerMan(int x, int y) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return;
  const MapBoardData& data = *board->boardData;
  const RescueGingerManSize size = data.rescueGinerManSize.Get(x, y, RescueGingerManSize::Null);
  if (size == RescueGingerManSize::Null) return;
  // The two tables tell how far this cell lies from the figure's origin cell. For x = 4, y = 5
  // with offsets 1 and 2 the origin is (3, 7), and the loops walk from there up in x and down in
  // y, so any cell of the figure leads to the same check.
  const int ox = x - data.rescueGingerManSubPosX.Get(x, y, 0);
  const int oy = y + data.rescueGingerManSubPosY.Get(x, y, 0);
  for (int i = 0; i < Utils::GetRescueGingerManSizeHeight(size); ++i) {
    for (int j = 0; j < Utils::GetRescueGingerManSizeWidth(size); ++j) {
      Slot* cell = board->GetSlotFromSlotPosition(ox + j, oy - i);
      if (cell == nullptr) continue;
      // One cell that is still covered is enough to keep the whole figure in place; a later call
      // has to try again.
      if (cell->IsExistRockCandy()) return;
      if (BlockInterface* block = cell->GetBlock()) {
        const int kind = static_cast<int>(block->blockType);
        // The range test relies on the SpriteDrink kinds forming one unbroken run in the enum.
        if (block->blockType == IBlockType::ChocolateJail || block->blockType == IBlockType::GreenSlimeChild ||
            (kind >= static_cast<int>(IBlockType::SpriteDrink_1_HP1) &&
             kind <= static_cast<int>(IBlockType::SpriteDrink_6_HP3)))
          return;
      }
    }
  }
  Slot* origin = board->GetSlotFromSlotPosition(ox, oy);
  if (origin == nullptr) return;
  const std::string key = std::to_string(origin->x) + "x" + std::to_string(origin->y);
  const auto it = board->ObjRescueGingerMan.find(key);
  if (it == board->ObjRescueGingerMan.end()) return;
  engine::GameObject* figure = it->second.Get();
  // Taken out of the map before the flight starts, so another call for a cell of the same figure
  // finds nothing and cannot count it twice.
  board->ObjRescueGingerMan.erase(it);
  // A figure that cannot fly (its object gone, or no routine to fly it) is
  // freed on the spot; the rescue routine always waits before it lands.
  if (figure == nullptr || figure->IsDestroying() ||
      !StartRoutine(AnimateRescueGingerManObject(figure, size)).IsRunning())
    DecreaseCollect(CollectBlockType::RescueGingerMan, true);
}

engine::Routine GameMain::AnimateRescueGingerManObject(engine::GameObject* objBear, RescueGingerManSize size) {
  engine::WeakRef<engine::GameObject> bear(objBear);
  // Claimed before the wait, so the claimed counter falls at once, and a routine stopped during
  // the wait still counts the figure through the claim's destructor.
  CollectClaim claim(CollectBlockType::RescueGingerMan);
  if (auto* animator = objBear->GetComponent<engine::Animator>()) {
    const bool wide = Utils::GetRescueGingerManSizeHeight(size) < Utils::GetRescueGingerManSizeWidth(size);
    animator->SetTrigger(wide ? "Rotation" : "NoRotation");
  }
  for (auto* r : SpritesOf(objBear)) r->SetSortingLayerName("GameEffect");
  SoundSFX::Play(SFXIndex::GingerManRemove);
  co_await engine::WaitSeconds{1.0};
  // If the figure was destroyed during the wait this passes null, and the item counts without a
  // flight.
  claim.Throw(bear.Get(), 0.1f, std::nullopt);
}

// --- matching

int GameMain::MatchRun(int x, int y, int dx, int dy, int colour, int* potential, std::vector<Slot*>* cells) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return 0;
  const int width = board->boardData != nullptr ? board->boardData->width : MapData::MaxWidth;
  const int height = board->boardData != nullptr ? board->boardData->height : MapData::MaxHeight;
  int n = 0;
  for (int cx = x + dx, cy = y + dy; cx >= 0 && cx < width && cy >= 0 && cy < height; cx += dx, cy += dy) {
    Slot* cell = board->GetSlot(cx, cy);
    if (cell == nullptr || !cell->canBeCrush) break;
    Chip* c = cell->GetChip();
    if (c == nullptr || c->id != colour || !c->IsMatchable()) break;
    if (potential != nullptr) *potential += c->GetPotential();
    if (cells != nullptr) cells->push_back(cell);
    ++n;
  }
  return n;
}

namespace {

// Every cell's scan that found a match, column by column, bottom to top.
template <class Visit>
void VisitSolutions(Visit&& visit) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return;
  MatchScan scan(*board);
  for (Slot* const* cell = scan.CandidatesBegin(); cell != scan.CandidatesEnd(); ++cell)
    if (std::optional<GameMain::Solution> s = (*cell)->slotForChip->MatchAnaliz(false, &scan)) visit(*s);
}

}  // namespace

std::vector<GameMain::Solution> GameMain::FindSolutions() const {
  std::vector<Solution> found;
  VisitSolutions([&](const Solution& s) { found.push_back(s); });
  return found;
}

std::optional<GameMain::Solution> GameMain::BestSolution(const std::vector<Solution>& found) {
  std::optional<Solution> best;
  // Strictly greater only: between equals the leftmost column, then the lowest row, wins.
  for (const Solution& s : found)
    if (!best || s.potential > best->potential) best = s;
  return best;
}

bool GameMain::FindAndMatchOnce() {
  BoardManager* board = BoardManager::main;
  if ((!isPlaying && !isBonusTime) || board == nullptr || board->slotGroup.Get() == nullptr) return false;
  // With no chip falling a chip's place and its neighbours do not count
  // (Chip::IsMatchable): what the search reads is then all in MatchInputs
  // and the cell table, and a board that kept them finds nothing again.
  const MatchStillness now{board, board->boardData, MatchInputs::Count(), board->RoadChanges()};
  // The remembered result holds only under these conditions. While chips fall, a match can appear
  // without any change to the values kept in `now`.
  const bool still = main == this && gravity == 0;
  if (still && noMatchAt_ == now) return false;
  // BestSolution over FindSolutions, without the list.
  std::optional<Solution> best;
  VisitSolutions([&](const Solution& s) {
    if (!best || s.potential > best->potential) best = s;
  });
  if (!best) {
    // Only a search that found nothing is remembered; one made while chips fall wipes the memory
    // instead of storing a result that may soon be untrue.
    if (still) noMatchAt_ = now;
    else noMatchAt_.reset();
    return false;
  }
  // Forgotten before the match is carried out, since the crushes change the board. Only one match
  // is made per call, and the next search sees what it left behind.
  noMatchAt_.reset();
  MatchSolution(*best);
  return true;
}

engine::Routine GameMain::FindingSolutionsRoutine() {
  for (;;) {
    FindAndMatchOnce();
    co_await engine::NextFrame{};
  }
}

void GameMain::IncCombo() {
  // The sounds run from Combo_1 to nine places after it: a ComboCount of 0 plays the first, 9 the
  // tenth, and 12 the tenth again. The count is raised afterwards, so the first match of a combo
  // uses 0.
  SoundSFX::PlayCap(static_cast<SFXIndex>(static_cast<int>(SFXIndex::Combo_1) + std::min(ComboCount, 9)));
  ComboCount += 1;
}

void GameMain::DecreaseCollectMakeSpecialBlock(CollectBlockType type, engine::Vec3 position, int colorId) {
  // With the claimed counter at 0 the goal is already covered by items landed or in flight, so a
  // further special claims nothing.
  if (!ValidCollect(type) || countOfEachTargetCountPreValue[static_cast<size_t>(type)] == 0) return;
  std::optional<SpawnStringEffectType> kind;
  if (type == CollectBlockType::MakeSimpleBomb || type == CollectBlockType::MakeHBomb ||
      type == CollectBlockType::MakeVBomb) {
    // A colour outside the six leaves `kind` empty; the special is still claimed below and then
    // counts without a trail.
    if (colorId >= 0 && colorId < 6)
      kind = static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::CandyCollectTailRed) + colorId);
  } else if (type == CollectBlockType::MakeRainbowChip) {
    kind = SpawnStringEffectType::CollectMakeRainbowBlock;
  } else if (type == CollectBlockType::MakeCandyChip) {
    kind = SpawnStringEffectType::CollectMakeCandyBlock;
  }
  PrevThrowCollectItem(type);
  engine::GameObject* item = nullptr;
  if (kind && PoolExtension::IsEnablePoolGameEffect()) item = SpawnStringEffect::GetSpawnEffectObject(*kind);
  if (item != nullptr) {
    item->SetLocalScale({1, 1, 1});
    item->SetPosition(position);
  }
  // Without a trail the claim counts on the spot (ThrowCollectItem).
  ThrowCollectItem(item, type, 0, std::string("GameEffect"));
}

void GameMain::MatchSolution(const Solution& solution) {
  eventCount += 1;
  BoardManager* board = BoardManager::main;
  Slot* own = board != nullptr ? board->GetSlot(solution.x, solution.y) : nullptr;
  Chip* ownChip = own != nullptr ? own->GetChip() : nullptr;
  // The solution holds only a place and counts, so the cell and its chip are read and tested again
  // here; if they no longer fit, nothing is crushed.
  if (ownChip == nullptr || !own->canBeCrush || !ownChip->IsMatchable()) return;
  const int colour = ownChip->id;
  // The matched cells with their chips as the runs found them, then the own cell.
  struct Matched {
    Slot* cell;
    Chip* chip;
  };
  std::vector<Matched> matched;
  matched.reserve(MapData::MaxWidth + MapData::MaxHeight);
  {
    // MatchRun, keeping each cell's chip.
    const int width = board->boardData != nullptr ? board->boardData->width : MapData::MaxWidth;
    const int height = board->boardData != nullptr ? board->boardData->height : MapData::MaxHeight;
    const auto run = [&](int dx, int dy) {
      for (int cx = solution.x + dx, cy = solution.y + dy; cx >= 0 && cx < width && cy >= 0 && cy < height;
           cx += dx, cy += dy) {
        Slot* cell = board->GetSlot(cx, cy);
        if (cell == nullptr || !cell->canBeCrush) break;
        Chip* c = cell->GetChip();
        if (c == nullptr || c->id != colour || !c->IsMatchable()) break;
        matched.push_back({cell, c});
      }
    };
    if (solution.h) {
      run(1, 0);
      run(-1, 0);
    }
    if (solution.v) {
      run(0, 1);
      run(0, -1);
    }
  }
  matched.push_back({own, ownChip});
  // The special lands on the chip moved last; the first of equal stamps wins.
  Slot* place = own;
  // A stamp must be above -1 to win. If none is, the special lands on the solution's own cell and
  // fromCrushId stays -1. With stamps 4, 9, 9 the first 9 wins, and since the own cell stands last
  // in the list, a neighbour with an equal stamp goes before it.
  int bestStamp = -1, fromCrushId = -1;
  for (const Matched& m : matched)
    if (m.chip->movementID > bestStamp) {
      bestStamp = m.chip->movementID;
      place = m.cell;
      fromCrushId = m.chip->id;
    }
  bool doPaintJelly = false;
  // Read for the whole match before the first crush. One painted cell is enough for every crush of
  // this match to be told to paint.
  if (MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Jelly)
    doPaintJelly = std::any_of(matched.begin(), matched.end(), [](const Matched& m) { return m.cell->IsPaintedJelly; });

  const int c = solution.count;
  const int h = solution.negH + solution.posH, v = solution.negV + solution.posV;
  const int px = place->x, py = place->y;
  // Matches of up to three leave no special: every cell is crushed alike and the score is given
  // once, at the chosen cell.
  if (c <= 3) {
    for (const Matched& m : matched)
      board->SlotCrush(m.cell->x, m.cell->y, true, ScoreType::None, true, 0, fromCrushId, Side::Null, doPaintJelly, -1);
    IncCombo();
    board->SetScore(px, py, ScoreType::Match3, fromCrushId, 0);
    return;
  }
  Powerup kind = Powerup::RainbowBomb;
  ScoreType scoreType = ScoreType::MakeItem5x1;
  CollectBlockType goal = CollectBlockType::MakeRainbowChip;
  // Four cells give the bomb named for the direction across the match: a vertical match makes
  // ColorHBomb, a horizontal one ColorVBomb. From five on, a match along both axes with h = 2 and
  // v = 2 makes SimpleBomb, while h = 4, or five in a single line, keeps the RainbowBomb set
  // above.
  if (c == 4) {
    kind = solution.v ? Powerup::ColorHBomb : Powerup::ColorVBomb;
    scoreType = ScoreType::MakeItem4x1;
    goal = solution.v ? CollectBlockType::MakeHBomb : CollectBlockType::MakeVBomb;
  } else if (solution.h && solution.v && h <= 3 && v <= 3) {
    kind = Powerup::SimpleBomb;
    scoreType = ScoreType::MakeItem3x3;
    goal = CollectBlockType::MakeSimpleBomb;
  }
  IncCombo();
  // The cell that receives the special is crushed first, and it alone carries the score type; the
  // crushes in the last loop pass None, so the match is not scored again for each cell.
  board->SlotCrush(px, py, true, scoreType, true, c - 1, fromCrushId, Side::Null, doPaintJelly, -1);
  // A chip that is still in the cell after the crush has to go before the special is put there.
  if (Chip* left = place->GetChip()) left->HideChip(true);
  const engine::Vec3 at = place->gameObject()->Position();
  switch (kind) {
    case Powerup::ColorHBomb: board->GetNewColorHBomb(px, py, at, solution.color, true); break;
    case Powerup::ColorVBomb: board->GetNewColorVBomb(px, py, at, solution.color, true); break;
    case Powerup::SimpleBomb: board->GetNewBomb(px, py, at, solution.color, true); break;
    default: board->GetNewRainbowBomb(px, py, at, true); break;
  }
  // The 0 for a rainbow bomb is only a filler, since the colour is read for the three coloured
  // bombs alone.
  DecreaseCollectMakeSpecialBlock(goal, at, kind == Powerup::RainbowBomb ? 0 : solution.color);
  AppEventManager::m_TempBox.CountMadeSpecial(kind, bestStamp, lastMovementId, CurrentTurn() == VSTurn::Player);
  // This cell was crushed above and now holds the new special, which a second crush in the loop
  // below would hit.
  std::erase_if(matched, [place](const Matched& m) { return m.cell == place; });
  SoundSFX::PlayCap(SFXIndex::Fusion);
  // From here on only the cells are used. The chip pointers were taken before the crushes and may
  // no longer be valid.
  for (const Matched& m : matched) {
    Slot* cell = m.cell;
    // Asked again: the crushes so far may have changed what the cell holds.
    Chip* chip = cell->GetChip();
    if (chip != nullptr && chip->chipType == ChipType::SimpleChip) {
      // A plain chip flies into the special unless an obstacle of its cell took the hit.
      if (!board->SlotCrush(cell->x, cell->y, true, ScoreType::None, false, 0, fromCrushId, Side::Null, doPaintJelly, -1))
        chip->CombineBomb(px, py);
    } else {
      board->SlotCrush(cell->x, cell->y, true, ScoreType::None, true, 0, fromCrushId, Side::Null, doPaintJelly, -1);
    }
  }
}
