#pragma once
// A player event record that follows a time window and takes part in the
// profile's 0.1 s tick while it is ready.
#include "engine/DateTime.h"

class ITimeData {
 public:
  virtual ~ITimeData() = default;

  virtual engine::DateTime StartTime() const = 0;
  virtual engine::DateTime EndTime() const = 0;
  virtual double RemainTime() const = 0;  // seconds left
  virtual bool IsReadyTimeTick() const = 0;
  virtual void Tick() = 0;
  virtual void SetStartTime(engine::DateTime time) = 0;
  virtual void SetEndTime(engine::DateTime time) = 0;
  virtual void SetReady(bool ready) = 0;

 protected:
  ITimeData() = default;
  ITimeData(const ITimeData&) = default;
  ITimeData& operator=(const ITimeData&) = default;
};
