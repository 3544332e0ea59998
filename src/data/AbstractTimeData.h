#pragma once
// Base of the player's timed offers. The profile calls Init once at its
// start and Tick every 0.1 s of game time for the rest of the run.
#include <string>

class AbstractTimeData {
 public:
  virtual ~AbstractTimeData() = default;

  std::string OpenTime;    // when the offer opened; "" when never
  double RemainTime = 0;   // seconds left

  virtual void Init() = 0;
  virtual void Tick() = 0;
  virtual void FirstOpen() = 0;
  virtual void Clear() = 0;
  virtual bool IsFirstOpen() = 0;

 protected:
  AbstractTimeData() = default;
  AbstractTimeData(const AbstractTimeData&) = default;
  AbstractTimeData& operator=(const AbstractTimeData&) = default;
};
