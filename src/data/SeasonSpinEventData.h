#pragma once
// The seasonal spin periods on the local clock, in the current local year:
// Black Friday November 27 to December 4, Christmas December 21 to 29,
// Valentine February 12 to 21, each from 00:00 of its first day to 24:00 of
// its last.
#include "engine/DateTime.h"
#include "data/SeasonSpinEvent.h"

class SeasonSpinEventData {
 public:
  // The first period (BlackFriday, Christmas, Valentine) that holds the
  // local time now, start inclusive, end exclusive; else None.
  static SeasonSpinEvent GetCurrentEvent();
  // 00:00 of the period's first day; the local time now for any other value.
  static engine::DateTime GetPeriodStartDateTime(SeasonSpinEvent period);
  // 00:00 of the day after its last day; the local time now for any other value.
  static engine::DateTime GetPeriodEndDateTime(SeasonSpinEvent period);
  // The popup kind of the period now: 98, 99 or 105; -1 outside the periods.
  static int GetCurrentEventPopupType();
};
