#pragma once
// Tests of the level model start from an empty catalogue of their own, no
// current level, no hooks and a fresh engine: Engine::Reset forgets them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/MapData.h"
#include "support/EngineFixture.h"

class LevelTest : public EngineTest {
 protected:
  void LoadCatalogue(const LevelFixture& fixture) {
    catalogue.ReceiveServerGameData(fixture.levels);
    catalogue.ReceiveServerMapData(fixture.maps);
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
  MapData Build(const PacketGameLevelData& level, const std::vector<PacketGameMapData>& maps) {
    catalogue.ReceiveServerGameData({level});
    catalogue.ReceiveServerMapData(maps);
    return MapData(catalogue, level.gid);
  }

  LevelCatalogue catalogue;
};
