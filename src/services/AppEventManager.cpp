/*
 * Turns game moments into analytics events. A SendAppEvent method gathers the values particular to
 * its event and hands them, with an event id, a level id and sometimes a figure, to Emit; Emit
 * looks up the catalogue row, composes the dictionary and passes it to SendAppEvent, the last gate
 * before the social SDK. Values the caller does not pass come from the player's profile or from
 * m_TempBox, the shared record of the running level and session, so the box must be filled before
 * the event that reads it. Some methods also advance counters, flags or step clocks in the box, so
 * calling them has an effect even when the event is dropped.
 */
#include "services/AppEventManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"
#include "level/GameFailResultReason.h"
#include "platform/SocialSdk.h"
#include "services/CM_main.h"
#include "ui/PopupManager.h"
#include "ui/PopupType.h"
#include "ui/SceneType.h"

namespace {

using Common = AppEventCommonParameters;
using Id = AppEventId;
using Own = AppEventOwnValue;

// An empty list gives 0, so a level without remaining targets reports 0 left.
int32_t Sum(const std::vector<int32_t>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

std::string YesNo(bool value) { return Common::GetYesOrNo(value); }

// Reads the balance at the moment of the call. Events that need the balance from before a change
// take it as a parameter instead, because by then the profile may already hold the new one.
int32_t Coin() { return Common::ReadProfile().coin; }

// Counts entries, not kinds: a booster used twice stands twice in the list and counts 2.
int32_t ItemsUsed() { return static_cast<int32_t>(AppEventManager::m_TempBox.listUsedBoosterOrder.size()); }

// Seconds from the level's start to now, rounded to whole seconds (halves
// away from zero), never below 0.
int32_t PlaySeconds() {
  // Both ends are on the local clock, so a clock set back during the level gives a negative span,
  // which the next line lifts to 0. A span of 12.5 seconds becomes 13.
  const double seconds = engine::Clock::Now().SecondsSince(AppEventManager::m_TempBox.dateTimeGameStart);
  return std::max(0, static_cast<int32_t>(std::round(seconds)));
}

// Three states: 0 gives "N/A", 1 gives "YES", and any other number gives "NO".
std::string AreaTutorial(int32_t played) { return played == 0 ? "N/A" : played == 1 ? "YES" : "NO"; }

// The boosters' name in the order used: the i-th (from 0), "NONE" past the list's end.
std::string UsedItem(size_t i) {
  // A reference, so the list is not copied for each of the five slots a clear event asks for.
  const std::vector<BoosterType>& used = AppEventManager::m_TempBox.listUsedBoosterOrder;
  // The bounds test comes first because callers ask for a fixed number of slots whatever was used.
  // With two boosters used, slots 0 and 1 carry names and slots 2 to 4 read "NONE".
  return i < used.size() ? Common::GetBoosterName(used[i]) : std::string("NONE");
}

// The reward's two texts of the advert events.
std::pair<std::string, std::string> AdRewardTexts(AdRewardType type, int n) {
  // The first text is the kind of reward, the second the kind with its amount: Coin with n = 5
  // gives "Coin" and "Coin +5". ViralTime, OneCoin, Help, Star and SpecificTime have fixed texts,
  // so n has no effect on them. The texts are what reports group by; changing one splits its
  // history.
  switch (type) {
    case AdRewardType::Life:
    case AdRewardType::MessageLife: return {"Life", "Life +" + std::to_string(n)};
    case AdRewardType::BonusLevelKey: return {"BounsKey", "BounsKey +" + std::to_string(n)};
    case AdRewardType::Coin: return {"Coin", "Coin +" + std::to_string(n)};
    case AdRewardType::ViralTime: return {"Time", "Time -10:00 "};
    case AdRewardType::OneCoin: return {"OneCoinRetry", "OneCoinRetry"};
    case AdRewardType::Help: return {"None", "None"};
    case AdRewardType::Star: return {"Star, Cookie", "Star +1, Cookie +10"};
    case AdRewardType::SpecificTime: return {"Time", "Time +5:00:00"};
    // A reward type without a case of its own still yields a pair, with an empty second text, so
    // the advert events need no check.
    default: return {"Etc", ""};
  }
}

// Returns the own-value type rather than a string, so that reward types outside the three can hand
// on a default-constructed value instead of a text.
Own ShownToWhom(AdRewardType type) {
  if (type == AdRewardType::Package || type == AdRewardType::OneCoin || type == AdRewardType::Help)
    return std::string("ETC");
  return {};
}

// A missing key reads as 0, so an install that has stored nothing reports "NO"; 1 is the one value
// that means yes.
std::string EverWatchedAd() { return YesNo(engine::Prefs::GetInt("DID_PLAYER_EVER_WATCH_AD", 0) == 1); }

// Asks for the existing popup manager and accepts that there is none, in which case no popup is
// current. Reading the pointer without the test would crash then.
PopupType CurrentPopupType() {
  const PopupManager* popups = PopupManager::Existing();
  return popups != nullptr ? popups->CurrentPopupType : PopupType::PopupNone;
}

// "YES" for 1, "NO" for 0, else "N/A".
std::string FlagOrNA(int value) { return value == 1 ? "YES" : value == 0 ? "NO" : "N/A"; }

// Seconds (with fraction) since the last daily bonus, on the local clock.
double SecondsSinceDailyBonus() {
  // The profile stores the bonus time as a local date-time, so the local clock has to be used
  // here; UTC would shift the result by the zone's offset.
  return engine::Clock::Now().SecondsSince(Common::ReadProfile().lastRecvDailyBonusDateTime);
}

// Counts full spans of 24 hours and cuts the fraction, so 47 hours give 1. This differs from the
// calendar-day counts of GetDurationDays, where crossing midnight is enough.
int32_t DaysSinceDailyBonus() { return static_cast<int32_t>(SecondsSinceDailyBonus() / 86400.0); }

}  // namespace

// Stamps the session start in UTC at construction, so the session length has a base even before
// Start runs. The stored counters are not loaded until Start.
AppEventManager::AppEventManager() : startTimeAfterLogin(Utils::ConvertToTimestamp(engine::Clock::UtcNow())) {}

void AppEventManager::Start() {
  // Taken again so that the session is measured from Start and not from the object's construction.
  startTimeAfterLogin = Utils::ConvertToTimestamp(engine::Clock::UtcNow());
  m_TempBox.LoadStoredCounters();
}

// The last gate before the SDK. It adds the client version to the caller's own dictionary, hence
// the non-const pointer; a null dictionary means an event without parameters.
void AppEventManager::SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                                   AppEventDictionary* parameters) {
  // In map tool mode the event ends here without being counted as dropped.
  if (IsMapTool) return;
  if (!platform::SocialSdk::IsInitialized()) {
    // An event that comes before the SDK is up is counted and logged but not queued, so it will
    // not be sent later.
    ++droppedBeforeInit;
    engine::Log::Debug("app event " + appEventName + " dropped: the social SDK is not up");
    return;
  }
  // Set here, at the one exit, so the methods that build events need not supply it. An event
  // without a dictionary goes out without the version.
  if (parameters != nullptr) parameters->Set("VERSION_MOBILE_CLIENT", GlobalSetting::ConfigData.AppContentVersion);
  platform::SocialSdk::LogAppEvent(appEventName, valueToSum, parameters);
}

