#pragma once
// The analytics event builders the game calls. Every send is fire and
// forget; until the analytics sink exists each event is kept in `sent`
// (name and parameters) so the game's own checks can see what went out.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "services/AppEventTempBox.h"
#include "engine/ResetRegistry.h"

class AppEventManager : public MonoSingleton<AppEventManager> {
 public:
  struct SentEvent {
    std::string name;
    std::map<std::string, std::string> params;
    std::optional<float> valueToSum;
  };
  // How the slot machine was reached.
  enum class eHalloweenSlotAccessed : int { AUTOMATIC = 1, ICON = 2, ETC = 3 };
  // How far a rewarded-advert offer got.
  enum class AdCompletedStepReached : int { None = 0, Popup_Opened = 1, Clicked_ADWatching_Button = 2, Completed = 3 };
  // Where a social login was started.
  enum class FacebookLoginFromWhere : int {
    Auto_Popup__x__Cleared_Level_ = 0,
    Auto_Popup__x__No_More_Lives = 1,
    Title_Screen = 2,
    Message_Center = 3,
    Heart_Request_Popup = 4,
    Bonus_Level_Popup = 5,
    Leader_Board__x__Game_Start_Popup = 6,
    Leader_Board__x__Game_Result_Popup = 7,
    Leader_Board__x__Lobby_Popup = 8,
    Option_Popup = 9,
    Get_Help_Request_Popup = 10,
    ETC = 11,
  };

  // The analytics context, kept for the app run.
  inline static AppEventTempBox m_TempBox;
  inline static std::vector<SentEvent> sent;

  static void Send(std::string name, std::map<std::string, std::string> params = {},
                   std::optional<float> valueToSum = std::nullopt);
  // The event text of a value's name: "NULL" is "N/A"; "_" become blanks,
  // then " x " becomes ":", " y " "-" and " z " "+".
  static std::string GetLogTypeString(const std::string& enumString);
  // The context of a fresh app run, and nothing sent.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"AppEventManager", &ResetForTests};

  void SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount, int prevStar,
                              int prevHighScore, bool partyTimeOn);
  void SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                             const std::vector<int32_t>& countOfEachTargetRemainCount);
  void SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount);
  void SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount);
  void SendAppEventMISCUnMatchedMove(int resultReason, int gid);
  void SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount);
  void SendAppEventCreateSpecialBlock(int gid, bool isClearStage);
  void SendAppEventLevelResetWithoutUsingMove(int gid);
  void SendAppEventFirstTimeLevelFailed(int gid);
  void SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy);
  // A rewarded advert paid its reward.
  void SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy);
  void SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType, int rewardCount,
                               AdAccessedBy adAccessedBy);
  // The clear popup's next or close; nothing while no action is noted.
  void SendAppEventPopupLevelCleared();
  // A bonus reward box opened.
  void SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin, int iid,
                                   int rewardValue, bool allOpen);
  void SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex);
  // A pre-level booster bought with coins on the start popup; `boosterName` is its analytics label.
  void SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName);
  // The time spent in the scene kind `sceneTypeWhere` (a SceneType) before leaving it.
  void SendAppEventTimeSpent(int sceneTypeWhere, int gid);
  // A new play session, `durationHour` whole hours after the last one.
  void SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs);
  void SendAppEventPlayerADSource();
  // A rewarded-advert offer's funnel step; `beforeLife` is not reported.
  void SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec, int beforeLife,
                                    int beforeCoin, AdRewardType adRewardType, int rewardCount,
                                    AdAccessedBy adAccessedBy);
  static const char* AdAccessedByName(AdAccessedBy value);
  static const char* AdCompletedStepReachedName(AdCompletedStepReached value);
  // A move pack bought with coins (the continue after a loss).
  void SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin, int continueCount,
                                     int userCoinBefore, int userCoinAfter,
                                     const std::vector<int32_t>& countOfEachTargetRemainCount);
  // Every coin payment.
  void SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter, CoinCategory byWhere,
                                const std::string& specific_type, int iid);
  void SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType, int givenMoveCount,
                                  int remainMoveCount, const std::vector<int32_t>& countOfEachTargetRemainCount);
  // A booster used in its tutorial, sent after the item-used event.
  void SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType, int givenMoveCount,
                                      int remainMoveCount, const std::vector<int32_t>& countOfEachTargetRemainCount);
  static const char* SessionStartedAsText(SessionStartedAs value);
};
