#pragma once
// The window part of a player's event record: the window copied from the
// server record, the seconds left, and whether the record takes part in
// the profile's 0.1 s tick. Each record gives its own Tick.
#include "data/ITimeData.h"
#include "engine/DateTime.h"

class EventTimeWindow : public ITimeData {
 public:
  engine::DateTime StartTime() const override { return startTime_; }
  engine::DateTime EndTime() const override { return endTime_; }
  double RemainTime() const override { return remainTime_; }
  bool IsReadyTimeTick() const override { return isReadyTimeTick_; }
  void SetStartTime(engine::DateTime time) override { startTime_ = time; }
  void SetEndTime(engine::DateTime time) override { endTime_ = time; }
  void SetReady(bool ready) override { isReadyTimeTick_ = ready; }

 protected:
  EventTimeWindow() = default;

  engine::DateTime startTime_;
  engine::DateTime endTime_;
  double remainTime_ = 0;
  bool isReadyTimeTick_ = false;
};
