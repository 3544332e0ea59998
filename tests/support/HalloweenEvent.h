#pragma once
// The Halloween event's row as the tests load it: open from 10-20 to 11-01 (UTC).
#include "net/PacketDataSpecEvent.h"

namespace tests {

inline PacketDataSpecEvent HalloweenRow() {
  PacketDataSpecEvent row;
  row.id = 1;
  row.event_type = 1;
  row.start_month = 10;
  row.start_day = 20;
  row.end_month = 11;
  row.end_day = 1;
  row.open_yn = "y";
  return row;
}

}  // namespace tests
