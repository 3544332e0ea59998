#pragma once
// The common parameters of the analytics events: each computed afresh, by
// its type, at the moment an event is built, with its rounding and
// day-counting rules. Every "now" comes from engine::Clock (local or UTC as
// each value says), so a test can stand at any moment.
#include <array>
#include <cstdint>
#include <string>

#include "data/BoosterType.h"
#include "data/ServerItemIndex.h"
#include "engine/DateTime.h"
#include "engine/ResetRegistry.h"
#include "platform/SocialSdk.h"
#include "services/AppEventVocabulary.h"
#include "ui/SceneType.h"

// One event's parameters: text keys to 32-bit integers, floats or texts.
using AppEventDictionary = platform::AppEventParams;

#define APP_EVENT_PARAM_TYPE(X)                                                                                  \
  X(TIME_STAMP_DAY) X(TIME_STAMP_TIME_IN_A_DAY) X(PLATFORM) X(PLAYER_UID) X(PLAYER_LOGGED_IN_AS)               \
  X(PLAYER_LIFE_REMAINS) X(PLAYER_ITEM_REMAINS_MAGICHAMMER) X(PLAYER_ITEM_REMAINS_CANDYCRANE)                 \
  X(PLAYER_ITEM_REMAINS_CANDYBOMB) X(PLAYER_TOTAL_SPENT_IN_DOLLAR) X(PLAYER_TOTAL_PURCHASE_COUNT)              \
  X(PLAYER_AVERAGE_PRICE_PER_PURCHASE) X(PLAYER_DAYS_SINCE_INSTALL) X(PLAYER_DAYS_SINCE_LAST_PURCHASE)          \
  X(PLAYER_DAYS_SINCE_LAST_LOGIN) X(PLAYER_DATE_OF_INSTALL) X(PLAYER_LEVEL_HIGHEST_PLAYABLE)                    \
  X(PLAYER_STAGE_HIGHEST_PLAYABLE) X(PLAYER_NUMBER_OF_GAME_FRIENDS) X(DID_PLAYER_EVER_PAY) X(IS_FIRST_SESSION)  \
  X(SESSION_TIME_IN_SECONDS) X(SESSION_COUNT_PLAY) X(SESSION_COUNT_CLEAR) X(SESSION_COUNT_FAIL)                 \
  X(SESSION_SPENT_COIN) X(SESSION_SPENT_INGAME_ITEMS) X(BUFFS_APPLIED) X(ORIENTATION) X(NEEDED_COINS_FOR_WHAT) \
  X(WHERE) X(OS_VERSION) X(DEVICE_MODEL) X(SCREEN_RESOLUTION) X(PLAYER_HOURS_SINCE_LAST_SESSION_END)           \
  X(PLAYER_DAYS_SINCE_LAST_SESSION_END) X(VERSION_MOBILE_CLIENT) X(AVERAGE_STARS_EARNED)                        \
  X(PREVIOUSLY_CLEARED_COUNT) X(PREVIOUSLY_FAIL_COUNT) X(IS_ORGANIC_PRESUMABLY) X(AD_NETWORK)                   \
  X(AD_CAMPAIGN_NAME) X(PLAYER_COIN_BALANCE_BEFORE_EVENT) X(PLAYER_WATER_REMAINS_BEFORE_EVENT)                  \
  X(PLAYER_STARCANDY_REMAINS_BEFORE_EVNET) X(PLAYER_RESOURCE_REMAINS_WATER) X(PLAYER_RESOURCE_REMAINS_STARCANDY) \
  X(DYNAMIC_BALANCING) X(NUMBER_OF_ITEMS_USED) X(SESSION_TIME_IN_MINUTES) X(DEVICE_ID)

#define APP_EVENT_PARAM_TYPE_INC_GID(X)                                                                 \
  X(STAGE_NUMBER) X(LEVEL_NUMBER) X(STAGE_NUMBER_LAST_PLAYED) X(LEVEL_NUMBER_LAST_PLAYED) X(LEVEL_GAME_MODE) \
  X(LEVEL_PLAY_TYPE) X(IS_FIRST_CLEAR) X(IS_THIS_LEVEL_EVER_CLEARED)

class AppEventCommonParam {
 public:
  // The name of each value is its key.
  enum class ParamType : int { APP_EVENT_PARAM_TYPE(APP_EVENT_ENUM_VALUE) Max };
  // Filled from a level id.
  enum class ParamTypeIncGID : int { APP_EVENT_PARAM_TYPE_INC_GID(APP_EVENT_ENUM_VALUE) Max };
  static_assert(static_cast<int>(ParamType::Max) == 52 && static_cast<int>(ParamTypeIncGID::Max) == 8);

