#pragma once
// Event rows as the event table sends them.
#include <string>

#include "net/PacketDataSpecEvent.h"

namespace eventtest {

inline PacketDataSpecEvent Row(int id, int type, int sm, int sd, int em, int ed, const std::string& open = "y") {
  PacketDataSpecEvent row;
  row.id = id;
  row.event_type = type;
  row.start_month = sm;
  row.start_day = sd;
  row.end_month = em;
  row.end_day = ed;
  row.open_yn = open;
  return row;
}

// The Halloween row of the development tables: 10-20 to 11-01.
inline PacketDataSpecEvent HalloweenRow(const std::string& open = "y") { return Row(1, 1, 10, 20, 11, 1, open); }

}  // namespace eventtest
