#pragma once
// The analytics context of the app run: per-run and per-level counters and
// the context of the next events. Screens, popups and the board write it
// directly; the event builders and the common parameters read it. Fields
// no flow writes keep their start values; they are here because events
// read them.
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
  LifeAccessedBy askLifeAccessedBy = LifeAccessedBy::Etc;
  // Set by the level clear popup; read by its closing report.
  StageClearPopupClosedAction stageClearedPopupClosedAction = StageClearPopupClosedAction::None;
  bool AutoDailyRewardPopup = false;
  bool AutoStepSpinPopup = false;
  CoinCategory coinCategory = CoinCategory::Null;
  CoinPurchasedProductType coinProductType = CoinPurchasedProductType::Regular_Coin_Pack;
  int32_t countFailStreak = 0;
  engine::DateTime dateTimeGameStart = engine::Clock::Now();
  engine::DateTime dateTimeLoadGame = engine::Clock::Now();
  // Start of the stretch the next time-spent report measures.
  engine::DateTime dateTimeSpendStart = engine::Clock::Now();
  int32_t didAreaTutorialPlay = 0;
  int32_t didClearLastPlayedLevel = -1;
  // -1 quit, 1 retry, 0 loss.
  int32_t didPlayerQuit = 0;
  FacebookLoginFromWhere fbLoginWhere = FacebookLoginFromWhere::ETC;
  bool forceUpdate = false;
  int32_t gameContinueCount = 0;
  int32_t GameUnMatchedMoveBlockCount = 0;
  int32_t howManyMakeBlock2x2 = 0;
  int32_t howManyMakeBlock3x3 = 0;
  int32_t howManyMakeBlock4x1 = 0;
  int32_t howManyMakeBlock5x1 = 0;
  int32_t inviteActionType = 0;
  int32_t isExistFacebookAcount = 0;
  int32_t isExistPlayerAccount = 0;
  bool IsFirstLevelFail = false;
  bool IsFirstLifeZero = false;
  bool isOpenedUpdatePopup = false;
  // A continue was bought with coins in this run.
  bool isPurchaseInGameOver = false;
  bool isRewaredFacebookLoginReward = false;
  bool isThisLevelClearedBefore = false;
  int32_t isUseDeviceIDForADID = 0;
  BoosterType itemTypeUsedRightBefore = BoosterType::NONE;
  int32_t lastRewardCount = 0;
  int32_t lastRewardItemIndex = 0;
  // The boosters used in the level, in order; a coin continue adds Move5.
  std::vector<BoosterType> listUsedBoosterOrder;
  int32_t loggedInType = 0;
  MetaGameAccessedBy metaGameAccessedBy = MetaGameAccessedBy::Lobby_Icon;
  int32_t NumOfItemsAlreadyUsedInLevel = 0;
  GetPermissionAccessedBy permissionAccessedBy = GetPermissionAccessedBy::ETC;
  bool permissionPublishActions = false;
  bool permissionUserFriends = false;
  int32_t prevBonusGameBestScore = 0;
  int32_t prevBonusGameClearedCount = 0;
  int32_t prevBonusGameFailCount = 0;
  int32_t prevBonusGamePlayCount = 0;
  int32_t prevBonusGameStar = 0;
  int32_t prevGameBestScore = 0;
  int32_t prevGameClearCount = 0;
  int32_t prevGameFailCount = 0;
  int32_t prevGamePlayCount = 0;
  int32_t prevGameStar = 0;
  int32_t levelRankWithFriends = 0;
  // How the next push-opened report says the session began.
  SessionStartedAs remotePushAs = SessionStartedAs::Relaunched;
  // Start of the seconds since the last step of a buying or advert funnel.
  engine::DateTime PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  LifeAccessedBy sendLifeAccessedBy = LifeAccessedBy::Etc;
  int32_t sessionGameClearCount = 0;
  int32_t sessionGameFailCount = 0;
  int32_t sessionGamePlayCount = 0;
  int32_t totalCollectCount = 0;
  // In-game items used in this run.
  int32_t TotalSpendInGameItemsCount = 0;
  // Coins spent in this run.
  int32_t TotalSpentCoin = 0;
  int32_t UsedMoveCount = 0;
  int32_t GetTokenCountInLevel = 0;
  bool CompleteToGetToken = false;
  int32_t DungeonOpenCount = 0;
  int32_t FirstGetTokenTime = 0;
  int32_t LevelCountForTokenTime = 1;
  int32_t DungeonLevelPlayCount = 0;
  int32_t DungeonLevelFailCount = 0;
  int32_t MidRewardCountInDungeon = 0;
  int32_t MidRewardCountInEvent = 0;
  int32_t MidRewardFailedCount = 0;
  bool TokenCountSwitch = false;
  bool IsUsedRetryChance = false;
  bool firstSessionFailCheck = true;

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

  // The counters kept in the preference store, read once a run.
  void LoadStoredCounters();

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