// Turns an enumerator's name into report text. Underscores become spaces, then a lone x, y or z
// between spaces becomes ":", "-" or "+". "Auto_Popup__x__Cleared_Level_" becomes "Auto Popup  x
// Cleared Level " and then "Auto Popup : Cleared Level ": the doubled underscores leave one space
// on each side of the colon. Renaming an enumerator therefore changes what is reported.
std::string AppEventManager::GetLogTypeString(const std::string& enumString) {
  if (enumString == "NULL") return "N/A";
  std::string text = enumString;
  std::replace(text.begin(), text.end(), '_', ' ');
  // Replaces each occurrence and resumes the search behind the inserted text, so a replacement is
  // not scanned again and the loop ends.
  const auto swap = [&text](const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  // These patterns contain spaces, so they can match only after the underscores have been
  // replaced.
  swap(" x ", ":");
  swap(" y ", "-");
  swap(" z ", "+");
  // Compares the untouched input, as the working text no longer has its underscores. The name's
  // last underscore has become the space before the number; with the profile at level 12, 11 is
  // appended, the level before the current one.
  if (enumString == NameOf(FacebookLoginFromWhere::Auto_Popup__x__Cleared_Level_))
    text += std::to_string(AppEventCommonParameters::ReadProfile().currentLevelNo - 1);
  return text;
}

std::string AppEventManager::GetLevelPlayType(int gid) {
  // An id of 0 or below stands for no level and takes the NULL_ value; a positive id counts as
  // Normal.
  return GetLogTypeString(gid <= 0 ? LevelPlayType::NULL_ : LevelPlayType::Normal);
}

// Restores the box, the map tool flag and the drop counter. It leaves startTimeAfterLogin and the
// stored preferences alone, so a test that depends on those must set them itself.
void AppEventManager::ResetForTests() {
  m_TempBox = AppEventTempBox{};
  IsMapTool = false;
  droppedBeforeInit = 0;
}


// The common path of the events. Most own values are bare, without keys, so their order in the
// list must match the order the catalogue row expects; swapping two of the same type would compile
// and report them under each other's names.
void AppEventManager::Emit(AppEventId id, int gid, std::initializer_list<AppEventOwnValue> own,
                           std::optional<float> figure) {
  const AppEventRow& row = AppEventCatalogue::Row(id);
  // Composed before the test for sending, and needed before the next step too, since ValueToSum
  // reads the finished dictionary.
  AppEventDictionary d = AppEventCatalogue::Compose(row, gid, own);
  if (!row.Sends()) return;
  // A row without a dictionary passes null, and so SendAppEvent adds no version to it either. The
  // address of the local dictionary is valid only during this call.
  SendAppEvent(row.name, AppEventCatalogue::ValueToSum(row, figure, d), row.dictionary ? &d : nullptr);
}

void AppEventManager::SendAppEventDailyPlayerStatus() {
  // Read once, so the parameter and the figure to sum cannot differ.
  const int32_t coin = Coin();
  Emit(Id::DailyPlayerStatus, 0, {coin}, static_cast<float>(coin));
}

void AppEventManager::SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs) {
  // Read once for two uses: the plain count and the loyalty value, which sets it against the
  // install age. That age is -1 when there is no install stamp, and it goes into AdsLoyalty as
  // such.
  const int32_t ads = Common::ReadProfile().adsCount;
  Emit(Id::PlayerSessionStart, 0,
       {std::string("N/A"), int32_t{durationHour}, GetLogTypeString(sessionStartedAs), ads,
        Common::AdsLoyalty(Common::GetDurationAfterAccountCreated(), ads)});
}

void AppEventManager::SendAppEventPlayerADSource() { Emit(Id::PlayerADSource, 0, {}); }

void AppEventManager::SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount,
                                             int prevStar, int prevHighScore, bool partyTimeOn) {
  // The earlier plays, clears and fails come from the caller here, whereas the clear events read
  // them from the box. The coin balance is the one at sending.
  Emit(Id::LevelStart, gid,
       {prevPlayCount, prevClearCount, prevFailCount, prevStar, prevHighScore, Coin(), YesNo(partyTimeOn)});
}

