#pragma once
// Base of a timed-event row of the spec tables, keyed by id; event_type is
// the event key the row belongs to, open_yn "y" when the event is open.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class AbstractPacketSeasonEvent {
 public:
  int32_t id = 0;
  std::string event_name;
  int32_t event_type = 0;
  int32_t start_month = 0;
  int32_t start_day = 0;
  int32_t end_month = 0;
  int32_t end_day = 0;
  std::string open_yn;
  std::string description;
  std::string updated_at;

  virtual ~AbstractPacketSeasonEvent() = default;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const AbstractPacketSeasonEvent&, const AbstractPacketSeasonEvent&) = default;
};
