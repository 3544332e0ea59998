#pragma once
// The player's party-time record: when the goal alert was last shown and
// the goal steps reached, stored under "partyTime" as
// "<alert time>_<goal count>". Nothing registers it in this build.
#include <string>

#include "data/AbstractUserEventLocalData.h"
#include "data/ITimeData.h"
#include "engine/DateTime.h"

class UserLocalPartyTime : public AbstractUserEventLocalData, public ITimeData {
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

  // --- ITimeData
  engine::DateTime StartTime() const override { return startTime_; }
  engine::DateTime EndTime() const override { return endTime_; }
  double RemainTime() const override { return remainTime_; }
  bool IsReadyTimeTick() const override { return isReadyTimeTick_; }
  void Tick() override;
  void SetStartTime(engine::DateTime time) override { startTime_ = time; }
  void SetEndTime(engine::DateTime time) override { endTime_ = time; }
  void SetReady(bool ready) override { isReadyTimeTick_ = ready; }

 private:
  engine::DateTime startTime_;
  engine::DateTime endTime_;
  double remainTime_ = 0;
  bool isReadyTimeTick_ = false;
};
