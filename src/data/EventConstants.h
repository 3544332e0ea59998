#pragma once
// The keys of the timed events. Every pass over all events walks Keys, in
// ascending order.
#include <array>
#include <cstdint>

class EventConstants {
 public:
  enum class eEventKey : int32_t { EVENTPARTYTIME = 0, HALLOWEEN = 1 };

  static constexpr std::array<eEventKey, 2> Keys{eEventKey::EVENTPARTYTIME, eEventKey::HALLOWEEN};
};
