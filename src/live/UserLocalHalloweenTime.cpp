/*
 * Keeps two daily flags in one preference string. Loading takes up the stored flags or, when the
 * date has changed or the text is missing or unreadable, turns both on. Each save stamps the
 * current time, and the load, the tick and the free-spin countdown measure from that stamp.
 */
#include "live/UserLocalHalloweenTime.h"

#include <optional>
#include <vector>

#include "data/DateTimeText.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "level/LevelText.h"
#include "live/EventTime.h"

namespace {

constexpr double kDay = 86400;

// A new UTC date has begun since `then`.
bool NewDaySince(const engine::DateTime& then, const engine::DateTime& now) {
  // Both tests are needed: 23:50 on the 3rd to 00:10 on the 4th is only 1200 seconds but a new day
  // number, while the same day number a month later is caught by the length.
  return now.SecondsSince(then) >= kDay || now.Day() != then.Day();
}

}  // namespace

UserLocalHalloweenTime::UserLocalHalloweenTime() { Load(); }

void UserLocalHalloweenTime::Load() {
  const std::string text = engine::Prefs::GetString(LOCALDATA_HALLOWEENTIME, "");
  const engine::DateTime now = engine::Clock::UtcNow();
  if (!text.empty()) {
    const std::vector<std::string> parts = LevelText::Split(text, '_');
    const auto saved = parts.size() == 3 ? DateTimeText::Parse(parts[0], engine::DateTimeKind::Utc) : std::nullopt;
    const auto freeSpin = parts.size() == 3 ? LevelText::ParseInt(parts[1]) : std::nullopt;
    const auto specialShop = parts.size() == 3 ? LevelText::ParseInt(parts[2]) : std::nullopt;
    if (saved && freeSpin && specialShop) {
      IsFreeSpin = *freeSpin != 0;
      IsSpecialShop = *specialShop != 0;
      LocalSaveTime = *saved;
      if (!NewDaySince(*saved, now)) {
        // Saving here moves the stamp to this load, which is still on the same date.
        Save();
        return;
      }
    } else {
      engine::Log::Warning("Halloween record: the stored value does not read; a fresh one is kept");
    }
  }
  IsFreeSpin = true;
  IsSpecialShop = true;
  Save();
}

void UserLocalHalloweenTime::Save() {
  LocalSaveTime = engine::Clock::UtcNow();
  engine::Prefs::SetString(LOCALDATA_HALLOWEENTIME, DateTimeText::Format(LocalSaveTime) + "_" +
                                                        (IsFreeSpin ? "1" : "0") + "_" + (IsSpecialShop ? "1" : "0"));
  if (!engine::Prefs::Save()) engine::Log::Warning("Halloween record: the preference store could not be written");
}

void UserLocalHalloweenTime::Tick() {
  const engine::DateTime now = engine::Clock::UtcNow();
  if (now > endTime_ || now < startTime_) {
    SetEventOn(false);
    remainTime_ = 0;
    return;
  }
  remainTime_ = endTime_.SecondsSince(now);
  // The restored flags stay in memory until a later save. The stored stamp keeps its old date, so
  // a load before then restores them too.
  if (!IsFreeSpin && NewDaySince(LocalSaveTime, now)) {
    IsFreeSpin = true;
    IsSpecialShop = true;
  }
}

std::string UserLocalHalloweenTime::GetRemainTimeToString() const { return EventTime::RemainText(remainTime_); }

std::string UserLocalHalloweenTime::GetRemainFreeTimeToString() const {
  if (IsFreeSpin) return "";
  // Saved at 15:00 on the 30th, this is 15:00 on the 31st; its date part is that day's midnight,
  // so at 18:00 on the 30th 21600 seconds are left.
  const engine::DateTime next = LocalSaveTime.AddDays(1);
  if (endTime_.SecondsSince(next) <= 0) return "";
  return EventTime::ClockText(next.Date().SecondsSince(engine::Clock::UtcNow()));
}

void UserLocalHalloweenTime::UpdateFreeSpin(bool value) {
  IsFreeSpin = value;
  Save();
}
