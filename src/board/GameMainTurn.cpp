// The turn loop of GameMain: turn start and end, the between-turn pass, the
// level-long session loop, the banner texts and the level reset.
#include <algorithm>

#include "board/BoardLockHold.h"
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"
#include "engine/Time.h"
#include "engine/ResetRegistry.h"
#include "foundation/GlobalSetting.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "services/AppEventManager.h"
#include "ui/CPanelGameUI.h"

// Runs the level turn by turn. TurnEnd takes a move and starts waitPlayResult, which waits for the
// cascade and runs the between-turn pass, while GamePlaySession loops beside it to judge win, loss
// and shuffle. The two meet through shared flags: isTurnResultEnd says a turn has fully settled,
// isGameResult stops further passes, and eventCount tells the loop that the board may have
// changed. A loss parks the loop on waitContinue until one of the continue methods clears it.
bool GameMain::rewardMove3ByADStart = false;
int32_t GameMain::retryCount = 0;
bool GameMain::showForceAD = true;
bool GameMain::onFirstAction = false;
int GameMain::DefaultSortingLayerID = 0;
int GameMain::GameEffectSortingLayerID = 0;
// Repeats the initial values above, because statics outlive the controller. A new static needs its
// default in both places, or a reset would leave it at its last value.
static const engine::ClassStateReset kClassStateReset{"GameMain", [] {
  GameMain::rewardMove3ByADStart = false;
  GameMain::retryCount = 0;
  GameMain::showForceAD = true;
  GameMain::onFirstAction = false;
  GameMain::DefaultSortingLayerID = 0;
  GameMain::GameEffectSortingLayerID = 0;
}};

namespace {

// Null both without a board and with a board that has no data yet, so callers test one pointer.
MapBoardData* CurrentBoardData() {
  BoardManager* board = BoardManager::main;
  return board != nullptr ? board->boardData : nullptr;
}

bool HasCellGroup() {
  BoardManager* board = BoardManager::main;
  return board != nullptr && board->slotGroup.Get() != nullptr;
}

}  // namespace

// Puts the controller back to the state before a first move. Pooled effects and blocks are
// despawned before the board is removed, and the board is removed only while its cell group still
// exists.
void GameMain::Reset() {
  if (PoolExtension::IsEnablePoolGameEffect()) PoolExtension::PoolGameEffect().DespawnAll();
  if (PoolExtension::IsEnablePoolGameBlocks()) PoolExtension::PoolGameBlocks().DespawnAll();
  if (BoardManager* board = BoardManager::main; board != nullptr && board->slotGroup.Get() != nullptr)
    board->RemoveBoard();
  animate = gravity = matching = rolling = 0;
  isTurnResultEnd = true;
  eventCount = 0;
  lastMovementId = 0;
  score_ = 0;  // the HUD is reset apart
  scoreSettled = false;
  firstChipGeneration = true;
  outOfGame = false;
  ResetBoard();
  isPlaying = true;
  isGameResult = false;
  if (const MapData* level = MapData::Main()) SetMoveCount(level->moveCount);
  isBonusTime = false;
  currentTurn_ = VSTurn::Player;
  PauseControl = false;
  shuffleOccurredCount = 0;
  countOfEachTargetCount.fill(0);
  countOfEachTargetCountPreValue.fill(0);
  UsedBoosterCount.fill(0);
  reachedTheTarget = false;
  IsUseBooster = false;
}

// GamePlaySession waits for this count to reach zero before a shuffle, so a leftover from the
// previous board would hold it up.
void GameMain::ResetBoard() { fillingMilkEffectCount = 0; }

void GameMain::TurnStart() {
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  ComboCount = 0;
  if (MapBoardData* data = CurrentBoardData()) {
    for (MapDataMovingSlot& moving : data->listMovingSlot) moving.TurnStartGamePlay();
    for (MapDataRotationSlot& rotation : data->listRotationSlot) rotation.TurnStartGamePlay();
  }
  if (sessionHooks.removeTutorialOutlineEffect) sessionHooks.removeTutorialOutlineEffect();
}

void GameMain::TurnEnd(bool) {
  SetBestMovesNull();
  // Closed before the move is taken: on the last move the count reaches 0 at once, and the session
  // loop would otherwise declare a loss while the cascade could still win.
  isTurnResultEnd = false;
  SetMoveCount(MoveCount() - 1);
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.UsedMoveCount += 1;
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) {
    // The advert booster is offered late in a level, but never past the third move.
    if (box.UsedMoveCount == 3)
      hud->SetActiveButtonAdBooster(false);
    else if (MoveCount() == 5)
      hud->SetActiveButtonAdBooster(true);
  }
  StartRoutine(waitPlayResult());
}

