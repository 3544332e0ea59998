#pragma once
// The player's Halloween record: the daily free spin of the slot machine
// and the flag that allows the Halloween sale, stored together under
// "halloweenTime" as "<save time>_<free spin 1/0>_<sale 1/0>" (UTC). Both
// come back on the first load or tick of a new UTC date.
#include <string>

#include "data/AbstractUserEventLocalData.h"
#include "live/EventTimeWindow.h"
#include "engine/DateTime.h"

class UserLocalHalloweenTime : public AbstractUserEventLocalData, public EventTimeWindow {
 public:
  static constexpr const char* LOCALDATA_HALLOWEENTIME = "halloweenTime";

  bool IsFreeSpin = false;
  bool IsSpecialShop = false;
  engine::DateTime LocalSaveTime;  // UTC clock at the last save
  bool IsSessionStartPopup = false;

  // Loads the record from the preference store.
  UserLocalHalloweenTime();

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::HALLOWEEN; }
  bool IsShopOn() const override { return IsSpecialShop; }
  void Load() override;
  void Clear() override {}
  std::string GetRemainTimeToString() const override;
  void Save();
  // The slot machine's free-spin timer: the time to the next UTC midnight
  // while the free spin is used up and the event lasts past it; else "".
  std::string GetRemainFreeTimeToString() const;
  void UpdateFreeSpin(bool value);
  // Clears the sale flag in memory; the next Save stores it.
  void UpdateSpecialShop() { IsSpecialShop = false; }
  void SetFirstSession() { IsSessionStartPopup = true; }
  void CheatFreeSpin() { LocalSaveTime = LocalSaveTime.AddDays(-1); }

  void Tick() override;
};
