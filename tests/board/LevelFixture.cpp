/*
 * Turns JSON fixtures into packet rows and builds board texts. Load parses a file and passes it to
 * FromJson, which rewrites boards given as arrays through BoardText before the packet types
 * convert the rows, because they accept board_data only as text.
 */
#include "LevelFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string LevelFixture::Directory() {
  return (std::filesystem::path(GAME_TESTS_DIR) / "board" / "fixtures").string();
}

LevelFixture LevelFixture::Load(const std::string& fileName) {
  std::ifstream in(std::filesystem::path(Directory()) / fileName);
  if (!in) throw std::runtime_error("no fixture " + fileName);
  std::stringstream text;
  text << in.rdbuf();
  return FromJson(nlohmann::json::parse(text.str()));
}

LevelFixture LevelFixture::FromJson(nlohmann::json j) {
  LevelFixture fixture;
  if (!j.is_object()) return fixture;
  if (auto maps = j.find("m_spec_game_map"); maps != j.end() && maps->is_array()) {
    for (auto& row : *maps) {
      // A row that is no object takes the end iterator, so the next line skips it and the
      // conversion below deals with it.
      auto board = row.is_object() ? row.find("board_data") : row.end();
      if (board == row.end() || !board->is_array()) continue;
      std::vector<std::string> lines;
      for (const auto& line : *board) {
        if (line.is_string()) lines.push_back(line.get<std::string>());
      }
      *board = BoardText(lines);
    }
    fixture.maps = maps->get<std::vector<PacketGameMapData>>();
  }
  if (auto levels = j.find("m_spec_game"); levels != j.end() && levels->is_array()) {
    fixture.levels = levels->get<std::vector<PacketGameLevelData>>();
  }
  return fixture;
}

std::string LevelFixture::BoardText(const std::vector<std::string>& rowsTopFirst) {
  std::string out;
  // Walks backwards because cell (x, y) sits at index y * 9 + x with y 0 at the bottom: (8, 0) is
  // cell 8 and (0, 8) is cell 72.
  for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row) {
    std::istringstream cells(*row);
    std::string cell;
    while (cells >> cell) out += (out.empty() ? "" : ",") + cell;
  }
  return out;
}

std::string LevelFixture::BoardWithCell(int x, int y, const std::string& code) {
  std::string out;
  for (int i = 0; i < 81; ++i) {
    if (i > 0) out += ",";
    out += (i == y * 9 + x) ? code : "R";
  }
  return out;
}
