#pragma once
// The party-time event's server record: a cycle of active and cool-down
// hours counted from a start moment. Nothing passes it the option table,
// so it stays switched off (PartyTimeOnOff false).
#include <array>
#include <string>

#include "live/AbstractServerData.h"

class ServerDataPartyTime : public AbstractServerData {
 public:
  static constexpr int MAXACHIEVEMENTGOALCOUNT = 3;

  bool PartyTimeOnOff = false;
  int PartyTimeStartLevel = 100;
  int PartyTimeProgressTime = 1;      // active hours per cycle
  int PartyTimeProgressCoolTime = 1;  // cool-down hours per cycle
  int PartyTimeMoveDecreaseCount = 1;
  std::string PartyTimeStartDateTime = "2020.07.31,00:00:00";  // year.month.day,hours:minutes:seconds (UTC)
  std::array<int, 3> RewardType{3, 5, 6};

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::EVENTPARTYTIME; }
  bool IsEventTime() const override;
  bool IsUnLimit() const override { return PartyTimeProgressCoolTime == 0; }
  bool IsExistIcon() const override { return true; }
  bool IsSpecialOffer() const override { return false; }
  PopupType NameSpecialPopup() const override { return PopupType::PopupNone; }
  int EventType() const override { return 0; }
  std::string Path() const override { return "Event"; }
  std::string IconName() const override { return "IconPartyTime"; }
  // Reads the six option keys, then the cycle.
  void Parse(const OptionTable& lists) override;
  using AbstractServerData::Parse;
  // The cycle now running (or the last one begun): its start and the end
  // of its active hours. An unreadable start moment leaves the window closed.
  void SetStartTime() override;
  void SetEndTime() override;

  // PartyTimeStartDateTime as a UTC moment; nothing when it does not read.
  std::optional<engine::DateTime> Origin() const;

 private:
  // Wide enough for any two option values.
  int64_t PeriodHours() const { return int64_t{PartyTimeProgressTime} + PartyTimeProgressCoolTime; }
  // Whole cycles from the origin to now (0 for a cycle of no hours).
  int64_t CyclesSinceOrigin(const engine::DateTime& origin) const;
  // `hoursIn` hours into the cycle of now; the minimum date-time (closed)
  // when the origin does not read or the moment leaves the calendar.
  engine::DateTime CycleMoment(int hoursIn) const;
};
