#pragma once
// A count of the changes to what the frame's match search reads of chips and
// cells when nothing falls: a cell's chip link, a chip's colour and the flags
// that let it match, a cell's crush flag. With the count, the cell table and
// the fall count as they were when the search last found nothing, it would
// find nothing again, so it is not run (GameMain::FindAndMatchOnce).
#include <cstdint>

#include "engine/CountedSetting.h"
#include "engine/ResetRegistry.h"

class MatchInputs {
 public:
  static uint64_t Count() { return count_; }
  static void Changed() { ++count_; }

  static void ResetClassState() { count_ = 0; }
  inline static const engine::ClassStateReset classStateReset{"MatchInputs", &ResetClassState};

 private:
  static inline uint64_t count_ = 0;
};

// A field the match search reads: every write that changes it counts.
template <class T>
using MatchInput = engine::CountedSetting<T, &MatchInputs::Changed, true>;
