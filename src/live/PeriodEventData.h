#pragma once
// The two yearly periods of the period packs, on the local clock in the
// current local year: Christmas from December 20 up to December 31 00:00,
// Valentine from February 12 up to February 22 00:00. A period's pack is
// bought once; its flag is the profile key "BuyPackage" + the period's
// name, 1 = bought.
#include <string>

#include "engine/DateTime.h"

enum class PeriodEvent : int {
  None = 0,
  Christmas = 1,
  Valentine = 2,
  Max = 3,
};

class PeriodEventData {
 public:
  static constexpr const char* kKeyBuyPackage = "BuyPackage";

  // 00:00 of the period's first day; the local time now for any other value.
  static engine::DateTime GetPeriodStartDateTime(PeriodEvent period);
  // 00:00 of the day after the period's last day; now for any other value.
  static engine::DateTime GetPeriodEndDateTime(PeriodEvent period);
  // The period that holds the local time now (start inclusive, end exclusive), else None.
  static PeriodEvent GetCurrentPeriodEvent();
  // Whether it opened a period pack: it never does, so the lobby, the coin
  // shop and the daily spin go on with their own offers.
  static bool CheckAndOpenPopup();
  // A period pack closed: a player who never paid, at level 50 or more, is
  // offered the starter pack.
  static void OnEventClosePeriodEventPopup();
  static bool AlreadyBuyPeriodEventPack(PeriodEvent period);
  // Sets the flag; saved with the write under way, else at once.
  static void SetBuyPeriodEventPack(PeriodEvent period);
  // "Christmas"; a value without a name gives its number.
  static std::string PeriodEventName(PeriodEvent period);
};
