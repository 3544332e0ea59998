/*
 * Holds an alert time and a goal count as one preference string and rewrites it after each change
 * to either. Whether the alert may show is not stored: it is worked out from the alert time on
 * load and on request, and the tick leaves it alone. Saving does not touch the alert time, so
 * reloading never restarts the wait.
 */
#include "live/UserLocalPartyTime.h"

#include <optional>
#include <string_view>

#include "data/DateTimeText.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "level/LevelText.h"
#include "live/EventTime.h"

namespace {

constexpr double kDay = 86400;

}  // namespace

UserLocalPartyTime::UserLocalPartyTime() { Load(); }

void UserLocalPartyTime::Load() {
  const std::string text = engine::Prefs::GetString(LOCALDATA_PARTYTIME, "");
  const engine::DateTime now = engine::Clock::UtcNow();
  // These defaults stand when the text is missing or either half fails to parse; the two halves
  // are taken together or not at all.
  IsViewAlert = true;
  AchievementGoalCount = 0;
  const size_t mark = text.find('_');
  if (mark != std::string::npos) {
    const auto alert = DateTimeText::Parse(text.substr(0, mark), engine::DateTimeKind::Utc);
    const std::optional<int32_t> count = LevelText::ParseInt(std::string_view(text).substr(mark + 1));
    if (alert && count) {
      ViewAlertTime = *alert;
      // A full 86400 seconds must pass, not just a midnight: an alert at 20:00 is still held back
      // at 19:00 the next day, after 82800.
      IsViewAlert = now.SecondsSince(*alert) >= kDay;
      AchievementGoalCount = *count;
    }
  }
  Save();
}

void UserLocalPartyTime::Save() {
  engine::Prefs::SetString(LOCALDATA_PARTYTIME,
                           DateTimeText::Format(ViewAlertTime) + "_" + std::to_string(AchievementGoalCount));
  if (!engine::Prefs::Save()) engine::Log::Warning("party-time record: the preference store could not be written");
}

// The alert time survives, so clearing the goals does not bring the alert back early.
void UserLocalPartyTime::Clear() {
  AchievementGoalCount = 0;
  Save();
}

void UserLocalPartyTime::SetAchievementGoalCount(int count) {
  AchievementGoalCount = count;
  Save();
}

void UserLocalPartyTime::SetViewAlertTime(engine::DateTime time) {
  IsViewAlert = false;
  ViewAlertTime = time;
  Save();
}

void UserLocalPartyTime::SetIsViewAlertTime(engine::DateTime time) {
  IsViewAlert = time.SecondsSince(ViewAlertTime) >= kDay;
}

void UserLocalPartyTime::Tick() {
  const engine::DateTime now = engine::Clock::UtcNow();
  // The exact end moment still counts as running, with 0 seconds left.
  if (!(now > endTime_)) {
    remainTime_ = endTime_.SecondsSince(now);
  } else {
    SetEventOn(false);
    remainTime_ = 0;
  }
}

std::string UserLocalPartyTime::GetRemainTimeToString() const { return EventTime::RemainText(remainTime_); }
