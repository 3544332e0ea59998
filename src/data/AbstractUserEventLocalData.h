#pragma once
// Base of the player's own record of a timed event.

class AbstractUserEventLocalData {
 public:
  virtual ~AbstractUserEventLocalData() = default;

  bool IsEventOn = false;  // switched on for the lobby

  virtual bool IsShopOn() const { return isShopOn; }
  void SetEventOn(bool on) { IsEventOn = on; }

 protected:
  AbstractUserEventLocalData() = default;
  AbstractUserEventLocalData(const AbstractUserEventLocalData&) = default;
  AbstractUserEventLocalData& operator=(const AbstractUserEventLocalData&) = default;

  bool isShopOn = false;
};
