#pragma once
// Level rows for tests and the fuzz seeds, read from tests/board/fixtures.
// A fixture file holds a table answer, {"m_spec_game": [...],
// "m_spec_game_map": [...]}, except that a sub-board's board_data may be
// written as the board itself: nine strings, top row first, cells separated
// by spaces. Such a grid becomes the row's own text, bottom row first.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

class LevelFixture {
 public:
  std::vector<PacketGameLevelData> levels;
  std::vector<PacketGameMapData> maps;

  // Throws on a missing file, bad JSON or a bad row.
  static LevelFixture Load(const std::string& fileName);
  static LevelFixture FromJson(nlohmann::json j);

  // Nine rows of cell codes, top row first, into board_data text.
  static std::string BoardText(const std::vector<std::string>& rowsTopFirst);
  // A board of random cells with `code` at (x, y).
  static std::string BoardWithCell(int x, int y, const std::string& code);
  static std::string Directory();
};
