#pragma once
// The player's timed-event records, made by the profile at the end of its
// start (the events register theirs through PlayerDataManager's hooks) and
// ticked by its 0.1 s timer.
#include <memory>
#include <vector>

#include "data/AbstractUserEventLocalData.h"

class CommonUserLocalData {
 public:
  std::vector<std::unique_ptr<AbstractUserEventLocalData>> listSDatas;

  // Ticks, in list order, every record that follows a time window and is
  // ready for ticking.
  void Tick();

  // The first record that is a T, or nullptr.
  template <class T>
  T* GetData() const {
    for (const auto& data : listSDatas) {
      if (auto* found = dynamic_cast<T*>(data.get())) return found;
    }
    return nullptr;
  }
  // The first record of the key, or nullptr.
  AbstractUserEventLocalData* GetDataKey(EventConstants::eEventKey key) const;
};
