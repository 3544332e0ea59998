/*
 * Works out the values that many analytics events share and writes them into an event's dictionary
 * under keys spelled like the enumerators. One setter draws on the player profile, the clock, the
 * device and the session counters in AppEventManager::m_TempBox; the other answers for a level id.
 * Nothing is cached here: profile figures are read again through ReadProfile at each call, so
 * whether an event is built before or after a change to the profile decides what it reports. The
 * remaining functions count days or turn enumerators into report texts.
 */
#include "services/AppEventCommonParameters.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "foundation/BuildNumber.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"
#include "level/BoardCodeTable.h"
#include "services/AppEventManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

using ParamType = AppEventCommonParam::ParamType;
using ParamTypeIncGID = AppEventCommonParam::ParamTypeIncGID;

// Turns each name of the two lists into its own text. Key() indexes the resulting tables by
// enumerator value, so the order of a list has to match its enum, and renaming an entry renames
// the key that is sent.
#define APP_EVENT_NAME_TEXT(name) #name,
constexpr const char* kParamKeys[] = {APP_EVENT_PARAM_TYPE(APP_EVENT_NAME_TEXT)};
constexpr const char* kLevelParamKeys[] = {APP_EVENT_PARAM_TYPE_INC_GID(APP_EVENT_NAME_TEXT)};

// Indexed directly by DayOfWeek(), so Sunday must stay at 0.
constexpr const char* kDayNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Indexed by the value of CoinCategory. The "N/A" entries at 10 to 13 hold the place of values
// without a text; removing them would shift the Halloween texts away from 14 and 15.
constexpr const char* kNeedForWhat[] = {"N/A",          "In-Game Item",    "Life",           "Move+",
                                        "Daily Spin",   "Play Bonus Game", "Event Popup",    "Automatic Popup",
                                        "Pre Booster",  "Daily Bonus Level Game", "N/A",     "N/A",
                                        "N/A",          "N/A",             "Halloween Slot", "Halloween Event"};
// Same indexing as kNeedForWhat, and the same texts up to 13; value 14 reads "H_event" here, and
// 15 has no text of its own.
constexpr const char* kCategory[] = {"N/A",         "In-Game Item",    "Life",        "Move+",
                                     "Daily Spin",  "Play Bonus Game", "Event Popup", "Automatic Popup",
                                     "Pre Booster", "Daily Bonus Level Game", "N/A",  "N/A",
                                     "N/A",         "N/A",             "H_event",     "N/A"};

// Compares the dates as they stand, without converting between UTC and local time, so both
// arguments must be of the same kind.
bool SameCalendarDay(const engine::DateTime& a, const engine::DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// Whole calendar days from `then`'s date to `now`'s; 0 when `then` is not
// before `now` or on the same day.
int CalendarDays(const engine::DateTime& then, const engine::DateTime& now) {
  if (!(then.Ticks() < now.Ticks()) || SameCalendarDay(then, now)) return 0;
  // Date() drops the time of day, so midnights are counted and not spans of 24 hours: from the 1st
  // at 23:50 to the 3rd at 00:10 gives 2, although little more than one day has passed.
  const int64_t days = (now.Date().Ticks() - then.Date().Ticks()) / engine::DateTime::kTicksPerDay;
  return days > 0 ? static_cast<int>(days) : 0;
}

// An empty stored text means no session end is known; the callers report that as -1.
std::optional<engine::DateTime> SessionEnd() {
  const std::string text = PlayerDataManager::GetSessionEndDateTimeString();
  if (text.empty()) return std::nullopt;
  return DateTimeText::Parse(text);
}

// A UTC date-time of a seconds stamp, nothing beyond the calendar.
std::optional<engine::DateTime> StampDate(double seconds) {
  // The conversion throws for a stamp outside the calendar. Catching it here lets a damaged stored
  // number end as "no date" instead of breaking off the event being built.
  try {
    return Utils::UnixTimeStampToDateTime(seconds);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// Copies the figures out of the player data. Without a manager the default Profile comes back, so
// events can still be built before the player data exists; Existing() is asked so that null can be
// handled here.
AppEventCommonParameters::Profile AppEventCommonParameters::ReadProfile() {
  Profile out;
  const PlayerDataManager* p = PlayerDataManager::Existing();
  if (p == nullptr) return out;
  out.coin = p->Coin();
  // The two booster arrays may differ in length; only the shared part is copied and the rest keeps
  // its default.
  for (size_t i = 0; i < out.boosterCount.size() && i < p->BoosterCount.size(); ++i)
    out.boosterCount[i] = p->BoosterCount[i];
  out.payTotalDollar = p->PayTotalDollar;
  out.payCount = p->PayCount;
  out.lastPayUnixTimeStamp = p->LastPayUnixTimeStamp;
  out.lastLoginDateTime = p->lastLoginDateTime;
  out.isFirstAppInstall = p->IsFirstAppInstall;
  out.isFirstSession = p->IsFirstSession;
  out.currentLevelNo = p->CurrentLevelNo;
  out.adsCount = p->adsCount;
  out.lastRecvDailyBonusDateTime = p->lastRecvDailyBonusDateTime;
  return out;
}

std::string AppEventCommonParam::Key(ParamType type) {
  // A value cast from outside the enum gives an empty key instead of a read past the table.
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kParamKeys)) ? kParamKeys[i] : "";
}

std::string AppEventCommonParam::Key(ParamTypeIncGID type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kLevelParamKeys)) ? kLevelParamKeys[i] : "";
}