void AppEventManager::SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount) {
  // The earlier counts and stars were put in the box before this play ended. They are sent as
  // stored, so they must not be refreshed with this result before the call.
  const AppEventTempBox& box = m_TempBox;
  Emit(Id::LevelClear, gid,
       {getStarCount, getScore, box.prevGamePlayCount, box.prevGameFailCount, box.prevGameStar, PlaySeconds(),
        remainMoveCount, ItemsUsed(), UsedItem(0), UsedItem(1), UsedItem(2), UsedItem(3), UsedItem(4),
        AreaTutorial(box.didAreaTutorialPlay)},
       static_cast<float>(getStarCount));
}

void AppEventManager::SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount) {
  const AppEventTempBox& box = m_TempBox;
  // 0 stands for no earlier score and reports "N/A". Otherwise the comparison is strict: with a
  // best of 5000, a score of 5001 gives "YES" and 5000 gives "NO". The box must still hold the old
  // best at this point.
  const int32_t best = box.prevGameBestScore;
  Emit(Id::LevelClearScore, gid,
       {getStarCount, getScore, box.prevGamePlayCount, box.prevGameFailCount, box.prevGameStar,
        best == 0 ? std::string("N/A") : YesNo(best < getScore), remainMoveCount, ItemsUsed(), UsedItem(0),
        UsedItem(1), UsedItem(2), UsedItem(3), UsedItem(4)},
       static_cast<float>(getScore));
}

void AppEventManager::SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                                            const std::vector<int32_t>& countOfEachTargetRemainCount) {
  (void)getStarCount;
  const int32_t left = Sum(countOfEachTargetRemainCount);
  // -1 reports "YES", 0 reports "NO", and any other value "YES-retry".
  const int32_t quit = m_TempBox.didPlayerQuit;
  const int32_t total = m_TempBox.totalCollectCount;
  // The share of the goal that was reached: 5 left of 20 gives 0.75. The casts keep the division
  // from being an integer one. With a total below 1 there is nothing to divide by, and the fixed
  // 100 is sent instead.
  const float value = total >= 1 ? 1.0f - static_cast<float>(left) / static_cast<float>(total) : 100.0f;
  Emit(Id::LevelFail, gid,
       {left, ItemsUsed(), getScore, PlaySeconds(), remainMoveCount,
        std::string(quit == -1 ? "YES" : quit == 0 ? "NO" : "YES-retry"), AreaTutorial(m_TempBox.didAreaTutorialPlay)},
       value);
}

void AppEventManager::SendAppEventMISCUnMatchedMove(int resultReason, int gid) {
  const int32_t count = m_TempBox.GameUnMatchedMoveBlockCount;
  // A play without unmatched moves sends nothing, so averages of this event cover only plays that
  // had some.
  if (count <= 0) return;
  // Two reasons have their own text, manual quit and clear; every other reason, including a number
  // outside the enum, reports "Failed".
  const auto reason = static_cast<GameFailResultReason>(resultReason);
  Emit(Id::MISCUnMatchedMove, gid,
       {count,
        std::string(reason == GameFailResultReason::UserManualQuitButton ? "Dropped"
                    : reason == GameFailResultReason::Clear             ? "Cleared"
                                                                        : "Failed"),
        m_TempBox.UsedMoveCount},
       static_cast<float>(count));
}

void AppEventManager::SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount) {
  Emit(Id::ShuffleOccurred, gid, {shuffleCount, YesNo(isClearStage), ItemsUsed()}, static_cast<float>(shuffleCount));
}

void AppEventManager::SendAppEventCreateSpecialBlock(int gid, bool isClearStage) {
  Emit(Id::CreateSpecialBlock, gid, {YesNo(isClearStage), ItemsUsed()});
}

void AppEventManager::SendAppEventLevelResetWithoutUsingMove(int gid) {
  Emit(Id::LevelResetWithoutUsingMove, gid, {Coin()});
}

void AppEventManager::SendAppEventFirstTimeLevelFailed(int gid) {
  // Stored and mirrored in the box before sending, so the first failure stays marked even if the
  // event is dropped. The flag is not tested here: the caller decides whether this failure is the
  // first.
  engine::Prefs::SetInt("FirstLevelFail", 1);
  m_TempBox.IsFirstLevelFail = true;
  Emit(Id::FirstTimeLevelFailed, gid, {}, static_cast<float>(gid));
}

void AppEventManager::SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy) {
  Emit(Id::ShowIntetstitialAD, 0, {GetLogTypeString(adAccessedBy)});
}

void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy) {
  Emit(Id::AdCompleteSimple, 0, {GetLogTypeString(adAccessedBy)});
}

void AppEventManager::SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                              int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  // The pair is kind first, amount text second, and the row takes them in that order.
  const auto [type, specific] = AdRewardTexts(adRewardType, rewardCount);
  Emit(Id::AdCompleted, 0,
       {beforeCoin, ShownToWhom(adRewardType), GetLogTypeString(adAccessedBy), EverWatchedAd(), type, specific});
}

