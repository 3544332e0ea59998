#pragma once
// The analytics context of the app run: per-run and per-level counters and
// the context of the next events. The board writes it directly; the event
// builders read it.
#include <cstdint>
#include <numeric>
#include <vector>

#include "level/Powerup.h"
#include "data/BoosterType.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "services/AppEventVocabulary.h"

class AppEventTempBox {
 public:
  AdAccessedBy adAccessedBy = AdAccessedBy::Etc;
  CoinCategory coinCategory = CoinCategory::Null;
  int32_t countFailStreak = 0;
  engine::DateTime dateTimeGameStart = engine::Clock::Now();
  int32_t didAreaTutorialPlay = 0;
  int32_t didClearLastPlayedLevel = -1;
  // -1 quit, 1 retry, 0 loss.
  int32_t didPlayerQuit = 0;
  int32_t gameContinueCount = 0;
  int32_t GameUnMatchedMoveBlockCount = 0;
  int32_t howManyMakeBlock2x2 = 0;
  int32_t howManyMakeBlock3x3 = 0;
  int32_t howManyMakeBlock4x1 = 0;
  int32_t howManyMakeBlock5x1 = 0;
  bool IsFirstLevelFail = false;
  // A continue was bought with coins in this run.
  bool isPurchaseInGameOver = false;
  BoosterType itemTypeUsedRightBefore = BoosterType::NONE;
  std::vector<BoosterType> listUsedBoosterOrder;
  int32_t NumOfItemsAlreadyUsedInLevel = 0;
  int32_t prevGameBestScore = 0;
  int32_t prevGameClearCount = 0;
  int32_t prevGameFailCount = 0;
  int32_t prevGamePlayCount = 0;
  int32_t prevGameStar = 0;
  int32_t sessionGameClearCount = 0;
  int32_t sessionGameFailCount = 0;
  int32_t sessionGamePlayCount = 0;
  int32_t totalCollectCount = 0;
  int32_t UsedMoveCount = 0;
  int32_t GetTokenCountInLevel = 0;
  bool CompleteToGetToken = false;
  bool firstSessionFailCheck = true;
  // Start of the seconds since the last step of a buying or advert funnel.
  engine::DateTime PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  // Set by the level clear popup; read by its closing report.
  StageClearPopupClosedAction stageClearedPopupClosedAction = StageClearPopupClosedAction::None;
  // Coins spent in this run.
  int32_t TotalSpentCoin = 0;
  // How the next push-opened report says the session began.
  SessionStartedAs remotePushAs = SessionStartedAs::Relaunched;

  // The per-level reset at every level start.
  void InitGamePlay() {
    dateTimeGameStart = engine::Clock::Now();
    listUsedBoosterOrder.clear();
    totalCollectCount = gameContinueCount = NumOfItemsAlreadyUsedInLevel = howManyMakeBlock5x1 = 0;
    GameUnMatchedMoveBlockCount = howManyMakeBlock2x2 = howManyMakeBlock3x3 = howManyMakeBlock4x1 = 0;
    UsedMoveCount = GetTokenCountInLevel = 0;
    CompleteToGetToken = false;
    itemTypeUsedRightBefore = BoosterType::NONE;
  }

  // A special made by a match. Only the player's own swap counts: the chip
  // the special lands on carries the last stamp handed out, in the player's
  // turn; a special that a cascade makes is not counted.
  void CountMadeSpecial(Powerup special, int32_t placementStamp, int32_t lastMovementId, bool playersTurn) {
    if (!playersTurn || placementStamp != lastMovementId) return;
    switch (special) {
      case Powerup::ColorHBomb:
      case Powerup::ColorVBomb: howManyMakeBlock4x1 += 1; break;
      case Powerup::SimpleBomb: howManyMakeBlock3x3 += 1; break;
      case Powerup::RainbowBomb: howManyMakeBlock5x1 += 1; break;
      default: break;
    }
  }

  // Whole seconds from the last funnel step to now.
  int32_t FunnelSecondsElapsed() const {
    const int64_t ticks = engine::Clock::Now().Ticks() - PurchaseFunnelStepElapsedTime.Ticks();
    return static_cast<int32_t>(ticks / engine::DateTime::kTicksPerSecond);
  }

  template <class Counts>
  void SetTotalCollectCount(const Counts& countOfEachTargetCount) {
    totalCollectCount = std::accumulate(std::begin(countOfEachTargetCount), std::end(countOfEachTargetCount), 0);
  }
};
