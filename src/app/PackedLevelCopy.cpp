#include "app/PackedLevelCopy.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelCatalogue.h"
#include "data/LocalDataManager.h"
#include "engine/Log.h"
#include "net/PacketJson.h"

namespace {

// The rows of one packed table: a JSON array, or an answer record holding
// the array under `member`. Nothing (logged) when the copy does not read.
template <class Row>
std::optional<std::vector<Row>> PackedRows(const char* fileName, const char* member) {
  const std::string plain = LocalDataManager::GetPackedContents(fileName);
  if (plain.empty()) {
    engine::Log::Error(std::string("packed level copy: ") + fileName + " does not decipher");
    return std::nullopt;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(plain);
    if (j.is_object() && j.contains(member)) j = j[member];
    if (!j.is_array()) throw PacketJsonError("not an array of rows");
    std::vector<Row> rows;
    rows.reserve(j.size());
    for (const nlohmann::json& element : j) {
      Row row{};
      PacketJson::ReadRecord(element, row);
      rows.push_back(std::move(row));
    }
    return rows;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("packed level copy: ") + fileName + " does not read: " + e.what());
    return std::nullopt;
  }
}

}  // namespace

bool PackedLevelCopy::Take(LevelCatalogue& catalogue, int32_t gid) {
  const auto levels = PackedRows<PacketGameLevelData>(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, "game");
  if (!levels) return false;
  const PacketGameLevelData* level = nullptr;
  for (const PacketGameLevelData& row : *levels)
    if (row.gid == gid && level == nullptr) level = &row;  // the first row of a level counts, as in the catalogue
  if (level == nullptr) {
    engine::Log::Error("packed level copy: no level " + std::to_string(gid));
    return false;
  }
  const auto maps = PackedRows<PacketGameMapData>(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, "map");
  if (!maps) return false;
  std::vector<PacketGameMapData> boards;
  for (const PacketGameMapData& row : *maps)
    if (row.gid == gid) boards.push_back(row);
  if (catalogue.dicServerGameData.empty()) {
    // Every cached level is gone: the packed ones serve them all.
    catalogue.ReceiveServerGameData(*levels);
    catalogue.ReceiveServerMapData(*maps);
    engine::Log::Warning("no cached level reads: playing the packed copies");
    return true;
  }
  // Only this level changes: the other cached levels still read and stay.
  catalogue.dicServerGameData.insert_or_assign(gid, *level);
  catalogue.UpdateServerMapData(gid, boards);
  engine::Log::Warning("level " + std::to_string(gid) + ": playing the packed copy");
  return true;
}
