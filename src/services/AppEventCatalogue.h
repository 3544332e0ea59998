#pragma once
// The analytics events as one table: a row per event with its name, the
// keys it fills in order (common parameters, level-bound parameters of the
// event's level id, its own keys, shared lists) and the number it sums.
// Builders only work out their own keys' values and hand them to Compose in
// the row's order; what goes out, in which order, is read from here.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/AppEventCommonParameters.h"

enum class AppEventId : int {
  ShowIntetstitialAD,
  DailyPlayerStatus,
  PlayerSessionStart,
  PlayerADSource,
  MovePackPurchased,
  LevelStart,
  LevelClear,
  PopupLevelCleared,
  LevelFail,
  LevelClearScore,
  LevelResetWithoutUsingMove,
  CoinPurchased,
  CoinPurchasedInSale,
  Purchased,
  CoinEarned,
  CoinConsumed,
  GetPermissionPublish,
  InGameItemUsed,
  InGameItemEarned,
  FreeInGameItemUsed,
  FirstTimePurchase,
  FirstTimeLevelFailed,
  TimeSpent,
  PurchaseFunnelConversionRate,
  PurchaseFunnelPopupShown,
  PurchaseFunnelButtonClicked,
  PurchaseFunnelCanceled,
  PurchaseFunnelConfirmed,
  MISCUnMatchedMove,
  ShuffleOccurred,
  CrossPromotionConversionRate,
  HalloweenSlot,
  PushRemoteNoti,
  PushRemoteNotiResumed,
  AdCompleteSimple,
  AdCompleted,
  AdWatchingFunnel,
  PreBoosterUsed,
  PreBoosterPurchased,
  DailySpinBonusCollected,
  RandomBoxResult,
  AgeGateStart,
  AgeGateResponse,
  SeansonSpinEventCollected,
  GetPermissionFriendList,
  CreateSpecialBlock,
  GameComplete,
  FreeMovePackPurchased,
  LoginWithFacebook,
  FirstTimeNoMoreLives,
  LifeEarned,
  LifeConsumed,
  LifePurchased,
  LifeNoMoreLives,
  LifeRequestToFriends,
  LifeSendSent,
  MISCWorldMapObjectClicked,
  MISCUseIOSShortcutItemMenu,
  MISCExceptionGretelsTreeTutorial,
  MISCUpdatePopup,
  MISCUnexpectedRewardItem,
  MISCOfflinePlayOccured,
  MISCUpdateSlideConversionRate,
  MISCTryToQuitByBackButton,
  MISCPlayerRespondToQuitPopup,
  PushNoti,
  BlockFestivalConversionRate,
  PreBoosterBuyAndStock,
  LevelRatingAnswer,
  LevelRatingConversionRate,
  RandomBoxClosedByX,
  Count
};

// The lists several events share.
enum class AppEventList : int { Advert, Funnel, FunnelShown, LevelEnd, Age, Quit, LevelFour, Count };

struct AppEventField {
  enum class Kind : uint8_t { End, Common, Level, Own, List };
  Kind kind = Kind::End;
  int type = 0;              // the ParamType, ParamTypeIncGID or AppEventList
  const char* key = nullptr;  // an own key
};

// What an event sums: nothing, the builder's figure, a fixed number, or the
// value the event carries under `sumKey`.
enum class AppEventSum : uint8_t { None, Figure, Fixed, Key };

struct AppEventRow {
  static constexpr size_t kMaxFields = 32;

  AppEventId id;
  const char* name;  // empty for the builders that send nothing
  AppEventSum sum;
  float fixed = 0;
  const char* sumKey = nullptr;
  // False for the one event that goes out without a dictionary.
  bool dictionary = true;
  std::array<AppEventField, kMaxFields> fields{};

  bool Sends() const { return name[0] != '\0'; }
  // The own keys, in order.
  std::vector<std::string> OwnKeys() const;
};

// An own key's value: nothing (the key is left out), a value, or a run of
// entries taken in its place (keys the builder names itself).
using AppEventOwnValue =
    std::variant<std::monostate, int32_t, float, std::string, std::vector<platform::AppEventParams::Entry>>;

class AppEventCatalogue {
 public:
  static const AppEventRow& Row(AppEventId id);
  static std::span<const AppEventRow> Rows();
  static std::span<const AppEventField> List(AppEventList list);

  // The row's dictionary: its keys in order, the common and level-bound ones
  // computed now for `gid`, the own ones from `own` in the row's order. A
  // count that does not match the row is a builder's fault: logged as an error.
  static AppEventDictionary Compose(const AppEventRow& row, int gid, std::initializer_list<AppEventOwnValue> own);
  // The number the row sums, from the builder's figure or the dictionary.
  static std::optional<float> ValueToSum(const AppEventRow& row, std::optional<float> figure,
                                         const AppEventDictionary& parameters);
};
