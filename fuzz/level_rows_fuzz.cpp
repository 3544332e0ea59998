// Feeds any text to the two level-row readers: the level build from a level
// row (MapData(catalogue, gid)) and the sub-board reader (MapBoardData(row)). A row may
// be refused with a LevelDataError; anything else that escapes, and every
// sanitizer report, is a fault. Whatever is read must also write back into
// rows that read again, and the writing must settle: a second pass through
// reader and writer gives the same rows as the first.
//
// Two input forms:
//   - starting with '{': a table answer as in tests/board/fixtures
//     ({"m_spec_game": [...], "m_spec_game_map": [...]});
//   - anything else: fields separated by new lines: goal family (first
//     byte), collect_data, map_mode, then per sub-board board_data, drop,
//     moving, rotation, road, drop_block_prob, map_param.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelDataError.h"
#include "level/LevelRowMaker.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/LevelFixture.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kMapFields = 7;
constexpr std::size_t kMaxMaps = 3;
constexpr std::size_t kMaxLevels = 8;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "level_rows_fuzz: %s\n", what.c_str());
  std::abort();
}

struct Rows {
  PacketGameLevelData level;
  std::vector<PacketGameMapData> maps;
  friend bool operator==(const Rows&, const Rows&) = default;
};

std::unique_ptr<MapData> BuildFrom(const Rows& rows) {
  MapData::ResetClassState();
  LevelCatalogue catalogue;
  catalogue.ReceiveServerGameData({rows.level});
  catalogue.ReceiveServerMapData(rows.maps);
  return std::make_unique<MapData>(catalogue, rows.level.gid);
}

Rows Write(const MapData& model) {
  Rows rows{LevelRowMaker::LevelRow(model), {}};
  for (int i = 0; i < model.SubMapCount(); ++i) {
    rows.maps.push_back(LevelRowMaker::MapRow(model.gid, i + 1, model.target, *model.listBoardData[static_cast<std::size_t>(i)]));
  }
  return rows;
}

std::unique_ptr<MapData> MustBuild(const Rows& rows, const char* pass) {
  try {
    return BuildFrom(rows);
  } catch (const LevelDataError& e) {
    Fault(std::string(pass) + ": the writer made rows the reader refuses: " + e.what());
  }
}

// Play start on every sub-board of the level, as the board build runs it.
void PlayStart(std::unique_ptr<MapData> model) {
  MapData::main = std::move(model);
  MapData& level = *MapData::main;
  for (int i = 0; i < level.SubMapCount(); ++i) {
    level.currentBoardDataIndex = i;
    MapBoardData& board = level.CurrentMapBoardData();
    level.InitForGamePlay();
    board.FirstChipGeneration();
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const int chip = board.chips.At(x, y);
        if (chip < -1 || (chip > 5 && chip != 9 && chip != 10)) Fault("starting colour " + std::to_string(chip));
      }
    }
    board.GetRandomChipExceptOneColor(board.GetRandomChip());
    // The board build hands over its own copy of the special generators.
    auto generators = board.dicGeneratorSpecialDropBlock;
    board.AddChipTypeInRandomList(&generators);
    if (!level.dropRandomBringDown.empty()) level.GetRandomBringDown();
    for (int x = -1; x <= level.widthDig; ++x) {
      for (int y = -1; y <= level.heightDig; ++y) level.GetChipDig(x, y);
    }
    for (auto& slot : board.listMovingSlot) slot.CheckTriggerCrushSlot(4, 4);
    for (auto& slot : board.listRotationSlot) slot.CheckTriggerCrushSlot(4, 4);
  }
}

void Check(const Rows& input) {
  std::unique_ptr<MapData> first;
  try {
    first = BuildFrom(input);
  } catch (const LevelDataError&) {
    return;  // refused, as it should be
  }
  const Rows once = Write(*first);
  std::unique_ptr<MapData> second = MustBuild(once, "first pass");
  const Rows twice = Write(*second);
  const Rows thrice = Write(*MustBuild(twice, "second pass"));
  if (!(twice == thrice)) Fault("writing does not settle after two passes");
  PlayStart(std::move(second));
}

void RunFields(std::string_view input) {
  const std::vector<std::string> fields = LevelText::Split(input, '\n');
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  Rows rows;
  rows.level.gid = 1;
  rows.level.game_mode = fields[0].empty() ? 0 : static_cast<unsigned char>(fields[0][0]) % 12 - 1;
  rows.level.collect_data = field(1);
  rows.level.map_mode = field(2);
  for (std::size_t start = 3; start < fields.size() && rows.maps.size() < kMaxMaps; start += kMapFields) {
    PacketGameMapData map;
    map.gid = 1;
    map.mid = static_cast<int32_t>(rows.maps.size()) + 1;
    map.board_data = field(start);
    map.drop = field(start + 1);
    map.moving = field(start + 2);
    map.rotation = field(start + 3);
    map.road = field(start + 4);
    map.drop_block_prob = field(start + 5);
    map.map_param = field(start + 6);
    rows.maps.push_back(std::move(map));
  }
  rows.level.map_count = static_cast<int32_t>(rows.maps.size());
  Check(rows);
}

void RunJson(std::string_view input) {
  nlohmann::json j = nlohmann::json::parse(input, nullptr, false);
  if (j.is_discarded()) return;
  LevelFixture fixture;
  try {
    fixture = LevelFixture::FromJson(std::move(j));
  } catch (const LevelDataError&) {
    return;
  } catch (const nlohmann::json::exception&) {
    return;  // not shaped like a table answer
  }
  // The catalogue intake with every row at once, then each level on its own.
  LevelCatalogue catalogue;
  catalogue.ReceiveServerGameData(fixture.levels);
  catalogue.ReceiveServerMapData(fixture.maps);
  std::vector<Rows> levels;
  for (const auto& [gid, level] : catalogue.dicServerGameData) {
    if (levels.size() == kMaxLevels) break;
    Rows rows{level, {}};
    if (const auto it = catalogue.dicArrayServerMapData.find(gid); it != catalogue.dicArrayServerMapData.end()) {
      for (const auto& place : it->second) {
        if (place) rows.maps.push_back(*place);
      }
    }
    levels.push_back(std::move(rows));
  }
  for (const Rows& rows : levels) Check(rows);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  MapData::ResetClassState();
  if (!input.empty() && input[0] == '{') {
    RunJson(input);
  } else {
    RunFields(input);
  }
  MapData::ResetClassState();
  return 0;
}
