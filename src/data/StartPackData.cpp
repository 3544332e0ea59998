/*
 * Works out one offer window from a single stored UTC text and the clock, so nothing is counted
 * down and a restart loses no time. Init must run before the other calls, since it reads the
 * stored open time and bought mark. FirstOpen starts a window, and Tick refreshes RemainTime.
 */
#include "data/StartPackData.h"

#include "data/DateTimeText.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"

static const engine::ClassStateReset kClassStateReset{"StartPackData", &StartPackData::ResetClassState};

void StartPackData::ResetClassState() {
  StarterPackDurationTime = 0;
  StarterPackNextTime = -1;
}

namespace {

double DurationSeconds() { return StartPackData::StarterPackDurationTime * 60.0; }

void SavePrefs() {
  if (!engine::Prefs::Save()) engine::Log::Warning("starter pack: the preference store could not be written");
}

}  // namespace

std::optional<engine::DateTime> StartPackData::OpenedAt() const {
  if (OpenTime.empty()) return std::nullopt;
  return DateTimeText::Parse(OpenTime, engine::DateTimeKind::Utc);
}

// With 30 minutes open and a pause of 60, the answer is true below 1800 s, false from 1800 s to
// 5400 s, and true again beyond that.
bool StartPackData::IsOpenStartPackTime() const {
  const auto opened = OpenedAt();
  if (!opened) return true;
  const double elapsed = engine::Clock::UtcNow().SecondsSince(*opened);
  if (elapsed < DurationSeconds()) return true;
  if (StarterPackNextTime == -1) return false;
  return elapsed > DurationSeconds() + StarterPackNextTime * 60.0;
}

void StartPackData::UpdateRemainTime() {
  if (const auto opened = OpenedAt()) RemainTime = DurationSeconds() - engine::Clock::UtcNow().SecondsSince(*opened);
}

void StartPackData::Init() {
  OpenTime = engine::Prefs::GetString(OPEN_STARTPACK_UTCTIME, "");
  IsBuy = engine::Prefs::GetInt(OPEN_STARTPACK_BUYABLED, 0);
  if (IsOpenStartPackTime() && OpenedAt()) UpdateRemainTime();
}

void StartPackData::Tick() {
  // The second test is needed because a missing open time also counts as open, and RemainTime
  // would then keep its old value.
  if (IsOpenStartPackTime() && OpenedAt()) {
    UpdateRemainTime();
  } else {
    RemainTime = 0;
  }
}

void StartPackData::FirstOpen() {
  OpenTime = DateTimeText::Format(engine::Clock::UtcNow());
  engine::Prefs::SetString(OPEN_STARTPACK_UTCTIME, OpenTime);
  SavePrefs();
  UpdateRemainTime();
}

void StartPackData::Clear() {
  IsBuy = 1;
  engine::Prefs::SetInt(OPEN_STARTPACK_BUYABLED, IsBuy);
  SavePrefs();
}

// Unlike IsOpenStartPackTime, this is false inside a running window: it asks whether a new one may
// be started.
bool StartPackData::IsFirstOpen() {
  const auto opened = OpenedAt();
  if (!opened) return true;
  const double elapsed = engine::Clock::UtcNow().SecondsSince(*opened);
  if (elapsed < DurationSeconds() || StarterPackNextTime == -1) return false;
  return elapsed > (StarterPackDurationTime + StarterPackNextTime) * 60.0;
}
