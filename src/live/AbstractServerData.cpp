/*
 * Stores what the server sends for an event and rebuilds the window whenever a new event row
 * arrives; the option readers change their target only when the key is present.
 */
#include "live/AbstractServerData.h"

#include "data/ServerDataTable.h"

void AbstractServerData::Parse(const OptionTable&) {}

void AbstractServerData::Parse(const PacketDataSpecEvent& eventItem) {
  SpecEvent = eventItem;
  SetStartTime();
  SetEndTime();
}

void AbstractServerData::Parse(const PacketDataSpecEventReward& eventRewardItem) {
  if (!SpecEventReward) SpecEventReward.emplace();
  SpecEventReward->push_back(eventRewardItem);
}

void AbstractServerData::SetOptionValue(const OptionTable& lists, const std::string& key, int& target) {
  const auto it = lists.find(key);
  // A key that is present but yields no number sets 0 instead of keeping the old value.
  if (it != lists.end()) target = ServerDataTable::ParseInt(it->second).value_or(0);
}

void AbstractServerData::SetOptionValue(const OptionTable& lists, const std::string& key, bool& target) {
  const auto it = lists.find(key);
  // Only the exact text "1" gives true; "true" or "y" gives false.
  if (it != lists.end()) target = it->second == "1";
}

void AbstractServerData::SetOptionValue(const OptionTable& lists, const std::string& key, std::string& target) {
  const auto it = lists.find(key);
  if (it != lists.end()) target = it->second;
}
