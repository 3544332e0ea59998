#pragma once
// The starter pack's offer window. Its open time is universal time in the
// stored date-time form; with the window settings of this build (0 minutes
// open, never again) a recorded window is closed, and since nothing records
// one the pack is offered without a window.
#include <cstdint>
#include <optional>

#include "data/AbstractTimeData.h"
#include "engine/DateTime.h"

class StartPackData : public AbstractTimeData {
 public:
  static constexpr const char* OPEN_STARTPACK_UTCTIME = "OpenStartPackTime";
  static constexpr const char* OPEN_STARTPACK_BUYABLED = "OpenStartPackBuyAbled";

  // Minutes the window stays open, and minutes after its end before it
  // opens again (-1 never). The server table's values; no option sets them.
  inline static int32_t StarterPackDurationTime = 0;
  inline static int32_t StarterPackNextTime = -1;
  // Both back to the values above.
  static void ResetClassState();

  int32_t IsBuy = 0;  // 1 when the pack counts as bought

  // An open time that does not read back counts as none.
  bool IsOpenStartPackTime() const;

  void Init() override;
  void Tick() override;
  void FirstOpen() override;
  void Clear() override;
  bool IsFirstOpen() override;

 private:
  std::optional<engine::DateTime> OpenedAt() const;
  void UpdateRemainTime();
};
