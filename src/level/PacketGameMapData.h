#pragma once
// The sub-board row of the server tables, shared by the table cache, the
// level model and the level editor. Fields carry the server's names. The
// board makes one from a sub-board (LevelRowMaker).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketGameMapData {
 public:
  std::string board_data;       // the 81 cell codes
  std::string drop;             // generator lists, plain then special
  std::string drop_block_prob;  // colour weights
  int32_t gid = 0;
  std::string map_param;        // tutorial cells
  int32_t mid = 0;              // 1-based sub-board number
  std::string moving;
  std::string road;
  std::string rotation;

  PacketGameMapData() = default;

  PacketGameMapData Clone() const { return *this; }

  friend bool operator==(const PacketGameMapData&, const PacketGameMapData&) = default;
};

void to_json(nlohmann::json& j, const PacketGameMapData& row);
// Throws LevelDataError for a row that is no object or has a field of the wrong type.
void from_json(const nlohmann::json& j, PacketGameMapData& row);
