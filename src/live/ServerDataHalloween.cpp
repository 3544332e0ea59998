/*
 * Turns the event row's start and end days into a window in the current UTC year, then tests the
 * clock and the player's level against it.
 */
#include "live/ServerDataHalloween.h"

#include <optional>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "live/EventTime.h"

ServerDataHalloween::ServerDataHalloween() = default;

void ServerDataHalloween::SetStartTime() {
  if (!SpecEvent) return;
  const int year = engine::Clock::UtcNow().Year();
  StartTime = EventTime::UtcDate(year, SpecEvent->start_month, SpecEvent->start_day).value_or(engine::DateTime{});
}

void ServerDataHalloween::SetEndTime() {
  if (!SpecEvent) return;
  const int year = engine::Clock::UtcNow().Year();
  const auto start = EventTime::UtcDate(year, SpecEvent->start_month, SpecEvent->start_day);
  const auto end = EventTime::UtcDate(year, SpecEvent->end_month, SpecEvent->end_day);
  // The start is checked here too: a bad start leaves StartTime at the minimum date-time, and with
  // a good end the window would be open from the distant past.
  if (!start || !end) {
    // The minimum date-time lies in the past: the window is closed.
    engine::Log::Warning("Halloween event row " + std::to_string(SpecEvent->id) +
                         ": its start or end is no date of " + std::to_string(year) + "; the event stays closed");
    EndTime = engine::DateTime{};
    return;
  }
  EndTime = *end;
}

bool ServerDataHalloween::IsEventTime() const {
  if (PlayerDataManager::Instance()->CurrentLevelNo < startLevel) return false;
  // Without a row this check is skipped, and the level and window alone decide.
  if (SpecEvent && SpecEvent->open_yn != "y") return false;
  const engine::DateTime now = engine::Clock::UtcNow();
  return now > StartTime && EndTime >= now;
}