// Takes no move and counts none as used, unlike TurnEnd; the booster's routine closes and reopens
// the turn itself.
void GameMain::TurnEndAfterUsingBooster() {
  SetBestMovesNull();
  if (sessionHooks.removeTutorialOutlineEffect) sessionHooks.removeTutorialOutlineEffect();
  StartRoutine(waitPlayResultAfterUsingBooster(false));
}

void GameMain::Continue() {
  waitContinue = false;
  isPlaying = true;
  isGameResult = false;
}

// Ignored while play is stopped. Clearing waitContinue also frees a session loop parked after a
// loss.
void GameMain::AddExtraMoves() {
  if (!isPlaying) return;
  IncreaseMoveCount(5);
  waitContinue = false;
}

void GameMain::DoGameContinue() {
  PlayGameBGM();
  waitContinue = false;
  isPlaying = true;
  isGameResult = false;
  // The board that the shuffle gave up on has not changed since: without a
  // new stamp the session loop would never try to shuffle it again.
  if (failReason == GameFailResultReason::ShuffleLimit) EventCounter();
}

engine::Routine GameMain::waitPlayResult() {
  co_await engine::NextFrame{};
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  // Once every goal is claimed the between-turn pass is skipped, so obstacles do not act on a
  // board that is already won.
  if (!isGameResult && !isConnectedPennivale && !IsGameSuccess(true)) {
    co_await waitDynamicBoard(false, 0);
    // The result is tested again because the level can end during the pass just awaited. The
    // banner appears only when exactly 5 moves are left.
    if (!isGameResult && MoveCount() == 5) co_await ShowTextEffect(SpawnStringEffectType::TextEffect5Move);
  }
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isTurnResultEnd = true;
}

// The between-turn pass shared by the opening and by ordinary turns. Every way out calls
// EventCounter, so the session loop checks for a shuffle even when nothing moved. It leaves
// isTurnResultEnd false; the caller must set it true, or a level out of moves is never judged
// lost.
engine::Routine GameMain::waitDynamicBoard(bool firstMove, float delayTime) {
  if (!Slot::isFirstJellyComplete) co_await engine::WaitUntil{[] { return Slot::isFirstJellyComplete; }};
  if (delayTime > 0) co_await engine::WaitSeconds{delayTime};
  isTurnResultEnd = false;
  if (isGameResult) {
    EventCounter();
    co_return;
  }
  // Each paused pass uses up one count and skips all obstacle steps: with a count of 2, this pass
  // and the next do nothing and the third runs in full.
  if (ObsPauseTurnCount > 0) {
    ObsPauseTurnCount -= 1;
    EventCounter();
    co_return;
  }
  co_await waitDynamicBoardCommon(firstMove);
  // The pastry bag and slime are looked for only now, after rails, moving slots, rotation and crow
  // have rearranged the board.
  if (HasPastryBag()) co_await DoShotPastryBag();
  if (HasSlime()) co_await DoBreedingSlime();
  EventCounter();
}

// The steps run strictly one after another, and the board data is fetched anew for each, since the
// board may change or go during the wait before it. With moveBoardForce the rail and crow steps
// are left out.
engine::Routine GameMain::waitDynamicBoardCommon(bool moveBoardForce) {
  if (!completeBombCandyFactory) co_await engine::WaitUntil{[this] { return completeBombCandyFactory; }};
  // Tested after the wait for the candy factories, because their burst may have ended the level.
  if (isConnectedPennivale || isGameResult) co_return;
  if (!moveBoardForce && HasRailStart()) co_await DoMoveRailBoard();
  if (MapBoardData* data = CurrentBoardData(); data != nullptr && !data->listMovingSlot.empty()) {
    if (moveBoardForce && onFirstAction) {
      for (MapDataMovingSlot& moving : data->listMovingSlot) co_await DoScaleMovingBoard(moving);
    } else {
      co_await DoMoveBoard(moveBoardForce);
    }
  }
  if (MapBoardData* data = CurrentBoardData(); data != nullptr && !data->listRotationSlot.empty())
    co_await DoRotationBoard(moveBoardForce);
  if (!moveBoardForce && HasCrow()) co_await DoMoveCrow();
  SetBestMovesNull();
}

