#pragma once
// Base of the player's own record of a timed event, kept in the preference
// store. A subclass loads itself in its constructor, once its key is set.
#include <string>

#include "data/IEventType.h"

class AbstractUserEventLocalData : public IEventType {
 public:
  bool IsEventOn = false;  // switched on for the lobby

  virtual bool IsShopOn() const { return isShopOn; }
  virtual void Load() = 0;
  virtual void Clear() = 0;
  // The lobby icon's remaining-time text.
  virtual std::string GetRemainTimeToString() const = 0;
  virtual void Init() {}
  void SetEventOn(bool on) { IsEventOn = on; }

 protected:
  AbstractUserEventLocalData() = default;
  AbstractUserEventLocalData(const AbstractUserEventLocalData&) = default;
  AbstractUserEventLocalData& operator=(const AbstractUserEventLocalData&) = default;

  bool isShopOn = false;
};
