#pragma once
// Tests of the level model start from an empty catalogue, no current level,
// no hooks and a fresh engine: Engine::Reset forgets them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/MapData.h"
#include "support/EngineFixture.h"

class LevelTest : public EngineTest {
 protected:
  static void LoadCatalogue(const LevelFixture& fixture) {
    MapData::ReceiveServerGameData(fixture.levels);
    MapData::ReceiveServerMapData(fixture.maps);
  }

  static PacketGameLevelData LevelRow(int32_t gid, GoalTarget target = GoalTarget::Score, int32_t mapCount = 1) {
    PacketGameLevelData row;
    row.gid = gid;
    row.game_mode = static_cast<int32_t>(target);
    row.map_count = mapCount;
    row.move_count = 20;
    return row;
  }

  static PacketGameMapData MapRow(int32_t gid, int32_t mid, std::string boardData = "") {
    PacketGameMapData row;
    row.gid = gid;
    row.mid = mid;
    row.board_data = std::move(boardData);
    return row;
  }

  // A catalogue of one level with the given rows, built into a model.
  static MapData Build(const PacketGameLevelData& level, const std::vector<PacketGameMapData>& maps) {
    MapData::ReceiveServerGameData({level});
    MapData::ReceiveServerMapData(maps);
    return MapData(level.gid);
  }
};