// Calls the common pass directly, so a booster neither uses up a paused turn nor sets off the
// pastry bag or the slime. Both final calls run even when the pass was skipped.
engine::Routine GameMain::waitPlayResultAfterUsingBooster(bool) {
  if (!isGameResult && !isConnectedPennivale) {
    isTurnResultEnd = false;
    co_await engine::NextFrame{};
    co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
    co_await waitDynamicBoardCommon(false);
  }
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isTurnResultEnd = true;
  EventCounter();
  TurnStart();
}

engine::Routine GameMain::GamePlaySession() {
  targetBringDownCount = targetBringDownRemainCount;
  isCollectMode = false;
  countOfEachTargetCount.fill(0);
  countOfEachTargetCountPreValue.fill(0);
  if (const MapData* level = MapData::Main()) {
    for (const MapDataCollectBlock& goal : level->collectBlocks) {
      const CollectBlockType type = goal.GetCollectBlockType();
      const int index = static_cast<int>(type);
      // An unnamed goal, one with a count below 1, or one whose type has no place in the arrays is
      // skipped and does not turn on collect mode.
      if (goal.blockType.empty() || goal.count < 1 || index < 0 || index >= kCollectCount) continue;
      countOfEachTargetCount[static_cast<size_t>(index)] = goal.count;
      countOfEachTargetCountPreValue[static_cast<size_t>(index)] = goal.count;
      isCollectMode = true;
      // These two types share one pair of bring-down counters, kept in addition to their own
      // places in the arrays.
      if (type == CollectBlockType::BringDown || type == CollectBlockType::OreoCracker)
        targetBringDownRemainCount = targetBringDownCount = goal.count;
    }
  }
  AppEventManager::m_TempBox.SetTotalCollectCount(countOfEachTargetCount);
  ActiveNumberChocolate(true);

  const auto nextTurn = [this] { return CanINextTurn(); };
  for (;;) {
    // A board is judged only once play has begun: one without a move is
    // not shuffled, or lost, under the goal banner.
    while (!isPlaying || waitingMessageStart) co_await engine::NextFrame{};
    if (!CanIWait() || !completeBombCandyFactory) {
      co_await engine::NextFrame{};
      continue;
    }
    if (IsGameSuccess(false)) {
      ResultGameWin();
      co_return;
    }
    // Waiting here keeps the loop away from the loss test below, so a goal reached with the last
    // move is not judged lost while its items still fly.
    if (IsGameSuccess(true)) {
      // Every goal is claimed; the last items are still on their way.
      co_await engine::WaitUntil{[this] { return IsGameSuccess(false); }};
      ResultGameWin();
      co_return;
    }
    if (MoveCount() <= 0 && isTurnResultEnd && !reachedTheTarget) {
      const MapData* level = MapData::Main();
      // The first score mark picks the reason: with a mark of 1000, a score of 900 fails as
      // ScoreNoStar and 1000 as MissionFailed. Without a level it is MissionFailed.
      const bool noStar = level != nullptr && Score() < level->scorePoint[0];
      ResultGameLose(noStar ? GameFailResultReason::ScoreNoStar : GameFailResultReason::MissionFailed);
      waitContinue = true;
      while (waitContinue) co_await engine::NextFrame{};
    }
    // Turn boundary: the automatic shuffle, at most once per board change.
    while (!CanINextTurn()) co_await engine::NextFrame{};
    if (isGameResult) {
      co_await engine::NextFrame{};
      continue;
    }
    co_await Utils::WaitFor(nextTurn, 0.1);
    while (fillingMilkEffectCount > 0) co_await engine::NextFrame{};
    if (isPlaying && eventCount > shuffleOrder) {
      // Stamped before the shuffle, so a change made during it counts as new. With eventCount 7
      // and shuffleOrder 6 the shuffle runs once; the next round compares 7 with 7 and passes.
      shuffleOrder = eventCount;
      co_await Shuffle(false);
    }
    co_await Utils::WaitFor(nextTurn, 0.1);
    // Guarantees that each round gives up at least one frame, even when no wait above had to
    // suspend.
    co_await engine::NextFrame{};
  }
}

