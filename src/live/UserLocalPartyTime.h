#pragma once
// The player's party-time record: when the goal alert was last shown and
// the goal steps reached, stored under "partyTime" as
// "<alert time>_<goal count>". Nothing registers it in this build.
#include <string>

#include "data/AbstractUserEventLocalData.h"
#include "live/EventTimeWindow.h"
#include "engine/DateTime.h"

class UserLocalPartyTime : public AbstractUserEventLocalData, public EventTimeWindow {
 public:
  static constexpr const char* LOCALDATA_PARTYTIME = "partyTime";

  bool IsViewAlert = false;  // the alert may be shown again
  engine::DateTime ViewAlertTime;
  int AchievementGoalCount = 0;

  UserLocalPartyTime();

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::EVENTPARTYTIME; }
  void Load() override;
  void Clear() override;
  std::string GetRemainTimeToString() const override;
  void Save();
  void SetAchievementGoalCount(int count);
  void SetViewAlertTime(engine::DateTime time);
  // The alert may show again once a whole day lies between the last one and `time`.
  void SetIsViewAlertTime(engine::DateTime time);

  void Tick() override;
};
