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
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    for (const std::string& code : *it) {
      if (!text.empty()) text += ",";
      text += code;
    }
  return text;
}

std::string TableSource::PackedText(const std::string& name, const std::string& sourceJson) {
  nlohmann::json j = nlohmann::json::parse(sourceJson);
  if (name == "MapData") {
    if (!j.is_array()) throw std::runtime_error("MapData: an array of rows");
    for (nlohmann::json& row : j) {
      auto board = row.find("board_data");
      if (board != row.end() && board->is_array()) *board = BoardText(board->get<std::vector<std::string>>());
    }
  }
  return j.dump();
}