void AppEventManager::SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec,
                                                   int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                                   int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  const auto [kind, specific] = AdRewardTexts(adRewardType, rewardCount);
  // The step text uses the enumerator's number as it stands, unlike the purchase conversion event,
  // which adds 1. The figure is 1 for Completed and 0 for other steps, so its average is the share
  // of reports that reached the end.
  Emit(Id::AdWatchingFunnel, 0,
       {ShownToWhom(adRewardType), beforeCoin, popupOpenDurationTimeSec, EverWatchedAd(),
        GetLogTypeString(adAccessedBy), kind, specific,
        std::to_string(static_cast<int>(step)) + ". " + GetLogTypeString(step)},
       step == AdCompletedStepReached::Completed ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventPopupLevelCleared() {
  const StageClearPopupClosedAction action = m_TempBox.stageClearedPopupClosedAction;
  // The closing action has to be recorded in the box first; with None there is nothing to report.
  // The action is not cleared here, so a second call would report it again.
  if (action == StageClearPopupClosedAction::None) return;
  Emit(Id::PopupLevelCleared, 0,
       {std::string(action == StageClearPopupClosedAction::Next     ? "Next"
                    : action == StageClearPopupClosedAction::Invite ? "Invite"
                    : action == StageClearPopupClosedAction::Close  ? "X"
                                                                    : ""),
        m_TempBox.prevGamePlayCount});
}

void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin,
                                                  int iid, int rewardValue, bool allOpen) {
  (void)gid;
  (void)openByCoin;
  (void)ownedCoin;
  const auto item = static_cast<ServerItemIndex>(iid);
  // The figure is 1 when exactly two boxes were opened and 0 for any other number. The buff time
  // is passed as 0.
  Emit(Id::RandomBoxResult, 0,
       {howManyBoxesOpened, YesNo(allOpen), Common::GetServerItemRewardType(item, true),
        Common::GetServerItemRewardTypeSpecific(item, rewardValue, 0)},
       howManyBoxesOpened == 2 ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex) {
  // Indexed by the slot, 0 to 2. An index outside that range is caught below and sends an empty
  // text rather than reading past the table.
  static constexpr const char* kSlots[] = {"+3 MOVE", "2*2 block +2", "3*3 block +2"};
  Emit(Id::PreBoosterUsed, gid,
       {std::string(boosterTypeIndex >= 0 && boosterTypeIndex < 3 ? kSlots[boosterTypeIndex] : "")});
}

void AppEventManager::SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName) {
  Emit(Id::PreBoosterPurchased, gid, {boosterName});
}

// Reports the time since the previous call and starts the next span, so successive calls divide
// the time among the scenes. The scene passed is the one just spent in.
void AppEventManager::SendAppEventTimeSpent(int sceneTypeWhere, int gid) {
  const engine::DateTime now = engine::Clock::Now();
  const auto seconds = static_cast<int32_t>(now.SecondsSince(m_TempBox.dateTimeSpendStart));
  // Moved on before the range test, so that a span which is thrown away is not added to the next
  // one.
  m_TempBox.dateTimeSpendStart = now;
  // Keeps 0 to 599 whole seconds. Since the fraction was cut, 599.9 still passes and 600 does not;
  // a clock set back by a second or more is dropped as negative.
  if (seconds < 0 || seconds > 599) return;
  Emit(Id::TimeSpent, gid, {seconds, Common::GetWhereSceneType(static_cast<SceneType>(sceneTypeWhere))},
       static_cast<float>(seconds));
}

void AppEventManager::SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin,
                                                    int continueCount, int userCoinBefore, int userCoinAfter,
                                                    const std::vector<int32_t>& countOfEachTargetRemainCount) {
  // Move1 has its own text; any other type passed here is described as five moves.
  const std::string moves = type == BoosterType::Move1 ? "1 Moves for " : "5 Moves for ";
  // Looks at the popup that is current now, so the event must be sent before the game-over popup
  // gives way to another.
  const bool gameOverPopup = CurrentPopupType() == PopupType::PopupGameOver;
  const std::vector<BoosterType>& used = m_TempBox.listUsedBoosterOrder;
  // Counts the boosters used in this level other than move packs, as those are what this event is
  // about. Used Move5, Move1 and one other booster, it gives 1.
  const auto spent = static_cast<int32_t>(std::count_if(used.begin(), used.end(), [](BoosterType b) {
    return b != BoosterType::Move5 && b != BoosterType::Move1;
  }));
  // continueCount starts at 0, so the first continue is reported as 1. The place reads "Ingame
  // Icon" whenever the purchase was not made at game over, whatever popup is showing; the last
  // text depends on the popup alone.
  Emit(Id::MovePackPurchased, gid,
       {moves + std::to_string(movePackPriceCoin) + " Coins", movePackPriceCoin, continueCount + 1, userCoinBefore,
        userCoinAfter, Sum(countOfEachTargetRemainCount), spent,
        std::string(!m_TempBox.isPurchaseInGameOver ? "Ingame Icon"
                    : gameOverPopup                 ? "Game Over Screen - Only 1 left"
                                                    : "Game Over Screen - Normal"),
        std::string(gameOverPopup ? "Just One" : "More than one")},
       static_cast<float>(movePackPriceCoin));
}

void AppEventManager::SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                               CoinCategory byWhere, const std::string& specific_type, int iid) {
  // Added before sending, so the session total includes this spend even if the event is dropped.
  // Calling the method twice for one purchase would count it twice.
  m_TempBox.TotalSpentCoin += usedCoin;
  // The specific text joins name and item id, as in "Hammer (7)" for "Hammer" and 7.
  Emit(Id::CoinConsumed, gid,
       {userCoinBefore, userCoinAfter, Common::GetCoinCategroyString(byWhere),
        specific_type + " (" + std::to_string(iid) + ")", usedCoin, GetLevelPlayTypeWithoutMapDataMain(gid)},
       static_cast<float>(usedCoin));
}

void AppEventManager::SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                                             ItemEarnedBy rewardEarnedBy) {
  Emit(Id::CoinEarned, gid, {userCoinBefore, userCoinAfter, getCoin, GetLogTypeString(rewardEarnedBy)},
       static_cast<float>(getCoin));
}

namespace {

// Taken from the box, so the product's type must be stored there before a purchase event is sent.
std::string ProductType() { return AppEventManager::GetLogTypeString(AppEventManager::m_TempBox.coinProductType); }

// A count of 0 means no earlier payment. The event must therefore go out before the profile counts
// the present purchase, or a first purchase would report "NO".
std::string FirstTimePurchase() { return Common::ReadProfile().payCount == 0 ? "YES" : "NO"; }

}  // namespace

