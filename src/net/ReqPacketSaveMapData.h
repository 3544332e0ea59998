#pragma once
// The level editor's save of a sub-board row ("save_map"), made from the
// sub-board's row (LevelRowMaker::MapRow); mid 0 inserts a new sub-board.
// `drop` is the plain generator text, then "," and the special-drop text
// when the plain text is not empty.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "level/PacketGameMapData.h"
#include "net/ReqPacketBase.h"

class ReqPacketSaveMapData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;
  int32_t gid = 0;
  int32_t mid = 0;
  std::optional<std::string> road;
  std::optional<std::string> drop_block_prob;
  std::optional<std::string> moving;
  std::optional<std::string> rotation;
  std::optional<std::string> board_data;
  std::optional<std::string> drop;
  std::optional<std::string> map_param;

  ReqPacketSaveMapData() : ab_test("a") {}
  explicit ReqPacketSaveMapData(const PacketGameMapData& row);

  void WriteJson(nlohmann::ordered_json& j) const override;
};