engine::Routine GameMain::ShowTextEffect(SpawnStringEffectType effectTextType) {
  double hold = showTextEffectBaseDelayTime;
  if (!HasCellGroup()) co_return;
  const bool party = effectTextType == SpawnStringEffectType::TextEffectMellithParty;
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  SoundSFX::Play(SFXIndex::SlidePopupHide, false, static_cast<float>(hold));
  if (party) SoundSFX::Play(SFXIndex::MellithFestivalStart);
  if (effectTextType == SpawnStringEffectType::TextEffectShuffle) SoundSFX::Play(SFXIndex::Shuffle);

  // Lives in the routine's frame, so the hold lasts across all the waits below and ends with the
  // routine.
  AnimateHold held(this);
  // Held weakly because the pooled banner may be gone after the frame's wait; it is resolved again
  // before it is despawned.
  engine::WeakRef<engine::GameObject> banner;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (engine::GameObject* b = SpawnStringEffect::GetSpawnEffectObject(effectTextType)) {
      if (engine::Camera* camera = engine::Camera::Main()) b->SetPosition(camera->gameObject()->Position());
      banner = b;
    }
  }
  co_await engine::NextFrame{};

  if (party) {
    if (engine::GameObject* group = BoardManager::main != nullptr ? BoardManager::main->slotGroup.Get() : nullptr;
        group != nullptr && ContentAssistant::main != nullptr) {
      if (engine::GameObject* finale = ContentAssistant::main->GetItem("Eff_Finale")) {
        finale->SetPosition({0, group->Position().y - 4 * BoardManager::slotoffset, 800});
        engine::GameObject::Destroy(finale, 2.2);
      }
    }
    hold = 2;
  }
  // The despawn delay and the wait below use the same length, so the caller resumes about when the
  // banner leaves.
  if (engine::GameObject* b = banner.Get(); b != nullptr && PoolExtension::IsEnablePoolGameEffect())
    PoolExtension::PoolGameEffect().Despawn(b, hold);
  co_await engine::WaitSeconds{hold};

  if (party)
    if (CPanelGameUI* hud = CPanelGameUI::Instance())
      if (engine::GameObject* skip = hud->ObjTouchToSkipEndBonusTime.Get()) skip->SetActive(true);
}

// Tells whether the dig board should scroll on, and sets the scroll's ease and time as a side
// effect. A highest row of 1 gives a linear step at 0.3 of the normal time, 2 a full-length
// bounce, and 3 or more returns false. Without the height hook the row counts as -1 and takes the
// quick step; without the line hook, lines are taken to remain.
bool GameMain::CheckDiggingCondition() {
  const int highest = sessionHooks.searchHighestDigBlock ? sessionHooks.searchHighestDigBlock() : -1;
  if (highest < 2) {
    movingSlotEase = engine::Ease::Linear;
    movingSlotTime = BoardManager::MOVING_SLOT_TIME * 0.3f;
  } else {
    movingSlotEase = engine::Ease::OutBounce;
    movingSlotTime = BoardManager::MOVING_SLOT_TIME;
    if (highest > 2) return false;
  }
  const bool linesEnded = sessionHooks.digCheckLineDataIndexEnd && sessionHooks.digCheckLineDataIndexEnd();
  return !linesEnded;
}

std::vector<GameMain::FromToCoordinate> GameMain::GetMovingPathEachSlot(const MapDataMovingSlot& movingSlot) {
  int sx = movingSlot.startX, sy = movingSlot.startY;
  int tx = movingSlot.targetX, ty = movingSlot.targetY;
  // On the way back the ends change places, so the same block is read from the target and returned
  // to the start.
  if (movingSlot.isMoveReverse()) {
    std::swap(sx, tx);
    std::swap(sy, ty);
  }
  const int dx = tx - sx, dy = ty - sy;
  const int width = movingSlot.width, height = movingSlot.height;
  std::vector<FromToCoordinate> path;
  // Also keeps a negative size from becoming a huge reserve request in the cast below.
  if (width <= 0 || height <= 0) return path;
  path.reserve(static_cast<size_t>(width * height));
  // The cells nearest the direction of travel move first, so none lands on
  // a cell that has not left yet.
  for (int c = 0; c < width; ++c)
    for (int r = 0; r < height; ++r) {
      FromToCoordinate move;
      // For a block 2 wide at x 2 moving to x 4, dx is 2, so the cell at 3 goes to 5 first and
      // then the cell at 2 to 4.
      move.FromX = dx <= 0 ? sx + c : sx + width - 1 - c;
      // startY is the top row and the block extends downwards. With startY 5, height 3 and a
      // downward move, the rows are taken as 3, 4, 5; upwards as 5, 4, 3.
      move.FromY = dy >= 0 ? sy - r : sy - height + 1 + r;
      move.ToX = move.FromX + dx;
      move.ToY = move.FromY + dy;
      path.push_back(move);
    }
  return path;
}