void AppEventManager::SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                                                float priceDollar) {
  // The figure here is the coins received; SendAppEventPurchased uses the price in dollars.
  Emit(Id::CoinPurchased, gid,
       {userCoinBefore, getCoin, priceDollar, listIndexByPosition, ProductType(), FirstTimePurchase()},
       static_cast<float>(getCoin));
}

void AppEventManager::SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                                                float priceDollar, CoinCategory where) {
  // The overload with a place sends a different event, and its row expects the place between the
  // price and the list index.
  Emit(Id::CoinPurchasedInSale, gid,
       {userCoinBefore, getCoin, priceDollar, Common::GetCoinCategroyString(where), listIndexByPosition,
        ProductType(), FirstTimePurchase()},
       static_cast<float>(getCoin));
}

void AppEventManager::SendAppEventPurchased(int, int userCoinBefore, int getCoin, int listIndexByPosition,
                                            float priceDollar) {
  // The first argument is unnamed and unused; the event is tied to no level, so 0 is passed. Its
  // figure is the money paid.
  Emit(Id::Purchased, 0,
       {userCoinBefore, getCoin, priceDollar, listIndexByPosition, ProductType(), FirstTimePurchase()},
       priceDollar);
}

void AppEventManager::SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin,
                                                    int listIndexByPosition, float priceDollar, int iid) {
  Emit(Id::FirstTimePurchase, gid,
       {userCoinBefore, getCoin, priceDollar, listIndexByPosition, ProductType(), std::to_string(iid)});
}

void AppEventManager::SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType) {
  // Starts the clock of the funnel's first step; the button, cancel and confirm events each
  // restart it.
  m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  Emit(Id::PurchaseFunnelPopupShown, 0, {GetLogTypeString(popupType), Coin()});
}

// The button, cancel and confirm rows: the step's clock starts again first.
void AppEventManager::SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                                              float priceDollar, int popupOpenDurationTimeSec) {
  // The duration arrives as a parameter. A caller that derives it from this clock must do so
  // before the call, because the old start is lost here.
  m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  Emit(Id::PurchaseFunnelButtonClicked, 0,
       {GetLogTypeString(popupType), Coin(), listIndexByPosition, priceDollar, popupOpenDurationTimeSec});
}

void AppEventManager::SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                                         float priceDollar, int popupOpenDurationTimeSec) {
  m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  Emit(Id::PurchaseFunnelCanceled, 0,
       {GetLogTypeString(popupType), Coin(), listIndexByPosition, priceDollar, popupOpenDurationTimeSec});
}

void AppEventManager::SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                          int listIndexByPosition, float priceDollar,
                                                          int popupOpenDurationTimeSec) {
  m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  // The balance comes from the caller, unlike in the button and cancel events, which read it at
  // sending.
  Emit(Id::PurchaseFunnelConfirmed, 0,
       {GetLogTypeString(popupType), userCoinBefore, listIndexByPosition, priceDollar, popupOpenDurationTimeSec});
}

void AppEventManager::SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType,
                                                               PurchaseReachedStep step, int userCoinBefore,
                                                               int listIndexByPosition, float priceDollar,
                                                               int popupOpenDurationTimeSec) {
  // Steps are numbered from 1 in the report, so the enumerator with value 0 becomes "1. ". The
  // figure is 1 for Purchased and 0 otherwise, which makes its average a conversion rate. This
  // event leaves the step clock running.
  Emit(Id::PurchaseFunnelConversionRate, 0,
       {std::to_string(static_cast<int>(step) + 1) + ". " + GetLogTypeString(step), GetLogTypeString(popupType),
        userCoinBefore, listIndexByPosition, priceDollar, popupOpenDurationTimeSec},
       step == PurchaseReachedStep::Purchased ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType,
                                                 int givenMoveCount, int remainMoveCount,
                                                 const std::vector<int32_t>& countOfEachTargetRemainCount) {
  m_TempBox.TotalSpendInGameItemsCount += 1;
  // Copied before the counter goes up, so the event tells how many were used before this one: the
  // third item of a level reports 2.
  const int32_t alreadyUsed = m_TempBox.NumOfItemsAlreadyUsedInLevel;
  m_TempBox.NumOfItemsAlreadyUsedInLevel += 1;
  // Saved before it is overwritten, or the event would name the present item as its own
  // predecessor.
  const BoosterType before = m_TempBox.itemTypeUsedRightBefore;
  m_TempBox.itemTypeUsedRightBefore = itemType;
  Emit(Id::InGameItemUsed, gid,
       {Common::GetBoosterName(itemType), price, prevNumOfItem, alreadyUsed, NameOf(before),
        Sum(countOfEachTargetRemainCount), givenMoveCount, remainMoveCount},
       static_cast<float>(price));
}

void AppEventManager::SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType,
                                                     int givenMoveCount, int remainMoveCount,
                                                     const std::vector<int32_t>& countOfEachTargetRemainCount) {
  // A free use does not touch the item counters or the remembered previous type, so a later paid
  // use reports as if this one had not happened.
  Emit(Id::FreeInGameItemUsed, gid,
       {Common::GetBoosterName(itemType), prevNumOfItem, Sum(countOfEachTargetRemainCount), givenMoveCount,
        remainMoveCount});
}

void AppEventManager::SendAppEventInGameItemEarned(BoosterType itemType, ItemEarnedBy earnedBy, int NumOfEarnedItem,
                                                   int price, int prevNumOfItem) {
  (void)price;
  Emit(Id::InGameItemEarned, 0,
       {Common::GetBoosterName(itemType), NumOfEarnedItem, GetLogTypeString(earnedBy), prevNumOfItem},
       static_cast<float>(NumOfEarnedItem));
}

