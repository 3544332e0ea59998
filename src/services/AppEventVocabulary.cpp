/*
 * Turns the analytics enum values into their raw names. An overload of NameOf picks the table for
 * its enum type, and FromTable indexes it with the value's number, so a table's order is its
 * meaning. The names keep underscores and the x, y, z marks, which
 * AppEventManager::GetLogTypeString later rewrites into the reported text.
 */
#include "services/AppEventVocabulary.h"

#include <iterator>
#include <string>

namespace {

// Turns a name into a quoted string plus a comma, so a list macro expands into a whole
// initializer; the comma after the last entry is legal there.
#define APP_EVENT_NAME_TEXT(name) #name,

// Taking the array by reference lets N be deduced from the table, so the bound below follows its
// length without a separate count.
template <class E, size_t N>
std::string FromTable(E value, const char* const (&names)[N]) {
  const int i = static_cast<int>(value);
  // A value outside the table, negative ones included, yields its number as text instead of
  // reading past the end: 7 against a three-entry table gives "7", and -1 gives "-1".
  return i >= 0 && i < static_cast<int>(N) ? std::string(names[i]) : std::to_string(i);
}

// The tables filled from list macros take their order from the list; the ones further down are
// typed by hand and must be kept in enum order.
constexpr const char* kAdAccessedBy[] = {APP_EVENT_AD_ACCESSED_BY(APP_EVENT_NAME_TEXT)};
constexpr const char* kCoinCategory[] = {APP_EVENT_COIN_CATEGORY(APP_EVENT_NAME_TEXT)};
constexpr const char* kCoinPurchasedProductType[] = {APP_EVENT_COIN_PURCHASED_PRODUCT_TYPE(APP_EVENT_NAME_TEXT)};
constexpr const char* kPurchaseTypeOfPopup[] = {APP_EVENT_PURCHASE_TYPE_OF_POPUP(APP_EVENT_NAME_TEXT)};
constexpr const char* kFacebookLoginFromWhere[] = {APP_EVENT_FACEBOOK_LOGIN_FROM_WHERE(APP_EVENT_NAME_TEXT)};
constexpr const char* kGetPermissionAccessedBy[] = {APP_EVENT_GET_PERMISSION_ACCESSED_BY(APP_EVENT_NAME_TEXT)};
// The y between double underscores ends up as a dash: "Friend_Help__y__Normal" becomes "Friend
// Help - Normal" in GetLogTypeString. "NULL" is reported as "N/A".
constexpr const char* kLevelPlayType[] = {"Normal", "Hard_Level", "Bonus_Level", "Friend_Help__y__Normal",
                                          "Friend_Help__y__Hard_Level", "One_Coin", "Etc", "Daily_Bonus_Level",
                                          "NULL", "Max"};
// Breaks the build when the table and the enum differ in length. Two swapped entries still pass,
// so order needs checking by hand.
static_assert(std::size(kLevelPlayType) == static_cast<size_t>(LevelPlayType::Max) + 1);
// No length check guards this table: a fourth step added to the enum alone would compile and be
// reported as "3".
constexpr const char* kPurchaseReachedStep[] = {"PopupOpened", "ClickedPurchaseButton", "Purchased"};
constexpr const char* kAdCompletedStepReached[] = {"None", "Popup_Opened", "Clicked_ADWatching_Button", "Completed"};
constexpr const char* kSessionStartedAs[] = {"Resumed", "Relaunched", "First_Launch"};
constexpr const char* kStageClearPopupClosedAction[] = {"None", "Next", "Invite", "Close"};
constexpr const char* kLifeAccessedBy[] = {"Life_Icon_from_Lobby", "No_more_life_Automatic_Popup", "Message_Center",
                                           "Friends_Ranking_UI", "Etc"};
constexpr const char* kGetPermissionActionType[] = {"Impression", "Response_Confirm", "Response_Later"};
constexpr const char* kPlayerAction[] = {"Game_Over", "Player_Did_Quit", "Terminated_Unfinished"};
// The z becomes a plus sign, giving "Free +5 Moves for First Time Failure".
constexpr const char* kFreeMovePackPurchasedBy[] = {"Free__z_5_Moves_for_First_Time_Failure"};
constexpr const char* kMetaGameAccessedBy[] = {"Lobby_Icon", "Automatic_Event"};
// eHalloweenSlotAccessed has no value 0.
constexpr const char* kHalloweenSlotAccessed[] = {"0", "AUTOMATIC", "ICON", "ETC"};
constexpr const char* kHalloweenSpinType[] = {"Free", "Coin", "ETC"};
// Entries are reported as typed apart from the underscore and mark replacements, so respelling one
// changes the value the analytics receive.
constexpr const char* kItemEarnedBy[] = {
    "Initial_Coin_for_New_Player", "Timed_Replenish__x__While_Gone", "Timed_Replenish__x__While_Playing",
    "Free_Replenish__x__First_Time_No_More_Lives", "Free_Lives_for_New_Player", "Free_Replenish",
    "Initial_Water_for_New_Player", "Initial_Items_When_Unlocked", "Initial_Star_Candy_for_New_Player",
    "Level_Clear_Reward", "Viral_Alien", "Daily_Bonus_Level_Reward", "Purchased_with_Real_Money",
    "Purchased_with_Coins", "Bonus_Level_Reward", "Daily_Bonus", "Daily_Bonus_Double_Watch_AD", "Event_Reward",
    "CS_Reward", "Fanpange_Reward", "Welcome_Back_Bonus", "Become_a_Hero_Reward", "Facebook_Login_Reward",
    "Daily_Spin_Bonus", "AD_Watching_Reward", "Package_Product", "Fast_Level_Achievement_Reward", "Friends_Help",
    "Hard_Level_Reward", "Metagame__x__Tree_Reward", "Rating_Reward", "OneCoin", "Step_Spin_Bonus",
    "Reward_Life_Message", "Guest_Bonus", "Random_Box", "League", "Second_Level_Clear_Reward", "Quest_Reward",
    "Quest_All_Clear_Reward", "Step_Spin_Tutorial", "BonusBox", "Free_Coin", "PiggyBankPack", "CommonEventPack",
    "HalloweenEvent", "HalloweenEventPack", "Other_Reward", "FaceBookPage"};
static_assert(std::size(kItemEarnedBy) == static_cast<size_t>(ItemEarnedBy::FaceBookPage) + 1);
// Max sits in the middle here, at index 8, with Move5, Move1 and NONE after it, so new names
// cannot simply be appended before the last entry.
constexpr const char* kBoosterType[] = {"Hammer", "CandyPack",     "Shuffle", "HBomb", "VBomb", "PrePlusMove",
                                        "PreHBomb", "PreSimpleBomb", "Max",     "Move5", "Move1", "NONE"};
static_assert(std::size(kBoosterType) == static_cast<size_t>(BoosterType::NONE) + 1);

}  // namespace

