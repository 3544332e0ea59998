/*
 * Works out from the local clock which seasonal period is running and which popup number belongs
 * to it. GetCurrentEvent compares one reading of the clock with the start and end of the three
 * periods, and GetCurrentEventPopupType turns its answer into a number. No state is kept, so each
 * call judges the time anew.
 */
#include "data/SeasonSpinEventData.h"

#include <initializer_list>

#include "engine/Clock.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The year is read from the clock at each call, so a period must start and end within one calendar
// year.
DateTime Midnight(int month, int day) {
  return DateTime(engine::Clock::Now().Year(), month, day, 0, 0, 0, DateTimeKind::Local);
}

}  // namespace

DateTime SeasonSpinEventData::GetPeriodStartDateTime(SeasonSpinEvent period) {
  switch (period) {
    case SeasonSpinEvent::BlackFriday: return Midnight(11, 27);
    case SeasonSpinEvent::Christmas: return Midnight(12, 21);
    case SeasonSpinEvent::Valentine: return Midnight(2, 12);
    default: return engine::Clock::Now();
  }
}

DateTime SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEvent period) {
  switch (period) {
    case SeasonSpinEvent::BlackFriday: return Midnight(12, 5);
    case SeasonSpinEvent::Christmas: return Midnight(12, 30);
    case SeasonSpinEvent::Valentine: return Midnight(2, 22);
    default: return engine::Clock::Now();
  }
}

SeasonSpinEvent SeasonSpinEventData::GetCurrentEvent() {
  const DateTime now = engine::Clock::Now();
  for (const SeasonSpinEvent period :
       {SeasonSpinEvent::BlackFriday, SeasonSpinEvent::Christmas, SeasonSpinEvent::Valentine}) {
    // With the end left out, December 4 at 23:59 is still BlackFriday and December 5 at 00:00 is
    // not.
    if (now >= GetPeriodStartDateTime(period) && now < GetPeriodEndDateTime(period)) return period;
  }
  return SeasonSpinEvent::None;
}

int SeasonSpinEventData::GetCurrentEventPopupType() {
  // The popup kinds' numbers; data sits below the popups' own enumeration.
  switch (GetCurrentEvent()) {
    case SeasonSpinEvent::BlackFriday: return 98;
    case SeasonSpinEvent::Christmas: return 99;
    case SeasonSpinEvent::Valentine: return 105;
    default: return -1;
  }
}
