#include "data/CommonUserLocalData.h"

#include "data/ITimeData.h"

void CommonUserLocalData::Tick() {
  // By index: a tick may add a record, which then waits for the next pass.
  const size_t count = listSDatas.size();
  for (size_t i = 0; i < count && i < listSDatas.size(); ++i) {
    auto* timed = dynamic_cast<ITimeData*>(listSDatas[i].get());
    if (timed != nullptr && timed->IsReadyTimeTick()) timed->Tick();
  }
}

AbstractUserEventLocalData* CommonUserLocalData::GetDataKey(EventConstants::eEventKey key) const {
  for (const auto& data : listSDatas) {
    if (data->KEY() == key) return data.get();
  }
  return nullptr;
}