void AppEventManager::SendAppEventVantrelCrossPromotionConversionRate(bool isClose, const std::string& accessBy) {
  // One event covers both steps: isClose reports the opened popup with figure 0, otherwise the
  // download click with figure 1.
  Emit(Id::CrossPromotionConversionRate, 0,
       {Coin(), CM_main::TargetProjectCode, accessBy,
        std::string(isClose ? "1. Popup Opened" : "2.Clicked Download Button")},
       isClose ? 0.0f : 1.0f);
}

AppEventDictionary AppEventManager::GameCompleteParameters(const CurrentLevelCache::LevelFigures& f) {
  // The level id travels as an own value, while the level argument of Compose stays 0.
  return AppEventCatalogue::Compose(
      AppEventCatalogue::Row(Id::GameComplete), 0,
      {YesNo(f.paidBefore), YesNo(f.paidDuring), f.gid, f.initialCoin, f.initialMoveCount, YesNo(f.isLevelCleared),
       YesNo(f.hadEnteredShop), f.purchaseMoveCoin, f.purchaseMoveAD, f.iapCount, f.iapAmount,
       f.coinProductPurchaseCount, f.usedBoosterCount, f.leftMoveCount, f.leftLevelGoalCount, f.starCount});
}

void AppEventManager::SendAppEventGameComplete(const CurrentLevelCache::LevelFigures& figures) {
  // The record is built and goes no further: no event carries it.
  (void)GameCompleteParameters(figures);
}

void AppEventManager::SendAppEventAgeGateStart() { Emit(Id::AgeGateStart, 0, {}); }

void AppEventManager::SendAppEventAgeGateResponse(int age) {
  // Ages outside 0 to 100 are pulled to the nearer end: -5 becomes 0 and 130 becomes 100.
  Emit(Id::AgeGateResponse, 0, {int32_t{std::clamp(age, 0, 100)}});
}

void AppEventManager::SendAppEventGetPermissionPublish(GetPermissionActionType actionType) {
  // An impression counts +1 and any other action -1, so the sum is the impressions less the other
  // actions.
  Emit(Id::GetPermissionPublish, 0, {NameOf(actionType)},
       actionType == GetPermissionActionType::Impression ? 1.0f : -1.0f);
}

void AppEventManager::SendAppEventGetPermissionFriendList(GetPermissionActionType actionType) {
  // Where the request came from is read from the box, so it must be set there before the call.
  Emit(Id::GetPermissionFriendList, 0, {NameOf(actionType), NameOf(m_TempBox.permissionAccessedBy)});
}

// The indexes are fixed numbers shared with GetHalloweenSpinValueToSum; a new reward needs a case
// in both, or it reports "ETC" with a value of 0.
std::string AppEventManager::GetHalloweenRewardType(int rewardIndex) {
  switch (rewardIndex) {
    case 1: return "Coin";
    case 7: return "Hammer";
    case 8: return "Bomb";
    case 16: return "Shuffle";
    case 17: return "HBomb";
    case 18: return "VBomb";
    case 19: return "BoosterMove3";
    case 20: return "BoosterHVBomb";
    case 21: return "BoosterBomb";
    default: return "ETC";
  }
}

// Weighs the count by a factor for each reward: two of index 7 give 16, and three of index 17 give
// 57. Coins count as they are. Indexes 16 and 19 have a name above but no factor, so they give 0.
float AppEventManager::GetHalloweenSpinValueToSum(int rewardIndex, int count) {
  switch (rewardIndex) {
    case 1: return static_cast<float>(count);
    case 7: return static_cast<float>(count * 8);
    case 8: return static_cast<float>(count * 29);
    case 17:
    case 18: return static_cast<float>(count * 19);
    case 20:
    case 21: return static_cast<float>(count * 3);
    default: return 0.0f;
  }
}

std::string AppEventManager::ToHalloweenAccess(eHalloweenSlotAccessed access) {
  return access == eHalloweenSlotAccessed::AUTOMATIC ? "Automatic Popup"
         : access == eHalloweenSlotAccessed::ICON    ? "Icon in Lobby"
                                                     : "ETC";
}

void AppEventManager::SendAppEventHalloweenSlot(int userCoinBefore, int userCoinAfter, eHalloweenSlotAccessed access,
                                                int rewardIndex, int count, eHalloweenSpinType spintype) {
  // The days are counted from the profile's last bonus time, so the event has to precede any
  // update of that time for this spin. The count is not sent as an own value; it enters through
  // the figure.
  Emit(Id::HalloweenSlot, 0,
       {ToHalloweenAccess(access), DaysSinceDailyBonus(), userCoinBefore, userCoinAfter, rewardIndex,
        GetHalloweenRewardType(rewardIndex), NameOf(spintype)},
       GetHalloweenSpinValueToSum(rewardIndex, count));
}

void AppEventManager::SendAppEventPushRemoteNoti(const std::string& pushId, const std::string& title,
                                                 const std::string& message,
                                                 const std::map<std::string, std::string>& dict) {
  // The push's own fields have names unknown here, so they are passed as ready key and value
  // entries rather than by position.
  std::vector<platform::AppEventParams::Entry> extra;
  for (const auto& [key, value] : dict) {
    std::string upper = key;
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold in non-ASCII text. A key "campaign" ends as "PUSH_JSON_PARAM_CAMPAIGN".
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    extra.emplace_back("PUSH_JSON_PARAM_" + upper, value);
  }
  const SessionStartedAs as = m_TempBox.remotePushAs;
  // A push that resumed the app has its own catalogue row; both rows get the same values. An empty
  // push id is reported as "N/A".
  Emit(as == SessionStartedAs::Resumed ? Id::PushRemoteNotiResumed : Id::PushRemoteNoti, 0,
       {pushId.empty() ? std::string("N/A") : pushId, title, message, std::move(extra), GetLogTypeString(as)});
}

