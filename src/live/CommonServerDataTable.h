#pragma once
// The server records of the timed events, one per key (party time, then
// Halloween), for the whole run. The table store hands it every event and
// reward table it loads (ServerDataTable::hooks, filled in GameWiring); the
// reset drops it with the table store.
#include <memory>
#include <vector>

#include "engine/ResetRegistry.h"
#include "live/AbstractServerData.h"

class CommonServerDataTable {
 public:
  std::vector<std::unique_ptr<AbstractServerData>> listSDatas;

  CommonServerDataTable();
  // The run's registry, made on first use.
  static CommonServerDataTable* Instance();

  // Appends the records when the list is empty.
  void Init();
  // Each row goes to the record of its event_type (a later row of a key
  // replaces an earlier one); a record the table has no row for keeps its row.
  void LoadTableSpecSeasonEvent(const std::vector<PacketDataSpecEvent>& rows);
  // Every record's reward list becomes the rows of its event_type, in order.
  void LoadTableSpecSeasonEventReward(const std::vector<PacketDataSpecEventReward>& rows);
  void LoadTableSpecOption(const AbstractServerData::OptionTable& lists);

  // The first record of the key, or nullptr.
  AbstractServerData* GetDataKey(EventConstants::eEventKey key) const;
  // The first record that is a T, or nullptr.
  template <class T>
  T* GetData() const {
    for (const auto& data : listSDatas) {
      if (auto* found = dynamic_cast<T*>(data.get())) return found;
    }
    return nullptr;
  }

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"CommonServerDataTable", &ResetClassState};

 private:
  AbstractServerData* RecordOfType(int32_t eventType) const;
};
