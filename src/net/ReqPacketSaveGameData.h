#pragma once
// The level editor's save of a level row ("save_game"), made from the
// level's row (LevelRowMaker::LevelRow); `type` ("IN" inserts a new level, "UP" updates one) is set by the
// editor afterwards.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "level/PacketGameLevelData.h"
#include "net/ReqPacketBase.h"

class ReqPacketSaveGameData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;
  int32_t gid = 0;
  int32_t game_mode = 0;  // GoalTarget
  int32_t move_count = 0;
  int32_t map_count = 0;  // number of sub-boards
  int32_t res_level = 0;
  int32_t res_star = 0;
  int32_t star_point_1 = 0;
  int32_t star_point_2 = 0;
  int32_t star_point_3 = 0;
  std::optional<std::string> collect_data;
  std::optional<std::string> map_mode;
  std::optional<std::string> type;

  ReqPacketSaveGameData() : ab_test("a") {}
  explicit ReqPacketSaveGameData(const PacketGameLevelData& row);

  void WriteJson(nlohmann::ordered_json& j) const override;
};
