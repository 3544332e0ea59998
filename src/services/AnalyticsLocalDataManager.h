#pragma once
// Keeps the analytics record under "Analytics" in the preference store:
// read when the manager is made, written at the end of a frame in which
// Save() marked it. A stored text that does not read is logged and the
// record starts fresh; nothing of it stops the start-up.
#include "engine/Object.h"
#include "foundation/MonoSingleton.h"
#include "services/AnalyticsLocalData.h"

class AnalyticsLocalDataManager : public MonoSingleton<AnalyticsLocalDataManager> {
 public:
  static constexpr const char* PrefsKey = "Analytics";

  AnalyticsLocalData Data;
  bool dirtyValue = false;

  // Only marks the record; the end of the frame stores it once.
  void Save();

 private:
  void Awake() override;
  void StoreIfDirty();
};
