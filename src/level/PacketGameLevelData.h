#pragma once
// The level row of the server tables, shared by the table cache, the level
// model and the level editor. Fields carry the server's names. The board
// makes one from a level model (LevelRowMaker).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketGameLevelData {
 public:
  std::string ab_test;
  int32_t arrival_time = 0;  // not read by the game
  std::string collect_data;
  int32_t game_mode = 0;     // GoalTarget
  int32_t gid = 0;           // 10000 and above do not count toward the episodes
  int32_t map_count = 0;
  std::string map_mode;
  int32_t move_count = 0;
  int32_t res_level = 0;     // 1 or 3: a hard level
  int32_t res_star = 0;
  int32_t star_point_1 = 0;
  int32_t star_point_2 = 0;
  int32_t star_point_3 = 0;

  PacketGameLevelData() : ab_test("a") {}

  PacketGameLevelData Clone() const { return *this; }

  friend bool operator==(const PacketGameLevelData&, const PacketGameLevelData&) = default;
};

void to_json(nlohmann::json& j, const PacketGameLevelData& row);
// Throws LevelDataError for a row that is no object or has a field of the wrong type.
void from_json(const nlohmann::json& j, PacketGameLevelData& row);