  // The key of a value; "" outside the list.
  static std::string Key(ParamType type);
  static std::string Key(ParamTypeIncGID type);
};

class AppEventCommonParameters {
 public:
  using ParamType = AppEventCommonParam::ParamType;
  using ParamTypeIncGID = AppEventCommonParam::ParamTypeIncGID;

  // What analytics reads of the player's profile: the live profile's
  // values, a fresh install's while none exists (reading never makes one,
  // as a new profile's start would load the tables again).
  struct Profile {
    int32_t coin = 0;
    std::array<int32_t, 8> boosterCount{};
    float payTotalDollar = 0;
    int32_t payCount = 0;
    int32_t lastPayUnixTimeStamp = 0;
    engine::DateTime lastLoginDateTime;
    bool isFirstAppInstall = true;
    bool isFirstSession = true;
    int32_t currentLevelNo = 1;
    int32_t adsCount = 0;
    engine::DateTime lastRecvDailyBonusDateTime;
  };
  static Profile ReadProfile();

  // The install's acquisition network and campaign; nothing sets them.
  inline static std::string adNetworkName;
  inline static std::string adCampaignName;

  template <size_t N, size_t M>
  static void SetCommonParamList(AppEventDictionary& dicParam, const ParamType (&paramList)[N],
                                 const ParamTypeIncGID (&paramGidList)[M], int gid) {
    for (ParamType type : paramList) SetParam(dicParam, type);
    for (ParamTypeIncGID type : paramGidList) SetParamIncGID(dicParam, type, gid);
  }
  template <size_t N>
  static void SetCommonParamList(AppEventDictionary& dicParam, const ParamType (&paramList)[N]) {
    for (ParamType type : paramList) SetParam(dicParam, type);
  }
  template <size_t M>
  static void SetLevelParamList(AppEventDictionary& dicParam, const ParamTypeIncGID (&paramGidList)[M], int gid) {
    for (ParamTypeIncGID type : paramGidList) SetParamIncGID(dicParam, type, gid);
  }
  // Adds the value of `paramType` under its key (a later write wins); six
  // types and any value outside the list add nothing.
  static void SetParam(AppEventDictionary& dicParam, ParamType paramType);
  static void SetParamIncGID(AppEventDictionary& dicParam, ParamTypeIncGID paramType, int gid);

  static std::string GetPlatformName();
  // Days since the install stamp "WDate" (local clock), counted as the day
  // of install being day 1 once a calendar day has passed; -1 without one.
  static int GetDurationAfterAccountCreated();
  // Calendar days from the stamp's UTC date to today's; 0 for a stamp not
  // in the past or on the same day.
  static int GetDurationDays(int32_t oldUnixTimeStamp);
  // The same against the local clock.
  static int GetDurationLocalDays(const engine::DateTime& oldDateTime);
  // The date-time lies before now (local) on another calendar day.
  static bool IsDifferentDay(const engine::DateTime& oldDateTime);
  // The session seconds: UTC seconds since AppEventManager::startTimeAfterLogin,
  // rounded up to a multiple of ten.
  static int32_t SessionSeconds();
  // The highest level the player may play: the current one, or one past the
  // level limit once every level is cleared.
  static int32_t HighestPlayableLevel();
  // Adverts watched against the install age, as the session-start event reports it.
  static int32_t AdsLoyalty(int days, int ads);

  static std::string GetCoinNeedForWhatString(CoinCategory byWhere);
  static std::string GetCoinCategroyString(CoinCategory byWhere);
  static std::string GetBoosterName(BoosterType boosterType);
  static std::string GetServerItemRewardType(ServerItemIndex itemIndex, bool forStepSpin);
  static std::string GerServerItemNameForAppEvent(ServerItemIndex itemIndex);
  static std::string GetServerItemRewardTypeSpecific(ServerItemIndex itemIndex, int rewardCount, int buffTime);
  static std::string GetServerItemRewardTypeSpecificV2(ServerItemIndex itemIndex, int rewardCount);
  static std::string GetServerItemIndexName(ServerItemIndex itemIndex);
  static std::string GetWhereSceneType(SceneType sceneType);
  static std::string GetYesOrNo(bool value) { return value ? "YES" : "NO"; }

  static void ResetClassState() {
    adNetworkName.clear();
    adCampaignName.clear();
  }
  inline static const engine::ClassStateReset classStateReset{"AppEventCommonParameters", &ResetClassState};
};