int32_t AppEventCommonParameters::HighestPlayableLevel() {
  const int32_t current = ReadProfile().currentLevelNo;
  // On the last level the answer is one beyond it. The level-bound checks compare with this
  // number, so the last level then counts as cleared and no longer as a first clear.
  return current == ServerDataTable::MAX_LEVEL ? current + 1 : current;
}

int32_t AppEventCommonParameters::SessionSeconds() {
  const int32_t now = Utils::ConvertToTimestamp(engine::Clock::UtcNow());
  // Rounds up to full tens of seconds: 41 seconds become 4.1, then 5, then 50, while exactly 40
  // stays 40. Dividing as float matters, since an integer division would drop the remainder before
  // ceil sees it.
  const float tens = static_cast<float>(now - AppEventManager::Instance()->startTimeAfterLogin) / 10.0f;
  return static_cast<int32_t>(std::ceil(tens)) * 10;
}

// Writes at most one entry, under the type's own key. The type of the value passed to `set` is
// part of what is sent, which is why the plain numbers are spelled as int32_t and the literals as
// std::string.
void AppEventCommonParameters::SetParam(AppEventDictionary& dicParam, ParamType paramType) {
  const std::string key = AppEventCommonParam::Key(paramType);
  const AppEventTempBox& box = AppEventManager::m_TempBox;
  const auto set = [&](platform::AppEventValue value) { dicParam.Set(key, std::move(value)); };
  switch (paramType) {
    case ParamType::TIME_STAMP_DAY: set(kDayNames[engine::Clock::Now().DayOfWeek()]); break;
    case ParamType::TIME_STAMP_TIME_IN_A_DAY: {
      // The clock is read once so that hour and minute belong together. The integer division
      // rounds down to the half hour: 14:47 gives 47 / 30 * 30 = 30, hence "14:30".
      const engine::DateTime now = engine::Clock::Now();
      set(TwoDigits(now.Hour()) + ":" + TwoDigits(now.Minute() / 30 * 30));
      break;
    }
    case ParamType::PLATFORM: set(GetPlatformName()); break;
    // These keys still go out, with a constant 0, so events that list them keep the same set of
    // keys.
    case ParamType::PLAYER_LIFE_REMAINS:
    case ParamType::PLAYER_NUMBER_OF_GAME_FRIENDS:
    case ParamType::PLAYER_WATER_REMAINS_BEFORE_EVENT:
    case ParamType::PLAYER_STARCANDY_REMAINS_BEFORE_EVNET:
    case ParamType::PLAYER_RESOURCE_REMAINS_WATER:
    case ParamType::PLAYER_RESOURCE_REMAINS_STARCANDY: set(int32_t{0}); break;
    case ParamType::PLAYER_ITEM_REMAINS_MAGICHAMMER:
      set(ReadProfile().boosterCount[static_cast<size_t>(BoosterType::Hammer)]);
      break;
    case ParamType::PLAYER_ITEM_REMAINS_CANDYBOMB:
      set(ReadProfile().boosterCount[static_cast<size_t>(BoosterType::CandyPack)]);
      break;
    case ParamType::PLAYER_TOTAL_SPENT_IN_DOLLAR: set(ReadProfile().payTotalDollar); break;
    case ParamType::PLAYER_TOTAL_PURCHASE_COUNT: set(ReadProfile().payCount); break;
    case ParamType::PLAYER_AVERAGE_PRICE_PER_PURCHASE: {
      // One snapshot serves both the test and the division, so total and count fit together.
      // Without a purchase the answer is 0, which also avoids dividing by zero.
      const Profile p = ReadProfile();
      if (p.payCount <= 0) {
        set(int32_t{0});
      } else {
        // Rounded to one decimal: 10 dollars over 3 payments is 3.33, times ten 33.3, rounded 33,
        // sent as 3.3.
        const float average = p.payTotalDollar / static_cast<float>(p.payCount);
        set(static_cast<float>(std::round(static_cast<double>(average) * 10.0) / 10.0));
      }
      break;
    }
    case ParamType::PLAYER_DAYS_SINCE_INSTALL: set(int32_t{GetDurationAfterAccountCreated()}); break;
    // -1 stands for a player who never paid, which keeps that case apart from 0, a purchase made
    // today. The days are counted in UTC.
    case ParamType::PLAYER_DAYS_SINCE_LAST_PURCHASE:
      set(int32_t{ReadProfile().payCount == 0 ? -1 : GetDurationDays(ReadProfile().lastPayUnixTimeStamp)});
      break;
    case ParamType::PLAYER_DAYS_SINCE_LAST_LOGIN: {
      const Profile p = ReadProfile();
      // The order of the tests matters: a clock standing before the last login reports -101 even
      // on a first install. After that -1 marks the first install, and only then are local
      // calendar days counted.
      if (engine::Clock::Now().Ticks() < p.lastLoginDateTime.Ticks())
        set(int32_t{-101});
      else if (p.isFirstAppInstall)
        set(int32_t{-1});
      else
        set(int32_t{GetDurationLocalDays(p.lastLoginDateTime)});
      break;
    }
    case ParamType::PLAYER_DATE_OF_INSTALL: {
      // The day is the UTC one, unlike the day count since install, which works in local time. A
      // stamp that gives no date sends the key with an empty text.
      const std::optional<engine::DateTime> day = StampDate(engine::Prefs::GetInt("WDate", 0));
      char text[16] = "";
      if (day) std::snprintf(text, sizeof text, "%04d%02d%02d", day->Year(), day->Month(), day->Day());
      set(std::string(text));
      break;
    }
    case ParamType::PLAYER_LEVEL_HIGHEST_PLAYABLE: set(HighestPlayableLevel()); break;
    case ParamType::DID_PLAYER_EVER_PAY: set(GetYesOrNo(ReadProfile().payCount > 0)); break;
    case ParamType::IS_FIRST_SESSION: set(GetYesOrNo(ReadProfile().isFirstSession)); break;
    case ParamType::SESSION_TIME_IN_SECONDS: set(SessionSeconds()); break;
    case ParamType::SESSION_COUNT_PLAY: set(box.sessionGamePlayCount); break;
    case ParamType::SESSION_COUNT_CLEAR: set(box.sessionGameClearCount); break;
    case ParamType::SESSION_COUNT_FAIL: set(box.sessionGameFailCount); break;
    case ParamType::SESSION_SPENT_COIN: set(box.TotalSpentCoin); break;
    case ParamType::SESSION_SPENT_INGAME_ITEMS: set(box.TotalSpendInGameItemsCount); break;
    // Width must exceed height for "Landscape", so a square screen reports "Portrait".
    case ParamType::ORIENTATION:
      set(std::string(engine::Screen::Width() > engine::Screen::Height() ? "Landscape" : "Portrait"));
      break;
    case ParamType::NEEDED_COINS_FOR_WHAT: set(GetCoinNeedForWhatString(box.coinCategory)); break;
    case ParamType::WHERE: set(GetWhereSceneType(SceneControlManager::CurrentSceneType)); break;
    case ParamType::OS_VERSION: set(engine::Device::SystemVersion()); break;
    case ParamType::DEVICE_MODEL: set(engine::Device::Model()); break;
    case ParamType::SCREEN_RESOLUTION:
      set(std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()));
      break;
    case ParamType::PLAYER_HOURS_SINCE_LAST_SESSION_END: {
      const std::optional<engine::DateTime> end = SessionEnd();
      if (!end) {
        set(int32_t{-1});
        break;
      }
      // The sign is tested before the cast, because half an hour into the future would otherwise
      // be cut to 0 and look like a session that has just ended. Part hours are dropped: 150
      // minutes give 2.
      const double hours = engine::Clock::Now().SecondsSince(*end) / 3600.0;
      set(hours < 0 ? int32_t{-100} : static_cast<int32_t>(hours));
      break;
    }
    case ParamType::PLAYER_DAYS_SINCE_LAST_SESSION_END: {
      const std::optional<engine::DateTime> end = SessionEnd();
      if (!end)
        set(int32_t{-1});
      else if (engine::Clock::Now().Ticks() < end->Ticks())
        set(int32_t{-101});
      else
        set(int32_t{GetDurationLocalDays(*end)});
      break;
    }
    case ParamType::VERSION_MOBILE_CLIENT:
      set(GlobalSetting::ConfigData.AppVersion + "." + BuildNumber::GetJenkinsBuildVersion());
      break;
    case ParamType::PREVIOUSLY_CLEARED_COUNT: set(box.prevGameClearCount); break;
    case ParamType::PREVIOUSLY_FAIL_COUNT: set(box.prevGameFailCount); break;
    case ParamType::IS_ORGANIC_PRESUMABLY: set(GetYesOrNo(adNetworkName.empty())); break;
    case ParamType::AD_NETWORK: set(adNetworkName.empty() ? std::string("N/A") : adNetworkName); break;
    case ParamType::AD_CAMPAIGN_NAME: set(adCampaignName.empty() ? std::string("N/A") : adCampaignName); break;
    case ParamType::PLAYER_COIN_BALANCE_BEFORE_EVENT: set(ReadProfile().coin); break;
    case ParamType::DYNAMIC_BALANCING: set(std::string("NORMAL")); break;
    case ParamType::NUMBER_OF_ITEMS_USED: set(static_cast<int32_t>(box.listUsedBoosterOrder.size())); break;
    // Divides the figure already rounded up to tens, so a minute is reached early: 51 seconds
    // count as 60 and give 1.
    case ParamType::SESSION_TIME_IN_MINUTES: set(SessionSeconds() / 60); break;
    case ParamType::DEVICE_ID: set(PlayerDataManager::GetDeviceID()); break;
    default: break;  // the types that add nothing, and values outside the list
  }
}

