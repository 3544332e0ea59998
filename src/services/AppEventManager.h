#pragma once
// The analytics reporter. Every moment the game reports is one builder
// (SendAppEvent...): it adds the common parameters and the context, names
// the event and hands it to the one send path, SendAppEvent, which gives it
// to the social network SDK's app-event log (platform::SocialSdk). Nothing
// is queued or retried: an event built while the SDK is not up is dropped
// (and counted, for a developer's eyes).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/MonoSingleton.h"
#include "net/CurrentLevelCache.h"
#include "services/AppEventCommonParameters.h"
#include "services/AppEventTempBox.h"
#include "services/AppEventVocabulary.h"

class AppEventManager : public MonoSingleton<AppEventManager> {
 public:
  using AdAccessedBy = ::AdAccessedBy;
  using CoinCategory = ::CoinCategory;
  using ItemEarnedBy = ::ItemEarnedBy;
  using CoinPurchasedProductType = ::CoinPurchasedProductType;
  using PurchaseTypeOfPopup = ::PurchaseTypeOfPopup;
  using PurchaseReachedStep = ::PurchaseReachedStep;
  using AdCompletedStepReached = ::AdCompletedStepReached;
  using SessionStartedAs = ::SessionStartedAs;
  using StageClearPopupClosedAction = ::StageClearPopupClosedAction;
  using LifeAccessedBy = ::LifeAccessedBy;
  using FacebookLoginFromWhere = ::FacebookLoginFromWhere;
  using GetPermissionActionType = ::GetPermissionActionType;
  using GetPermissionAccessedBy = ::GetPermissionAccessedBy;
  using LevelPlayType = ::LevelPlayType;
  using PlayerAction = ::PlayerAction;
  using FreeMovePackPurchasedBy = ::FreeMovePackPurchasedBy;
  using MetaGameAccessedBy = ::MetaGameAccessedBy;
  using eHalloweenSlotAccessed = ::eHalloweenSlotAccessed;
  using eHalloweenSpinType = ::eHalloweenSpinType;

  // The analytics context, kept for the app run.
  inline static AppEventTempBox m_TempBox;
  // The level editor's switch: nothing goes out while it is set. Nothing sets it.
  inline static bool IsMapTool = false;

  // UTC seconds from which the session time counts: the creation, again at
  // the first run and when the social SDK finds a player logged in.
  int32_t startTimeAfterLogin = 0;

  AppEventManager();

  // The one send path: dropped under the editor and while the SDK is not up;
  // a dictionary gets the content version under "VERSION_MOBILE_CLIENT".
  void SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                    AppEventDictionary* parameters);
  // Events dropped because the SDK was not up, since the reset.
  static int32_t DroppedBeforeInit() { return droppedBeforeInit; }

  // The event text of a value's name: "NULL" is "N/A"; "_" become blanks,
  // then " x " becomes ":", " y " "-" and " z " "+"; the cleared-level login
  // place gets the last cleared level appended.
  static std::string GetLogTypeString(const std::string& enumString);
  template <class E>
    requires std::is_enum_v<E>
  static std::string GetLogTypeString(E value) {
    return GetLogTypeString(NameOf(value));
  }
  // "N/A" for a level id of 0 or less, else "Normal".
  static std::string GetLevelPlayType(int gid);
  static std::string GetLevelPlayTypeWithoutMapDataMain(int gid) { return GetLevelPlayType(gid); }

  // The context of a fresh app run, and no event dropped.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"AppEventManager", &ResetForTests};

  void SendAppEventDailyPlayerStatus();
  void SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs);
  void SendAppEventPlayerADSource();
  void SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount, int prevStar,
                              int prevHighScore, bool partyTimeOn);
  void SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                             const std::vector<int32_t>& countOfEachTargetRemainCount);
  void SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount);
  void SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount);
  // `resultReason` is a GameFailResultReason.
  void SendAppEventMISCUnMatchedMove(int resultReason, int gid);
  void SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount);
  // Builds its parameters and sends nothing.
  void SendAppEventCreateSpecialBlock(int gid, bool isClearStage);
  void SendAppEventLevelResetWithoutUsingMove(int gid);
  void SendAppEventFirstTimeLevelFailed(int gid);
  void SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy);
  // A rewarded advert paid its reward.
  void SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy);
  void SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType, int rewardCount,
                               AdAccessedBy adAccessedBy);
  // A rewarded-advert offer's funnel step; `beforeLife` is not reported.
  void SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec, int beforeLife,
                                    int beforeCoin, AdRewardType adRewardType, int rewardCount,
                                    AdAccessedBy adAccessedBy);
  // The clear popup's next or close; nothing while no action is noted.
  void SendAppEventPopupLevelCleared();
  // A bonus reward box opened; `iid` is a ServerItemIndex.
  void SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin, int iid,
                                   int rewardValue, bool allOpen);
  void SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex);
  // A pre-level booster bought with coins on the start popup; `boosterName` is its analytics label.
  void SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName);
  // The time spent in the place left (`sceneTypeWhere`, a SceneType) since the last call.
  void SendAppEventTimeSpent(int sceneTypeWhere, int gid);
  // A move pack bought with coins (the continue after a loss).
  void SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin, int continueCount,
                                     int userCoinBefore, int userCoinAfter,
                                     const std::vector<int32_t>& countOfEachTargetRemainCount);
  // Every coin payment.
  void SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter, CoinCategory byWhere,
                                const std::string& specific_type, int iid);
  void SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                              ItemEarnedBy rewardEarnedBy);
  // The purchase events of a buying popup's success (BuyingPopupSteps).
  void SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition, float priceDollar);
  void SendAppEventPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition, float priceDollar);
  void SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                                     float priceDollar, int iid);
  // The purchase funnel of a buying popup.
  void SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType);
  void SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                               float priceDollar, int popupOpenDurationTimeSec);
  void SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int listIndexByPosition, float priceDollar,
                                          int popupOpenDurationTimeSec);
  void SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                           int listIndexByPosition, float priceDollar, int popupOpenDurationTimeSec);
  void SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType, PurchaseReachedStep step,
                                                int userCoinBefore, int listIndexByPosition, float priceDollar,
                                                int popupOpenDurationTimeSec);
  void SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType, int givenMoveCount,
                                  int remainMoveCount, const std::vector<int32_t>& countOfEachTargetRemainCount);
  // A booster used in its tutorial, sent after the item-used event.
  void SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType, int givenMoveCount,
                                      int remainMoveCount, const std::vector<int32_t>& countOfEachTargetRemainCount);
  // `price` is not reported.
  void SendAppEventInGameItemEarned(BoosterType itemType, ItemEarnedBy earnedBy, int NumOfEarnedItem, int price,
                                    int prevNumOfItem);
  // The age gate asks its question; the player's answer (clamped to 0..100).
  void SendAppEventAgeGateStart();
  void SendAppEventAgeGateResponse(int age);
  // The list client's popup: opened and closed (isClose), or its download pressed.
  void SendAppEventVantrelCrossPromotionConversionRate(bool isClose, const std::string& accessBy);
  // The level record at the level's end; builds its parameters and sends nothing.
  void SendAppEventGameComplete(const CurrentLevelCache::LevelFigures& figures);
  // What the game-complete builder fills.
  static AppEventDictionary GameCompleteParameters(const CurrentLevelCache::LevelFigures& figures);

 private:
  void Start() override;
  inline static int32_t droppedBeforeInit = 0;
};
