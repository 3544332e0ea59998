/*
 * Labels for what the player did, where and with which product, as scoped enums beside overloads
 * that turn a value into event text. The longer vocabularies are X-macros: a list applies whatever
 * macro it is handed to each of its entries, and here that macro writes the enumerators. The
 * shorter ones are plain enums with their numbers written out. Numbers in a macro list come from
 * position alone, so an entry added in the middle moves the later ones. Each list numbers for
 * itself, so equal names in two lists need not have equal numbers.
 */
#pragma once
// Vocabularies the callers pass through to the analytics events. Each
// list's value names are what the events report (bare, or as their event
// text, AppEventManager::GetLogTypeString); `NameOf` gives a value's name, and
// its decimal number for a value without one.
#include <string>

#include "data/BoosterType.h"
#include "data/ItemEarnedBy.h"

// Each list once: the enumeration and its names come from the same lines.
#define APP_EVENT_ENUM_VALUE(name) name,

// X stands for the macro the list is expanded with; APP_EVENT_ENUM_VALUE turns each entry into the
// entry and a comma. The first is 0 and Etc, the last, is 34. Each line but the last needs its
// trailing backslash, or the list ends there. The spelling, BounsLevelBall_from_Lobby included, is
// what NameOf reports, so respelling an entry changes the events.
#define APP_EVENT_AD_ACCESSED_BY(X)                                                                           \
  X(Life_Icon_from_Lobby) X(No_more_life_Popup) X(No_more_life_Automatic_Popup) X(BounsLevelBall_from_Lobby) \
  X(BounsLevelBall_Automatic_Popup) X(Levelball_from_Lobby) X(GameStart_Automatic_Popup) X(Coin_Store_Popup) \
  X(Coin_Store_Automatic_Popup) X(Coin_ADReward_Popup) X(AD_Booster_Icon_from_Ingame) X(AD_Package_Popup)    \
  X(AlienMessage) X(OneCoin_RewardAD_Retry_popup) X(AD_Help_Popup) X(Level_Result_Popup) X(LevelReward_Popup) \
  X(Guest_GameStartPopup_RankingUI) X(LifeMessage) X(StepSpinPopup) X(StepSpinTutorialPopup)                 \
  X(Level_Clear_Click_Next_Button) X(Game_Continue) X(Game_Start_HV_Booster) X(Game_Retry) X(Game_Exit)      \
  X(Game_Start) X(Game_Fail) X(Game_Clear) X(DailySpin) X(DailyFreeCoin) X(PreMoveBooster)                   \
  X(First_Session_Game_Start) X(RewardBox) X(Etc)

// Null comes first, so a value-initialised CoinCategory is Null. DailySpin is 4 here but 29 in the
// advert list, so a number must not be carried from one list to the other.
#define APP_EVENT_COIN_CATEGORY(X)                                                                      \
  X(Null) X(InGameItem) X(Life) X(Move) X(DailySpin) X(PlayBonusGame) X(EventPopup) X(AutomaticPopup) \
  X(PreBooster) X(DailyBonusLevel) X(RandomBox) X(BonusBox) X(CommonEventPack) X(SeasonSpinEvent)     \
  X(Halloween_Slot) X(Halloween_Event)

// The step sale packs have five entries of their own here, 28 to 32, against the single
// StepSalePackage in the popup list below.
#define APP_EVENT_COIN_PURCHASED_PRODUCT_TYPE(X)                                                           \
  X(Regular_Coin_Pack) X(Starter_Pack_1) X(Cohort_Sale_Pack) X(Cohort_Bonus_Item_Pack) X(Unlimited_Life_Pack) \
  X(Buyback_Pack) X(Ingame_Item_Pack) X(Push__x__1_More_Expensive_Proposal) X(Push__x__1_More_Ingame_Item_Pack) \
  X(Push__x__1_Regular_Coin_Pack) X(Double_Coin_Pack) X(Step_Double_Coin_Pack) X(Super_Sale_Coin_Pack)       \
  X(BoosterPackBomb) X(BoosterPackHammer) X(BoosterPackHBomb) X(BoosterPackVBomb) X(BoosterPackBomb2)         \
  X(BoosterPackCoin9) X(BoosterSeasonalEventPack1) X(BoosterSeasonalEventPack2)                              \
  X(PeriodEventSeasonalEventPack) X(Candy_Bundle) X(Zorble_Bundle) X(Mellith_Bundle) X(VIP_Bundle)           \
  X(VVIP_Bundle) X(NoAdsPack) X(StepSalePack_1) X(StepSalePack_2) X(StepSalePack_3) X(StepSalePack_4)        \
  X(StepSalePack_5) X(PiggyBankPack) X(Special_Offer1) X(Special_Offer2) X(Special_Offer3)                   \
  X(HalloweenEventPack_1) X(HalloweenEventPack_2) X(Etc)

