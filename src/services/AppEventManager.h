#pragma once
// The analytics reporter. Every moment the game reports is one builder
// (SendAppEvent...): it adds the common parameters and the context, names
// the event and hands it to the one send path, SendAppEvent, which gives it
// to the social network SDK's app-event log (platform::SocialSdk). Nothing
// is queued or retried: an event built while the SDK is not up is dropped
// (and counted, for a developer's eyes).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/MonoSingleton.h"
#include "net/CurrentLevelCache.h"
#include "services/AppEventCatalogue.h"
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
  // The level editor's switch: nothing goes out while it is set (the editor's scene sets it).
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

  // The sale's purchase, which names its own place.
  void SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition, float priceDollar,
                                 CoinCategory where);
  // The publish-permission request (Impression) and its answers.
  void SendAppEventGetPermissionPublish(GetPermissionActionType actionType);
  // Builds its parameters and sends nothing.
  void SendAppEventGetPermissionFriendList(GetPermissionActionType actionType);
  // The slot machine paid out a reel result; `rewardIndex` is a ServerItemIndex.
  void SendAppEventHalloweenSlot(int userCoinBefore, int userCoinAfter, eHalloweenSlotAccessed access,
                                 int rewardIndex, int count, eHalloweenSpinType spintype);
  // A server push opened the game; every entry of `dict` goes out under "PUSH_JSON_PARAM_" and its key.
  void SendAppEventPushRemoteNoti(const std::string& pushId, const std::string& title, const std::string& message,
                                  const std::map<std::string, std::string>& dict);
  // The daily spin paid out; `spinIndex` is the 1-based slot, `iid` a ServerItemIndex.
  void SendAppEventDailySpinBonusCollected(bool isAutoPopup, int spinIndex, int iid, int rewardValue,
                                           bool spinByCoin);
  // The seasonal spin paid out.
  void SendAppEventSeansonSpinEventCollected(const std::string& eventName, int gid, int retryCount, int spinIndex,
                                             const std::string& rewardType);
  // Empty: nothing is logged this way.
  void SendAppEventToVantrelGamesLogger(const std::string& eventName, const AppEventDictionary& dicParam,
                                        std::optional<float> valueToSum);
  void SendAppEventToVantrelGamesLogger(const std::map<std::string, std::string>& formatForSending);

  // Moments this game never reaches; each sends its event when called.
  void SendAppEventFreeMovePackPurchased(int gid, int moveCount, int userCoinBefore,
                                         FreeMovePackPurchasedBy purchasedBy);
  void SendAppEventLoginWithFacebook();
  // Stores "FirstLifeZero" first.
  void SendAppEventFirstTimeNoMoreLives(int gid);
  void SendAppEventLifeEarned(int getLife, ItemEarnedBy earnedBy);
  void SendAppEventLifeConsumed(PlayerAction playerAction, int gid);
  void SendAppEventLifePurchased(int getLife, int userCoinBefore, int price, int lastPlayedLevel);
  void SendAppEventLifeNoMoreLives(int lastPlayedLevel);
  // `isAll`: 1 all selected, 0 not, -1 no such option.
  void SendAppEventLifeRequestToFriends(int requestCount, int requestAvailableCount, int isAll, bool isManualSelect);
  void SendAppEventLifeSendSent(int sentCount, int sentAvailableCount, int isCheckAll);
  void SendAppEventMISCWorldMapObjectClicked(int episodeNo, const std::string& clickedObjectName);
  // Indexes 1 to 3 name a menu entry; any other sends nothing.
  void SendAppEventMISCUseIOSShortcutItemMenu(int shortCutIndex);
  void SendAppEventMISCExceptionGretelsTreeTutorial();
  // Clears isOpenedUpdatePopup.
  void SendAppEventMISCUpdatePopup(bool DidPushUpdateButton);
  void SendAppEventMISCUnexpectedRewardItem(int rewardItemIndex, ItemEarnedBy earnedBy);
  void SendAppEventMISCOfflinePlayOccured(int playOfflineCount);
  void SendAppEventMISCUpdateSlideConversionRate(bool DidUpdate, const std::string& storeVersion);
  void SendAppEventMISCTryToQuitByBackButton();
  void SendAppEventMISCPlayerRespondToQuitPopup(const std::string& respond);
  // A local notice opened the game.
  void SendAppEventPushNoti(int index, const std::string& message);
  void SendAppEventBlockFestivalVoteConversionRate(bool voted, const std::string& targetGameName);
  void SendAppEventBlockFestivalDownloadConversionRate(bool downloaded, const std::string& targetGameName);
  // Goes out without parameters.
  void SendAppEventPreBoosterBuyAndStock();
  void SendAppEventLevelRatingAnswer(int gid, bool isGood, int getStar);
  void SendAppEventLevelRatingConversionRate(int gid, bool isRespond, int getStar);
  void SendAppEventRandomBoxClosedByX();

  // The name of a local notice by its index; "" for an unknown one.
  static std::string GetLocalNotiPushID(int index);
  // The slot's reward text and coin worth by reward item index.
  static std::string GetHalloweenRewardType(int rewardIndex);
  static float GetHalloweenSpinValueToSum(int rewardIndex, int count);
  static std::string ToHalloweenAccess(eHalloweenSlotAccessed access);

 private:
  void Start() override;
  // Builds the row's event from the builder's own values and sends it, unless
  // the row sends nothing.
  void Emit(AppEventId id, int gid, std::initializer_list<AppEventOwnValue> own,
            std::optional<float> figure = std::nullopt);
  inline static int32_t droppedBeforeInit = 0;
};
