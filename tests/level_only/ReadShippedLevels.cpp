// Links the level library alone (no net, data or game layer) and reads the
// shipped level and sub-board rows with it: every level must build. A tool
// that checks rows outside the game (a development server, the editor) needs
// no more than this.
//   level_only_check <assets/TableSource>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TableSource.h"
#include "level/LevelCatalogue.h"
#include "level/LevelRowMaker.h"
#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

namespace {

template <class Row>
std::vector<Row> ShippedRows(const std::filesystem::path& folder, const std::string& name) {
  std::ifstream in(folder / (name + ".json"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(TableSource::PackedText(name, text.str())).get<std::vector<Row>>();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level_only_check <table source folder>\n";
    return 2;
  }
  try {
    const auto levels = ShippedRows<PacketGameLevelData>(argv[1], "LevelData");
    const auto maps = ShippedRows<PacketGameMapData>(argv[1], "MapData");
    LevelCatalogue catalogue;
    if (const auto reason = LevelRowMaker::InstallLevelPair(catalogue, levels, maps)) {
      std::cerr << "the shipped levels do not read: " << *reason << "\n";
      return 1;
    }
    std::cout << levels.size() << " levels and " << maps.size() << " sub-boards read\n";
    return levels.empty() ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "the shipped rows do not read: " << e.what() << "\n";
    return 1;
  }
}
