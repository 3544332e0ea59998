/*
 * Converts sub-board text between the readable form, top row first, and the packed form, bottom
 * row first, and rewrites source JSON as compact text. PackedText uses BoardText on rows of
 * "MapData" alone; BoardRows is the reverse and answers nothing where BoardText throws.
 */
#include "data/TableSource.h"

#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

const std::vector<std::string>& TableSource::Names() {
  static const std::vector<std::string> names = {"TableVersion", "SpecCoin", "Option", "LevelData", "MapData"};
  return names;
}

std::string TableSource::BoardText(const std::vector<std::string>& rowsTopFirst) {
  if (rowsTopFirst.size() != 9) throw std::runtime_error("a board has nine rows");
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : rowsTopFirst) {
    std::istringstream in(row);
    std::vector<std::string> codes;
    for (std::string code; in >> code;) codes.push_back(code);
    if (codes.size() != 9) throw std::runtime_error("a board row has nine cells: \"" + row + "\"");
    rows.push_back(std::move(codes));
  }
  std::string text;
  // Walking the rows backwards puts the bottom row first, so the last string given supplies codes
  // 0 to 8.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    for (const std::string& code : *it) {
      if (!text.empty()) text += ",";
      text += code;
    }
  return text;
}

std::optional<std::vector<std::string>> TableSource::BoardRows(const std::string& boardText) {
  std::vector<std::string> codes;
  std::string code;
  std::istringstream in(boardText);
  while (std::getline(in, code, ',')) codes.push_back(code);
  // getline gives no empty piece after a final comma, so 81 codes and a trailing comma would
  // otherwise pass as 81.
  if (!boardText.empty() && boardText.back() == ',') codes.emplace_back();
  if (codes.size() != 81) return std::nullopt;
  std::vector<std::string> rows;
  for (int y = 8; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < 9; ++x) {
      // Row y starts at code y * 9: the top row, y = 8, reads codes 72 to 80.
      const std::string& c = codes[static_cast<size_t>(y * 9 + x)];
      // A code the readable form cannot carry keeps the board as text.
      if (c.empty() || c.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
      if (x > 0) row += " ";
      row += c;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string TableSource::PackedText(const std::string& name, const std::string& sourceJson) {
  nlohmann::json j = nlohmann::json::parse(sourceJson);
  if (name == "MapData") {
    if (!j.is_array()) throw std::runtime_error("MapData: an array of rows");
    for (nlohmann::json& row : j) {
      // A board_data that is already text is left as it stands.
      auto board = row.find("board_data");
      if (board != row.end() && board->is_array()) *board = BoardText(board->get<std::vector<std::string>>());
    }
  }
  return j.dump();
}
