/*
 * Tells from the local clock whether a yearly sale period is running and keeps a bought flag for
 * each period in the preferences. Both bounds come from one table of months and days joined with
 * the current year, so a window must lie within one calendar year.
 */
#include "live/PeriodEventData.h"

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "ui/PopupManager.h"

namespace {

// First day (month, day) and the day after the last, in the current local year.
struct Window {
  int month, day, endMonth, endDay;
};

// Returns false for None, Max and unknown values and leaves the window as it was; the callers then
// fall back to now.
bool WindowOf(PeriodEvent period, Window& window) {
  switch (period) {
    case PeriodEvent::Christmas: window = {12, 20, 12, 31}; return true;
    case PeriodEvent::Valentine: window = {2, 12, 2, 22}; return true;
    default: return false;
  }
}

}  // namespace

engine::DateTime PeriodEventData::GetPeriodStartDateTime(PeriodEvent period) {
  const engine::DateTime now = engine::Clock::Now();
  Window window{};
  if (!WindowOf(period, window)) return now;
  return engine::DateTime(now.Year(), window.month, window.day, 0, 0, 0, engine::DateTimeKind::Local);
}

engine::DateTime PeriodEventData::GetPeriodEndDateTime(PeriodEvent period) {
  const engine::DateTime now = engine::Clock::Now();
  Window window{};
  if (!WindowOf(period, window)) return now;
  return engine::DateTime(now.Year(), window.endMonth, window.endDay, 0, 0, 0, engine::DateTimeKind::Local);
}

PeriodEvent PeriodEventData::GetCurrentPeriodEvent() {
  // Read once, so both periods are tested against the same moment.
  const int64_t now = engine::Clock::Now().Ticks();
  for (PeriodEvent period : {PeriodEvent::Christmas, PeriodEvent::Valentine})
    if (GetPeriodStartDateTime(period).Ticks() <= now && now < GetPeriodEndDateTime(period).Ticks()) return period;
  return PeriodEvent::None;
}

bool PeriodEventData::CheckAndOpenPopup() { return false; }

void PeriodEventData::OnEventClosePeriodEventPopup() {
  const PlayerDataManager* profile = PlayerDataManager::Instance();
  if (profile->PayCount == 0 && profile->CurrentLevelNo >= 50)
    PopupManager::Instance()->Open(PopupType::PopupStarterPack);
}

bool PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent period) {
  // A key that was never written reads as 0, which means not bought.
  return engine::Prefs::GetInt(kKeyBuyPackage + PeriodEventName(period), 0) == 1;
}

void PeriodEventData::SetBuyPeriodEventPack(PeriodEvent period) {
  engine::Prefs::SetInt(kKeyBuyPackage + PeriodEventName(period), 1);
  engine::Prefs::Save();
}

// The names are part of the stored keys, as in "BuyPackageChristmas", so renaming one would make
// packs already bought read as not bought.
std::string PeriodEventData::PeriodEventName(PeriodEvent period) {
  switch (period) {
    case PeriodEvent::None: return "None";
    case PeriodEvent::Christmas: return "Christmas";
    case PeriodEvent::Valentine: return "Valentine";
    case PeriodEvent::Max: return "Max";
  }
  return std::to_string(static_cast<int>(period));
}