void AppEventManager::SendAppEventDailySpinBonusCollected(bool isAutoPopup, int spinIndex, int iid, int rewardValue,
                                                          bool spinByCoin) {
  (void)rewardValue;
  // Read once, so the whole days and the fractional figure describe the same moment: 36 hours give
  // 1 as the parameter and 1.5 as the figure.
  const double seconds = SecondsSinceDailyBonus();
  Emit(Id::DailySpinBonusCollected, 0,
       {static_cast<int32_t>(seconds / 86400.0), spinIndex,
        Common::GetServerItemRewardType(static_cast<ServerItemIndex>(iid), true),
        std::string(isAutoPopup ? "Automatic Popup" : "Icon in Lobby"), Coin(),
        std::string(spinByCoin ? "Coin" : "Free")},
       static_cast<float>(seconds / 3600.0 / 24.0));
}

void AppEventManager::SendAppEventSeansonSpinEventCollected(const std::string& eventName, int gid, int retryCount,
                                                            int spinIndex, const std::string& rewardType) {
  // The level id is an own value here and the level argument is 0. The balance is read at sending,
  // and exactly 50 coins counts as "50 Coin Up Spin". A retry count of 0 marks the free spin.
  Emit(Id::SeansonSpinEventCollected, 0,
       {gid, retryCount, std::string(Coin() < 50 ? "50 Coin Under Spin" : "50 Coin Up Spin"), spinIndex, eventName,
        std::string(retryCount == 0 ? "Free" : "Coin"), rewardType});
}

void AppEventManager::SendAppEventToVantrelGamesLogger(const std::string&, const AppEventDictionary&,
                                                       std::optional<float>) {}

void AppEventManager::SendAppEventToVantrelGamesLogger(const std::map<std::string, std::string>&) {}

void AppEventManager::SendAppEventFreeMovePackPurchased(int gid, int moveCount, int userCoinBefore,
                                                        FreeMovePackPurchasedBy purchasedBy) {
  Emit(Id::FreeMovePackPurchased, gid, {moveCount, GetLogTypeString(purchasedBy), userCoinBefore});
}

void AppEventManager::SendAppEventLoginWithFacebook() {
  static constexpr const char* kTypes[] = {"Played as Guest", "Never Played Before", "Synced with Other FB ID",
                                           "Existing Account"};
  // An index into the table above, valid from 0 to 3; any other value, such as a login type not
  // yet known, reports "N/A".
  const int32_t type = m_TempBox.loggedInType;
  Emit(Id::LoginWithFacebook, 0,
       {std::string(type >= 0 && type < 4 ? kTypes[type] : "N/A"),
        std::string(m_TempBox.isExistFacebookAcount == 1 ? "NO" : "YES"),
        std::string(m_TempBox.isExistPlayerAccount == 1 ? "NO" : "YES"), GetLogTypeString(m_TempBox.fbLoginWhere)});
}

void AppEventManager::SendAppEventFirstTimeNoMoreLives(int gid) {
  // Marked in the preferences and the box before sending, as with the first level failure; the
  // caller decides whether it is the first time. The figure is the profile's current level, not
  // the level passed in.
  engine::Prefs::SetInt("FirstLifeZero", 1);
  m_TempBox.IsFirstLifeZero = true;
  Emit(Id::FirstTimeNoMoreLives, gid, {m_TempBox.countFailStreak},
       static_cast<float>(Common::ReadProfile().currentLevelNo));
}

void AppEventManager::SendAppEventLifeEarned(int getLife, ItemEarnedBy earnedBy) {
  Emit(Id::LifeEarned, 0, {GetLogTypeString(earnedBy), getLife}, static_cast<float>(getLife));
}

void AppEventManager::SendAppEventLifeConsumed(PlayerAction playerAction, int gid) {
  Emit(Id::LifeConsumed, gid, {GetLogTypeString(playerAction)});
}

void AppEventManager::SendAppEventLifePurchased(int getLife, int userCoinBefore, int price, int lastPlayedLevel) {
  // The last played level takes the place of the level id, so parameters filled from a level
  // describe that level.
  Emit(Id::LifePurchased, lastPlayedLevel,
       {getLife, price, FlagOrNA(m_TempBox.didClearLastPlayedLevel), userCoinBefore}, static_cast<float>(getLife));
}

void AppEventManager::SendAppEventLifeNoMoreLives(int lastPlayedLevel) {
  Emit(Id::LifeNoMoreLives, lastPlayedLevel, {m_TempBox.countFailStreak});
}

void AppEventManager::SendAppEventLifeRequestToFriends(int requestCount, int requestAvailableCount, int isAll,
                                                       bool isManualSelect) {
  // isAll has three states: 1 for yes, 0 for no, and anything else "N/A". At -1 the manual choice
  // is meaningless too, so isManualSelect is ignored.
  Emit(Id::LifeRequestToFriends, 0,
       {GetLogTypeString(m_TempBox.askLifeAccessedBy), FlagOrNA(isAll),
        isAll == -1 ? std::string("N/A") : YesNo(isManualSelect), requestCount, requestAvailableCount},
       static_cast<float>(requestCount));
}

void AppEventManager::SendAppEventLifeSendSent(int sentCount, int sentAvailableCount, int isCheckAll) {
  // No separate manual flag is passed here; the third text is derived as the opposite of the
  // second, and both are "N/A" for values other than 0 and 1.
  Emit(Id::LifeSendSent, 0,
       {GetLogTypeString(m_TempBox.sendLifeAccessedBy), FlagOrNA(isCheckAll),
        std::string(isCheckAll == 0 ? "YES" : isCheckAll == 1 ? "NO" : "N/A"), sentCount, sentAvailableCount},
       static_cast<float>(sentCount));
}

void AppEventManager::SendAppEventMISCWorldMapObjectClicked(int episodeNo, const std::string& clickedObjectName) {
  Emit(Id::MISCWorldMapObjectClicked, 0, {episodeNo, clickedObjectName});
}