void AppEventCommonParameters::SetParamIncGID(AppEventDictionary& dicParam, ParamTypeIncGID paramType, int gid) {
  const std::string key = AppEventCommonParam::Key(paramType);
  switch (paramType) {
    case ParamTypeIncGID::LEVEL_NUMBER:
    case ParamTypeIncGID::LEVEL_NUMBER_LAST_PLAYED: dicParam.Set(key, int32_t{gid}); break;
    case ParamTypeIncGID::LEVEL_GAME_MODE:
      dicParam.Set(key, BoardCodeTable::GoalTargetName(ServerDataTable::Instance()->Catalogue().GetGoalTarget(gid)));
      break;
    case ParamTypeIncGID::LEVEL_PLAY_TYPE: dicParam.Set(key, AppEventManager::GetLevelPlayType(gid)); break;
    // Depends on when it is asked. With level 57 as the current one, gid 57 is a first clear; once
    // the profile has moved on to 58, the same gid answers no here and counts as cleared in the
    // next case.
    case ParamTypeIncGID::IS_FIRST_CLEAR: dicParam.Set(key, GetYesOrNo(gid == HighestPlayableLevel())); break;
    case ParamTypeIncGID::IS_THIS_LEVEL_EVER_CLEARED:
      // -1 is the id for no level and gets "N/A", since the comparison alone would call it
      // cleared.
      dicParam.Set(key, gid == -1 ? std::string("N/A") : GetYesOrNo(gid < HighestPlayableLevel()));
      break;
    default: break;  // the stage numbers add nothing
  }
}

