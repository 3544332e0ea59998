#pragma once
// The server's side of one timed event: its event row, its reward rows, its
// window and whether it runs now. A record keeps its row until another row
// of its key arrives; its window is computed when the row arrives.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/IEventType.h"
#include "engine/DateTime.h"
#include "net/PacketDataSpecEvent.h"
#include "net/PacketDataSpecEventReward.h"
#include "services/AppEventVocabulary.h"
#include "ui/PopupType.h"

class AbstractServerData : public IEventType {
 public:
  using OptionTable = std::map<std::string, std::string>;

  // The window, compared with the UTC clock; both ends stay at the minimum
  // date-time until a row makes them, so such a window lies in the past.
  engine::DateTime StartTime;
  engine::DateTime EndTime;
  std::optional<PacketDataSpecEvent> SpecEvent;
  // Absent until the first reward load; then the rows of the last one.
  std::optional<std::vector<PacketDataSpecEventReward>> SpecEventReward;

  virtual bool IsEventTime() const = 0;
  virtual bool IsUnLimit() const = 0;  // no end: the icon shows no remaining time
  virtual bool IsExistIcon() const = 0;
  virtual bool IsSpecialOffer() const = 0;
  virtual PopupType NameSpecialPopup() const { return nameSpecialPopup; }
  virtual CoinCategory AppEventCoinCategory() const { return appEventCoinCategory; }
  virtual int EventType() const = 0;
  virtual std::string Path() const { return path; }
  virtual std::string IconName() const { return iconName; }
  virtual void SetStartTime() = 0;
  virtual void SetEndTime() = 0;
  virtual void Parse(const OptionTable& lists);
  // Keeps the row, then computes the window from it.
  virtual void Parse(const PacketDataSpecEvent& eventItem);
  virtual void Parse(const PacketDataSpecEventReward& eventRewardItem);
  virtual void Parse() {}
  virtual void ClearEventItem() {}
  virtual void ClearEventItemReward() { SpecEventReward.emplace(); }

  // The row is there and its open flag is "y" (compared exactly).
  bool IsOpenRow() const { return SpecEvent && SpecEvent->open_yn == "y"; }

 protected:
  AbstractServerData() = default;
  AbstractServerData(const AbstractServerData&) = default;
  AbstractServerData& operator=(const AbstractServerData&) = default;

  // Option readers: a key that is missing keeps the target.
  static void SetOptionValue(const OptionTable& lists, const std::string& key, int& target);
  static void SetOptionValue(const OptionTable& lists, const std::string& key, bool& target);
  static void SetOptionValue(const OptionTable& lists, const std::string& key, std::string& target);

  PopupType nameSpecialPopup = PopupType::PopupNone;
  CoinCategory appEventCoinCategory = CoinCategory::Null;
  std::string path;
  std::string iconName;
};