void AppEventManager::SendAppEventMISCUseIOSShortcutItemMenu(int shortCutIndex) {
  static constexpr const char* kMenus[] = {"Play Now", "Message Center", "Star Ranking"};
  // Menu entries are numbered from 1, hence the subtraction below. Another number sends nothing,
  // and without this test it would read outside the table.
  if (shortCutIndex < 1 || shortCutIndex > 3) return;
  Emit(Id::MISCUseIOSShortcutItemMenu, 0, {std::string(kMenus[shortCutIndex - 1])});
}

void AppEventManager::SendAppEventMISCExceptionGretelsTreeTutorial() {
  Emit(Id::MISCExceptionGretelsTreeTutorial, 0, {});
}

void AppEventManager::SendAppEventMISCUpdatePopup(bool DidPushUpdateButton) {
  const bool forced = m_TempBox.forceUpdate;
  // Cleared before sending, so the popup counts as closed whichever button was pressed and whether
  // or not the event goes out.
  m_TempBox.isOpenedUpdatePopup = false;
  Emit(Id::MISCUpdatePopup, 0, {YesNo(forced), YesNo(DidPushUpdateButton)}, DidPushUpdateButton ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventMISCUnexpectedRewardItem(int rewardItemIndex, ItemEarnedBy earnedBy) {
  // The raw enumerator name is sent, without the rewriting of GetLogTypeString, and the item index
  // goes as text.
  Emit(Id::MISCUnexpectedRewardItem, 0,
       {NameOf(earnedBy), std::to_string(rewardItemIndex), GlobalSetting::ConfigData.AppVersion});
}

void AppEventManager::SendAppEventMISCOfflinePlayOccured(int playOfflineCount) {
  Emit(Id::MISCOfflinePlayOccured, 0, {playOfflineCount}, static_cast<float>(playOfflineCount));
}

void AppEventManager::SendAppEventMISCUpdateSlideConversionRate(bool DidUpdate, const std::string& storeVersion) {
  Emit(Id::MISCUpdateSlideConversionRate, 0,
       {std::string(DidUpdate ? "2. Push Update Button" : "1. Update Slide Shown"), storeVersion},
       DidUpdate ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventMISCTryToQuitByBackButton() { Emit(Id::MISCTryToQuitByBackButton, 0, {}); }

void AppEventManager::SendAppEventMISCPlayerRespondToQuitPopup(const std::string& respond) {
  // Two answers count as leaving, and the comparison is exact, so another spelling or case gives
  // 0.
  Emit(Id::MISCPlayerRespondToQuitPopup, 0, {respond}, respond == "Quit" || respond == "Back Button" ? 1.0f : 0.0f);
}

// Maps a local notification's number to its report id. Numbers that fit no case or range, such as
// 5, 9 to 103 or 129 to 199, give an empty text.
std::string AppEventManager::GetLocalNotiPushID(int index) {
  switch (index) {
    case 1: return "RETENTION_D00";
    case 2: return "RETENTION_D01";
    case 3: return "RETENTION_D02";
    case 4: return "RETENTION_D03";
    case 6: return "LIFE_RESTORED_1";
    case 7: return "LIFE_LEFT_INBOX";
    case 8: return "LIFE_RESTORED_FULL";
    default: break;
  }
  if (index >= 104 && index <= 128) {
    // The offset of 100 leaves the day, padded to two digits: 104 gives "RETENTION_D04" and 128
    // gives "RETENTION_D28". The range starts at 104 because days 0 to 3 have the small numbers
    // above.
    const int day = index - 100;
    return std::string("RETENTION_D") + (day < 10 ? "0" : "") + std::to_string(day);
  }
  if (index >= 200 && index <= 299) return "ENGAGEMENT_LUNCH_TIME";
  if (index >= 300 && index <= 399) return "ENGAGEMENT_DINNER_TIME";
  if (index >= 400 && index <= 499) return "ENGAGEMENT_BED_TIME";
  return "";
}

void AppEventManager::SendAppEventPushNoti(int index, const std::string& message) {
  // A number without an id still sends the event, with an empty id beside the message.
  Emit(Id::PushNoti, 0, {GetLocalNotiPushID(index), message});
}

void AppEventManager::SendAppEventBlockFestivalVoteConversionRate(bool voted, const std::string& targetGameName) {
  // The game's name is used only for a vote; a closed popup reports a fixed text and figure 0.
  Emit(Id::BlockFestivalConversionRate, 0,
       {Coin(), voted ? "Vote : " + targetGameName : std::string("Popup Closed")}, voted ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventBlockFestivalDownloadConversionRate(bool downloaded,
                                                                      const std::string& targetGameName) {
  // Shares the vote's event and texts, so a change there also changes what a download reports.
  SendAppEventBlockFestivalVoteConversionRate(downloaded, targetGameName);
}

void AppEventManager::SendAppEventPreBoosterBuyAndStock() { Emit(Id::PreBoosterBuyAndStock, 0, {}); }

void AppEventManager::SendAppEventLevelRatingAnswer(int gid, bool isGood, int getStar) {
  Emit(Id::LevelRatingAnswer, gid, {getStar, std::string(isGood ? "GOOD" : "BAD")}, isGood ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventLevelRatingConversionRate(int gid, bool isRespond, int getStar) {
  // The figure is 1 for an answer and 0 for none, whatever the answer was; good against bad is the
  // figure of SendAppEventLevelRatingAnswer. The star count stands second here but first there.
  Emit(Id::LevelRatingConversionRate, gid, {YesNo(isRespond), getStar}, isRespond ? 1.0f : 0.0f);
}

void AppEventManager::SendAppEventRandomBoxClosedByX() { Emit(Id::RandomBoxClosedByX, 0, {}); }