// Runs close to the product list but not in step with it: Buyback_Pack is 4 here and 5 there.
// BuyingPopupSteps takes the kind of its funnel events from this list.
#define APP_EVENT_PURCHASE_TYPE_OF_POPUP(X)                                                                  \
  X(Regual_Coin_Store) X(Starter_Pack_Popup) X(Cohort_Sale_Popup__x__2nd_Purchase) X(Unlimited_Life_Pack)   \
  X(Buyback_Pack) X(Ingame_Item_Pack) X(Push__x__1_More_Expensive_Proposal)                                \
  X(Push__x__1_More_Ingame_Item_Pack) X(Push__x__1_Regular_Coin_Store) X(Double_Coin_Store)                \
  X(Step_Double_Coin_Store) X(BoosterPackBomb) X(BoosterPackHammer) X(BoosterPackHBomb) X(BoosterPackVBomb) \
  X(BoosterPackBomb2) X(BoosterCoin9Pack) X(BoosterSeasonalEventPack1) X(BoosterSeasonalEventPack2)         \
  X(PeriodEventSeasonalEventPack) X(NoAdsPack) X(StepSalePackage) X(PiggyBankPack) X(GameOver)              \
  X(Special_Offer1) X(Special_Offer2) X(Special_Offer3) X(HalloweenOffer1) X(HalloweenOffer2) X(Others)

// Capital ETC, number 11, closes this list, while the coin product list ends in Etc; the case is
// part of the reported name.
#define APP_EVENT_FACEBOOK_LOGIN_FROM_WHERE(X)                                                            \
  X(Auto_Popup__x__Cleared_Level_) X(Auto_Popup__x__No_More_Lives) X(Title_Screen) X(Message_Center)    \
  X(Heart_Request_Popup) X(Bonus_Level_Popup) X(Leader_Board__x__Game_Start_Popup)                      \
  X(Leader_Board__x__Game_Result_Popup) X(Leader_Board__x__Lobby_Popup) X(Option_Popup)                 \
  X(Get_Help_Request_Popup) X(ETC)

// ETC is 9 here and 11 in the login list above, so a fallback has to be named through its own
// enum.
#define APP_EVENT_GET_PERMISSION_ACCESSED_BY(X)                                                         \
  X(AcceptDialog) X(AutomaticPopup) X(InvitePopup) X(LeaderBoard_GameStart) X(LeaderBoard_GameEnd)    \
  X(LeaderBoard_LobbyIcon) X(GetHelp) X(AskForLives) X(MessageCenter) X(ETC)

// Max comes last and so equals the number of entries before it, 9; a new play type goes ahead of
// it to keep that true. Etc is not at the end here: Daily_Bonus_Level and NULL_ follow it as 7 and
// 8.
#define APP_EVENT_LEVEL_PLAY_TYPE(X)                                                                      \
  X(Normal) X(Hard_Level) X(Bonus_Level) X(Friend_Help__y__Normal) X(Friend_Help__y__Hard_Level) X(One_Coin) \
  X(Etc) X(Daily_Bonus_Level) X(NULL_) X(Max)

// The comma left after the last expanded entry is allowed in an enumerator list. The fixed int
// base makes a cast from any int well defined, even for a number outside the list.
enum class AdAccessedBy : int { APP_EVENT_AD_ACCESSED_BY(APP_EVENT_ENUM_VALUE) };
enum class CoinCategory : int { APP_EVENT_COIN_CATEGORY(APP_EVENT_ENUM_VALUE) };
enum class CoinPurchasedProductType : int { APP_EVENT_COIN_PURCHASED_PRODUCT_TYPE(APP_EVENT_ENUM_VALUE) };
enum class PurchaseTypeOfPopup : int { APP_EVENT_PURCHASE_TYPE_OF_POPUP(APP_EVENT_ENUM_VALUE) };
// Where a social login was started.
enum class FacebookLoginFromWhere : int { APP_EVENT_FACEBOOK_LOGIN_FROM_WHERE(APP_EVENT_ENUM_VALUE) };
enum class GetPermissionAccessedBy : int { APP_EVENT_GET_PERMISSION_ACCESSED_BY(APP_EVENT_ENUM_VALUE) };
// `NULL_` stands for the value named "NULL" (a macro name in C++); NameOf gives "NULL".
enum class LevelPlayType : int { APP_EVENT_LEVEL_PLAY_TYPE(APP_EVENT_ENUM_VALUE) };

