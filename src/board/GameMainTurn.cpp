// The turn loop of GameMain: turn start and end, the between-turn pass and
// the level reset.
#include "board/GameMain.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"

bool GameMain::rewardMove3ByADStart = false;
int32_t GameMain::retryCount = 0;
bool GameMain::showForceAD = true;
bool GameMain::onFirstAction = false;
int GameMain::DefaultSortingLayerID = 0;
int GameMain::GameEffectSortingLayerID = 0;

void GameMain::Reset() {
  animate = gravity = matching = rolling = 0;
  isTurnResultEnd = true;
  eventCount = 0;
  lastMovementId = 0;
  score_ = 0;
  firstChipGeneration = true;
  outOfGame = false;
  ResetBoard();
  isPlaying = true;
  isGameResult = false;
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

void GameMain::ResetBoard() { fillingMilkEffectCount = 0; }

void GameMain::TurnStart() {
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  ComboCount = 0;
}

void GameMain::TurnEnd(bool) {
  SetBestMovesNull();
  isTurnResultEnd = false;
  SetMoveCount(MoveCount() - 1);
  StartRoutine(waitPlayResult());
}

void GameMain::TurnEndAfterUsingBooster() {
  SetBestMovesNull();
  StartRoutine(waitPlayResultAfterUsingBooster(false));
}

void GameMain::Continue() {
  waitContinue = false;
  isPlaying = true;
  isGameResult = false;
}

void GameMain::AddExtraMoves() {
  if (!isPlaying) return;
  IncreaseMoveCount(5);
  waitContinue = false;
}

engine::Routine GameMain::waitPlayResult() {
  co_await engine::NextFrame{};
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isTurnResultEnd = true;
}

engine::Routine GameMain::waitDynamicBoard(bool, float) {
  EventCounter();
  co_return;
}

engine::Routine GameMain::waitDynamicBoardCommon(bool) { co_return; }

engine::Routine GameMain::waitPlayResultAfterUsingBooster(bool) {
  if (!isGameResult && !isConnectedPennivale) {
    isTurnResultEnd = false;
    co_await engine::NextFrame{};
    co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  }
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isTurnResultEnd = true;
  EventCounter();
  TurnStart();
}

engine::Routine GameMain::GamePlaySession() { co_return; }

engine::Routine GameMain::ShowTextEffect(SpawnStringEffectType) { co_return; }

bool GameMain::CheckDiggingCondition() { return true; }

std::vector<GameMain::FromToCoordinate> GameMain::GetMovingPathEachSlot(const MapDataMovingSlot&) { return {}; }