// A new enum needs both a table and an overload here, because the GetLogTypeString template calls
// NameOf on whatever enum it is given.
std::string NameOf(AdAccessedBy value) { return FromTable(value, kAdAccessedBy); }
std::string NameOf(CoinCategory value) { return FromTable(value, kCoinCategory); }
std::string NameOf(CoinPurchasedProductType value) { return FromTable(value, kCoinPurchasedProductType); }
std::string NameOf(PurchaseTypeOfPopup value) { return FromTable(value, kPurchaseTypeOfPopup); }
std::string NameOf(FacebookLoginFromWhere value) { return FromTable(value, kFacebookLoginFromWhere); }
std::string NameOf(GetPermissionAccessedBy value) { return FromTable(value, kGetPermissionAccessedBy); }
std::string NameOf(LevelPlayType value) { return FromTable(value, kLevelPlayType); }
std::string NameOf(PurchaseReachedStep value) { return FromTable(value, kPurchaseReachedStep); }
std::string NameOf(AdCompletedStepReached value) { return FromTable(value, kAdCompletedStepReached); }
std::string NameOf(SessionStartedAs value) { return FromTable(value, kSessionStartedAs); }
std::string NameOf(StageClearPopupClosedAction value) { return FromTable(value, kStageClearPopupClosedAction); }
std::string NameOf(LifeAccessedBy value) { return FromTable(value, kLifeAccessedBy); }
std::string NameOf(GetPermissionActionType value) { return FromTable(value, kGetPermissionActionType); }
std::string NameOf(PlayerAction value) { return FromTable(value, kPlayerAction); }
std::string NameOf(FreeMovePackPurchasedBy value) { return FromTable(value, kFreeMovePackPurchasedBy); }
std::string NameOf(MetaGameAccessedBy value) { return FromTable(value, kMetaGameAccessedBy); }
// Value 1 gives "AUTOMATIC"; the filler in slot 0 keeps the others aligned and reads the same as
// FromTable's numeric fallback.
std::string NameOf(eHalloweenSlotAccessed value) { return FromTable(value, kHalloweenSlotAccessed); }
std::string NameOf(eHalloweenSpinType value) { return FromTable(value, kHalloweenSpinType); }
std::string NameOf(ItemEarnedBy value) { return FromTable(value, kItemEarnedBy); }
// "NONE" is not the "NULL" that GetLogTypeString maps to "N/A", so an absent booster is reported
// as "NONE".
std::string NameOf(BoosterType value) { return FromTable(value, kBoosterType); }