std::string AppEventCommonParameters::GetPlatformName() {
  switch (GlobalSetting::storeMarket) {
    case StoreMarket::GooglePlay: return "Mobile Android";
    case StoreMarket::AppStore: return "Mobile iOS";
    case StoreMarket::AmazonStore: return "Mobile Amazon";
    case StoreMarket::OneStore: return "Mobile OneStore";
    case StoreMarket::Canvas: return "Facebook Canvas";
    default: return "N/A";
  }
}

// Returns -1 without a usable install stamp and 0 on the day of install or when the clock stands
// before it.
int AppEventCommonParameters::GetDurationAfterAccountCreated() {
  const int32_t stamp = engine::Prefs::GetInt("WDate", 0);
  if (stamp <= 0) return -1;
  const std::optional<engine::DateTime> utc = StampDate(stamp);
  if (!utc) return -1;
  // The stamp is UTC while Clock::Now() is local, so it is shifted by the offset first; otherwise
  // the same-day test would compare dates of two different zones.
  const engine::DateTime installed =
      utc->AddTicks(engine::Clock::UtcOffsetSeconds() * engine::DateTime::kTicksPerSecond)
          .WithKind(engine::DateTimeKind::Local);
  const engine::DateTime now = engine::Clock::Now();
  if (!(installed.Ticks() < now.Ticks()) || SameCalendarDay(installed, now)) return 0;
  // Counts started spans of 24 hours, not midnights as CalendarDays does. Installed Monday 22:00,
  // Tuesday 08:00 is 10 hours and gives 1, and Tuesday 23:00 is 25 hours and already gives 2.
  const double days = now.SecondsSince(installed) / 86400.0 + 1.0;
  return days > 0 ? static_cast<int>(days) : 0;
}