// The numbers follow the funnel. BuyingPopupSteps starts at PopupOpened, goes to
// ClickedPurchaseButton when the store purchase is cancelled and to Purchased when it succeeds,
// the last two just for sales that keep the funnel step.
enum class PurchaseReachedStep : int { PopupOpened = 0, ClickedPurchaseButton = 1, Purchased = 2 };
// How far a rewarded-advert offer got.
enum class AdCompletedStepReached : int { None = 0, Popup_Opened = 1, Clicked_ADWatching_Button = 2, Completed = 3 };
// How a play session began: back from the background, a new launch, the first one.
enum class SessionStartedAs : int { Resumed = 0, Relaunched = 1, First_Launch = 2 };
// What closed the level clear popup.
enum class StageClearPopupClosedAction : int { None = 0, Next = 1, Invite = 2, Close = 3 };
// Numbered apart from AdAccessedBy despite the shared names: No_more_life_Automatic_Popup is 1
// here and 2 there.
enum class LifeAccessedBy : int {
  Life_Icon_from_Lobby = 0,
  No_more_life_Automatic_Popup = 1,
  Message_Center = 2,
  Friends_Ranking_UI = 3,
  Etc = 4,
};
enum class GetPermissionActionType : int { Impression = 0, Response_Confirm = 1, Response_Later = 2 };
enum class PlayerAction : int { Game_Over = 0, Player_Did_Quit = 1, Terminated_Unfinished = 2 };
enum class FreeMovePackPurchasedBy : int { Free__z_5_Moves_for_First_Time_Failure = 0 };
enum class MetaGameAccessedBy : int { Lobby_Icon = 0, Automatic_Event = 1 };
// How the slot machine was reached.
enum class eHalloweenSlotAccessed : int { AUTOMATIC = 1, ICON = 2, ETC = 3 };
// Starts at 0, unlike eHalloweenSlotAccessed, which starts at 1. A zeroed slot value thus has no
// name and NameOf gives "0", while a zeroed spin type is Free.
enum class eHalloweenSpinType : int { Free = 0, Coin = 1, ETC = 2 };

// The reward a rewarded advert pays, as the advert events name it.
enum class AdRewardType : int {
  // No NameOf overload in this header takes AdRewardType, and a scoped enum does not convert to
  // another, so reporting one by name needs a further overload. A value-initialised reward is
  // Life.
  Life = 0,
  BonusLevelKey = 1,
  PlayWithItem = 2,
  Coin = 3,
  PreBooster = 4,
  Package = 5,
  ViralTime = 6,
  OneCoin = 7,
  Help = 8,
  Star = 9,
  SpecificTime = 10,
  GuestBonus = 11,
  MessageLife = 12,
  Spin = 13,
  StartMove3 = 14,
};

// The value's name as its list spells it; a value outside the list gives its number.
std::string NameOf(AdAccessedBy value);
// The argument's type picks the list: CoinCategory::Null and AdAccessedBy::Life_Icon_from_Lobby
// are both 0 and still get different names.
std::string NameOf(CoinCategory value);
std::string NameOf(CoinPurchasedProductType value);
std::string NameOf(PurchaseTypeOfPopup value);
std::string NameOf(FacebookLoginFromWhere value);
std::string NameOf(GetPermissionAccessedBy value);
std::string NameOf(LevelPlayType value);
std::string NameOf(PurchaseReachedStep value);
std::string NameOf(AdCompletedStepReached value);
std::string NameOf(SessionStartedAs value);
std::string NameOf(StageClearPopupClosedAction value);
std::string NameOf(LifeAccessedBy value);
std::string NameOf(GetPermissionActionType value);
std::string NameOf(PlayerAction value);
std::string NameOf(FreeMovePackPurchasedBy value);
std::string NameOf(MetaGameAccessedBy value);
std::string NameOf(eHalloweenSlotAccessed value);
std::string NameOf(eHalloweenSpinType value);
// ItemEarnedBy and BoosterType come from the data headers and are reported through the same
// function as the lists here.
std::string NameOf(ItemEarnedBy value);
std::string NameOf(BoosterType value);
