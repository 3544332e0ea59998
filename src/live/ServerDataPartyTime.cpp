/*
 * Derives the current cycle from a start moment and the active and cool-down hours. Parse reads
 * the options first, since both ends of the window are computed from them; IsEventTime then counts
 * on from StartTime.
 */
#include "live/ServerDataPartyTime.h"

#include <cstdio>
#include <stdexcept>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "live/EventTime.h"

namespace {

constexpr double kHour = 3600;

}  // namespace

void ServerDataPartyTime::Parse(const OptionTable& lists) {
  SetOptionValue(lists, "PARTY_TIME_ONOFF", PartyTimeOnOff);
  SetOptionValue(lists, "PARTY_TIME_START_LEVEL", PartyTimeStartLevel);
  SetOptionValue(lists, "PARTY_TIME_PROGRESS_TIME", PartyTimeProgressTime);
  SetOptionValue(lists, "PARTY_TIME_PROGRESS_COOL_TIME", PartyTimeProgressCoolTime);
  SetOptionValue(lists, "PARTY_TIME_MOVE_DECREASE_COUNT", PartyTimeMoveDecreaseCount);
  SetOptionValue(lists, "PARTY_TIME_PROGRESS_STARTDATETIME", PartyTimeStartDateTime);
  SetStartTime();
  SetEndTime();
}

std::optional<engine::DateTime> ServerDataPartyTime::Origin() const {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // The trailing %c catches leftover text: a clean match fills exactly six fields, while anything
  // after the seconds makes seven and falls through to the general parser.
  if (std::sscanf(PartyTimeStartDateTime.c_str(), "%d.%d.%d,%d:%d:%d%c", &year, &month, &day, &hour, &minute,
                  &second, &end) == 6) {
    const auto date = EventTime::UtcDate(year, month, day);
    if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
      return std::nullopt;
    return date->AddSeconds(hour * kHour + minute * 60 + second);
  }
  return DateTimeText::Parse(PartyTimeStartDateTime, engine::DateTimeKind::Utc);
}

int64_t ServerDataPartyTime::CyclesSinceOrigin(const engine::DateTime& origin) const {
  if (PeriodHours() <= 0) return 0;
  // Whole hours, then whole cycles: 7.5 hours after the origin with a two-hour period gives 7 / 2
  // = 3, so the cycle began at hour 6.
  const auto hours = static_cast<int64_t>(engine::Clock::UtcNow().SecondsSince(origin) / kHour);
  return hours / PeriodHours();
}

void ServerDataPartyTime::SetStartTime() { StartTime = CycleMoment(0); }

void ServerDataPartyTime::SetEndTime() { EndTime = CycleMoment(PartyTimeProgressTime); }

engine::DateTime ServerDataPartyTime::CycleMoment(int hoursIn) const {
  const auto origin = Origin();
  if (!origin) return engine::DateTime{};
  try {
    // Multiplied as doubles, so large option values cannot overflow an integer.
    const double hours = static_cast<double>(CyclesSinceOrigin(*origin)) * static_cast<double>(PeriodHours()) + hoursIn;
    return origin->AddSeconds(hours * kHour);
  } catch (const std::out_of_range&) {
    return engine::DateTime{};  // hours past the calendar: closed
  }
}

bool ServerDataPartyTime::IsEventTime() const {
  if (PlayerDataManager::Instance()->CurrentLevelNo <= PartyTimeStartLevel || !PartyTimeOnOff) return false;
  // With no cool-down the event never pauses, so the window is not consulted.
  if (PartyTimeProgressCoolTime == 0) return true;
  const engine::DateTime now = engine::Clock::UtcNow();
  if (!(now > StartTime) || PeriodHours() <= 0) return false;
  const auto hours = static_cast<int64_t>(now.SecondsSince(StartTime) / kHour);
  // The remainder keeps this right after later cycles begin without StartTime being refreshed.
  // With one active and one cool-down hour, hour 2 gives 0 and is active; hour 3 gives 1 and is
  // not.
  return hours % PeriodHours() < PartyTimeProgressTime;
}