// For stamps in seconds: both sides are UTC. A stamp without a date gives 0, the same answer as
// today.
int AppEventCommonParameters::GetDurationDays(int32_t oldUnixTimeStamp) {
  const std::optional<engine::DateTime> then = StampDate(oldUnixTimeStamp);
  return then ? CalendarDays(*then, engine::Clock::UtcNow()) : 0;
}

// For dates kept in local time. Passing a UTC date would shift the count around midnight.
int AppEventCommonParameters::GetDurationLocalDays(const engine::DateTime& oldDateTime) {
  return CalendarDays(oldDateTime, engine::Clock::Now());
}

bool AppEventCommonParameters::IsDifferentDay(const engine::DateTime& oldDateTime) {
  return SceneLobby::IsDifferentDay(oldDateTime, engine::Clock::Now());
}

// One signed number for how often adverts are watched. Above zero it is adverts per day: 10
// adverts in 3 days give 3. Below zero it is days per advert: 3 adverts in 10 days give -3, and
// equal counts give -1.
int32_t AppEventCommonParameters::AdsLoyalty(int days, int ads) {
  // The two zero tests guard the divisions below. Days come first, so 0 days and 0 adverts give 0
  // and not -1000.
  if (days == 0) return 0;
  if (ads == 0) return -1000;
  if (ads > days) return ads / days;
  return -(days / ads);
}

std::string AppEventCommonParameters::GetCoinNeedForWhatString(CoinCategory byWhere) {
  const int i = static_cast<int>(byWhere);
  // The upper bound is the last index of kNeedForWhat and must move with the table.
  return i >= 1 && i <= 15 ? kNeedForWhat[i] : "N/A";
}

std::string AppEventCommonParameters::GetCoinCategroyString(CoinCategory byWhere) {
  const int i = static_cast<int>(byWhere);
  // Stops one short of the table's end; the entry left out is "N/A" as well, so 15 gives the same
  // text either way.
  return i >= 1 && i <= 14 ? kCategory[i] : "N/A";
}

