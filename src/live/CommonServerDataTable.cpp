/*
 * Owns the records of the timed events and routes loaded tables to them. Event and reward rows go
 * to the record whose KEY equals their event_type; option tables go to every record. The instance
 * is built on first use and dropped by the reset.
 */
#include "live/CommonServerDataTable.h"

#include "live/ServerDataHalloween.h"
#include "live/ServerDataPartyTime.h"

namespace {

std::unique_ptr<CommonServerDataTable>& Live() {
  static std::unique_ptr<CommonServerDataTable> live;
  return live;
}

}  // namespace

CommonServerDataTable::CommonServerDataTable() { Init(); }

CommonServerDataTable* CommonServerDataTable::Instance() {
  if (!Live()) Live() = std::make_unique<CommonServerDataTable>();
  return Live().get();
}

// Destroys the records, so pointers from Instance or GetDataKey must not be kept across a reset;
// the next Instance call builds fresh ones.
void CommonServerDataTable::ResetClassState() { Live().reset(); }

void CommonServerDataTable::Init() {
  if (!listSDatas.empty()) return;
  listSDatas.push_back(std::make_unique<ServerDataPartyTime>());
  listSDatas.push_back(std::make_unique<ServerDataHalloween>());
}

AbstractServerData* CommonServerDataTable::RecordOfType(int32_t eventType) const {
  // A type no record answers to gives nullptr, and both loaders then skip the row.
  return GetDataKey(static_cast<EventConstants::eEventKey>(eventType));
}

void CommonServerDataTable::LoadTableSpecSeasonEvent(const std::vector<PacketDataSpecEvent>& rows) {
  for (const auto& data : listSDatas) data->ClearEventItem();
  for (const PacketDataSpecEvent& row : rows) {
    if (AbstractServerData* data = RecordOfType(row.event_type)) data->Parse(row);
  }
}

void CommonServerDataTable::LoadTableSpecSeasonEventReward(const std::vector<PacketDataSpecEventReward>& rows) {
  // Clearing first matters because the base Parse appends: without it a second load would add to
  // the first one's rewards.
  for (const auto& data : listSDatas) data->ClearEventItemReward();
  for (const PacketDataSpecEventReward& row : rows) {
    if (AbstractServerData* data = RecordOfType(row.event_type)) data->Parse(row);
  }
}

void CommonServerDataTable::LoadTableSpecOption(const AbstractServerData::OptionTable& lists) {
  for (const auto& data : listSDatas) data->Parse(lists);
}

AbstractServerData* CommonServerDataTable::GetDataKey(EventConstants::eEventKey key) const {
  for (const auto& data : listSDatas) {
    if (data->KEY() == key) return data.get();
  }
  return nullptr;
}
