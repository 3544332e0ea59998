#pragma once
// The Halloween event's server record: its fixed settings and its window,
// which runs from 00:00 UTC of the row's start day to 00:00 UTC of its end
// day, in the UTC year current when the row arrived. A start or end day
// that is no date of that year (Feb 29 of a common year, month 13, day 0)
// makes an empty window.
#include "live/AbstractServerData.h"

class ServerDataHalloween : public AbstractServerData {
 public:
  int startLevel = 5;     // lowest current level at which the event runs
  int interalLevel = 10;  // the slot machine opens after a clear into a multiple of this
  int costCoin = 5;       // coins per paid spin

  ServerDataHalloween();

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::HALLOWEEN; }
  bool IsEventTime() const override;
  bool IsUnLimit() const override { return false; }
  bool IsExistIcon() const override { return true; }
  bool IsSpecialOffer() const override { return true; }
  PopupType NameSpecialPopup() const override { return PopupType::PopupSlotSale; }
  CoinCategory AppEventCoinCategory() const override { return CoinCategory::Halloween_Event; }
  int EventType() const override { return 0; }
  std::string Path() const override { return "Event"; }
  std::string IconName() const override { return "IconHalloween"; }
  void SetStartTime() override;
  void SetEndTime() override;

  void CheatTimeStart(engine::DateTime time) { StartTime = time; }
  void CheatTimeEnd(engine::DateTime time) { EndTime = time; }
};