// These texts differ from the ones for server items: CandyPack is "Candy Bomb" here and "Candy
// Pack" in GerServerItemNameForAppEvent, so the two functions can't stand in for each other.
std::string AppEventCommonParameters::GetBoosterName(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Hammer: return "Magic Hammer";
    case BoosterType::CandyPack: return "Candy Bomb";
    case BoosterType::Shuffle: return "Mellith Shuffle";
    case BoosterType::HBomb: return "H Bomb";
    case BoosterType::VBomb: return "V Bomb";
    case BoosterType::PrePlusMove: return "Pre Booster : Move+3";
    case BoosterType::PreHBomb: return "Pre Booster : 4x1block+2";
    case BoosterType::PreSimpleBomb: return "Pre Booster : 3X3block+2";
    case BoosterType::Move5: return "Move+5";
    case BoosterType::Move1: return "Move+1";
    default: return "NONE";
  }
}

std::string AppEventCommonParameters::GetServerItemRewardType(ServerItemIndex itemIndex, bool forStepSpin) {
  // None is settled before the IsCountedItem test, as its text depends on the caller: a step spin
  // reports the feature, others plain "None".
  if (itemIndex == ServerItemIndex::None) return forStepSpin ? "Feature : Coin Spin" : "None";
  return IsCountedItem(itemIndex) ? GetServerItemIndexName(itemIndex) : "ETC";
}

// None always reads as the coin spin here, without the choice GetServerItemRewardType offers.
// Items not listed, BoosterShuffle among them, become "ETC".
std::string AppEventCommonParameters::GerServerItemNameForAppEvent(ServerItemIndex itemIndex) {
  switch (itemIndex) {
    case ServerItemIndex::None: return "Feature : Coin Spin";
    case ServerItemIndex::Coin: return "Coin";
    case ServerItemIndex::BoosterHammer: return "Magic Hammer";
    case ServerItemIndex::BoosterCandyPack: return "Candy Pack";
    case ServerItemIndex::BoosterHBomb: return "Horizontal Bomb";
    case ServerItemIndex::BoosterVBomb: return "Vertical Bomb";
    case ServerItemIndex::PreBoosterPlusMove: return "PreBooster PlusMove";
    case ServerItemIndex::PreBoosterHBomb: return "PreBooster 4x1 Pack";
    case ServerItemIndex::PreBoosterSimpleBomb: return "PreBooster 3x3 Pack";
    default: return "ETC";
  }
}

// The buff time has no influence on the text; the call gives the same result as V2.
std::string AppEventCommonParameters::GetServerItemRewardTypeSpecific(ServerItemIndex itemIndex, int rewardCount,
                                                                      int /*buffTime*/) {
  return GetServerItemRewardTypeSpecificV2(itemIndex, rewardCount);
}

std::string AppEventCommonParameters::GetServerItemRewardTypeSpecificV2(ServerItemIndex itemIndex, int rewardCount) {
  // Coin with a count of 50 gives "Coin +50".
  return GerServerItemNameForAppEvent(itemIndex) + " +" + std::to_string(rewardCount);
}

// The switch has no default, so a number that matches no enumerator drops out of it and is
// returned as decimal text: 42 gives "42". A new enumerator would be reported by its number until
// it gets a case.
std::string AppEventCommonParameters::GetServerItemIndexName(ServerItemIndex itemIndex) {
  switch (itemIndex) {
    case ServerItemIndex::None: return "None";
    case ServerItemIndex::Coin: return "Coin";
    case ServerItemIndex::BoosterHammer: return "BoosterHammer";
    case ServerItemIndex::BoosterCandyPack: return "BoosterCandyPack";
    case ServerItemIndex::BoosterShuffle: return "BoosterShuffle";
    case ServerItemIndex::BoosterHBomb: return "BoosterHBomb";
    case ServerItemIndex::BoosterVBomb: return "BoosterVBomb";
    case ServerItemIndex::PreBoosterPlusMove: return "PreBoosterPlusMove";
    case ServerItemIndex::PreBoosterHBomb: return "PreBoosterHBomb";
    case ServerItemIndex::PreBoosterSimpleBomb: return "PreBoosterSimpleBomb";
    case ServerItemIndex::Max: return "Max";
  }
  return std::to_string(static_cast<int>(itemIndex));
}

std::string AppEventCommonParameters::GetWhereSceneType(SceneType sceneType) {
  if (sceneType == SceneType::Lobby) return "Lobby";
  if (sceneType == SceneType::Game) return "In-game";
  return "Etc";
}
