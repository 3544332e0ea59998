/*
 * Holds the level rows and sub-board rows received from the server, both keyed by gid, and builds
 * MapData objects from them. Level rows must be received before sub-board rows, because a level's
 * map_count sizes its array of places and rows of unknown levels are skipped. The update methods
 * replace the data of one level that is already known, and the remaining methods answer questions
 * from the stored rows or read a whole level.
 */
#include "level/LevelCatalogue.h"

#include <algorithm>
#include <iterator>

#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "level/MapData.h"
#include "engine/Log.h"

namespace {

constexpr int32_t kFirstUncountedLevel = 10000;

// Places of a level's sub-board array; a count the array cannot have gives none.
std::optional<std::size_t> PlaceCount(int32_t mapCount) {
  if (mapCount < 0 || mapCount > MapData::MaxMapCount) return std::nullopt;
  return static_cast<std::size_t>(mapCount);
}

// Stores a row at place mid - 1; false when that place does not exist.
bool PutRow(std::vector<std::optional<PacketGameMapData>>& places, const PacketGameMapData& row) {
  // mid counts from 1. The lower bound is tested before the cast, since a negative value would
  // turn into a huge unsigned one.
  if (row.mid < 1 || static_cast<std::size_t>(row.mid) > places.size()) return false;
  // A second row with the same mid overwrites the first.
  places[static_cast<std::size_t>(row.mid - 1)] = row;
  return true;
}

}  // namespace

void LevelCatalogue::ReceiveServerGameData(const std::vector<PacketGameLevelData>& rows) {
  dicServerGameData.clear();
  MaxEpisode = 1;
  // emplace keeps the first row when a gid occurs twice.
  for (const PacketGameLevelData& row : rows) dicServerGameData.emplace(row.gid, row);
  // Finds the highest gid below 10000, which sets MaxEpisode: with gids 1, 250 and 10003,
  // lower_bound lands on 10003 and the entry before it is 250. With no gid below the limit,
  // MaxEpisode stays 1.
  const auto last = dicServerGameData.lower_bound(kFirstUncountedLevel);
  if (last != dicServerGameData.begin()) {
    MaxEpisode = std::max(1, MapData::GetEpsidoeNoByLevel(std::prev(last)->first));
  }
}

void LevelCatalogue::ReceiveServerMapData(const std::vector<PacketGameMapData>& rows) {
  dicArrayServerMapData.clear();
  for (const PacketGameMapData& row : rows) {
    const auto level = dicServerGameData.find(row.gid);
    if (level == dicServerGameData.end()) continue;
    auto places = dicArrayServerMapData.find(row.gid);
    if (places == dicArrayServerMapData.end()) {
      const auto count = PlaceCount(level->second.map_count);
      if (!count) {
        engine::Log::Warning("level " + std::to_string(row.gid) + ": map_count " +
                             std::to_string(level->second.map_count) + " cannot hold sub-boards");
        continue;
      }
      // The array is made at the level's first row with map_count empty places, so a sub-board
      // that never arrives remains an empty optional.
      places = dicArrayServerMapData.emplace(row.gid, std::vector<std::optional<PacketGameMapData>>(*count)).first;
    }
    if (!PutRow(places->second, row)) {
      engine::Log::Warning("level " + std::to_string(row.gid) + ": sub-board row mid " +
                           std::to_string(row.mid) + " dropped (map_count " +
                           std::to_string(level->second.map_count) + ")");
    }
  }
}

void LevelCatalogue::UpdateServerGameData(int32_t gid, const std::vector<PacketGameLevelData>& answer) {
  const auto it = dicServerGameData.find(gid);
  if (it == dicServerGameData.end() || answer.empty()) return;
  it->second = answer.front();
}

void LevelCatalogue::UpdateServerMapData(int32_t gid, const std::vector<PacketGameMapData>& answer) {
  const auto level = dicServerGameData.find(gid);
  if (level == dicServerGameData.end()) return;
  const int32_t mapCount = std::clamp(level->second.map_count, 0, MapData::MaxMapCount);
  // There are never more places than rows in the answer: map_count 5 with 3 rows gives 3. Unlike
  // the full receive, a map_count out of range is clamped and not refused.
  const std::size_t count = std::min(static_cast<std::size_t>(mapCount), answer.size());
  std::vector<std::optional<PacketGameMapData>> places(count);
  for (const PacketGameMapData& row : answer) {
    if (!PutRow(places, row)) {
      engine::Log::Warning("level " + std::to_string(gid) + ": reloaded sub-board row mid " +
                           std::to_string(row.mid) + " dropped");
    }
  }
  // Replaces the level's whole array, so no sub-board from before the reload survives, even when
  // the answer is empty.
  dicArrayServerMapData[gid] = std::move(places);
}

GoalTarget LevelCatalogue::GetGoalTarget(int level) const {
  const auto it = dicServerGameData.find(level);
  // An unknown level counts as Score; a stored game_mode is cast without a range check.
  return it == dicServerGameData.end() ? GoalTarget::Score : static_cast<GoalTarget>(it->second.game_mode);
}

bool LevelCatalogue::IsHardLevel(int level) const {
  const auto it = dicServerGameData.find(level);
  return it != dicServerGameData.end() && (it->second.res_level == 1 || it->second.res_level == 3);
}

bool LevelCatalogue::IsCollectMakeSpecial(int level) const {
  const auto it = dicServerGameData.find(level);
  if (it == dicServerGameData.end() || it->second.game_mode != 0) return false;
  for (const std::string& entry : LevelText::Split(it->second.collect_data, ',')) {
    // Only the part before the colon is compared, so an entry "N0B:5" matches as "N0B".
    const std::string code = LevelText::Split(entry, ':').front();
    if (code == "N0B" || code == "N0H" || code == "N0L" || code == "N0W") return true;
  }
  return false;
}

std::unique_ptr<MapData> LevelCatalogue::ReadLevel(int32_t gid, std::string& why) const {
  if (!HasLevel(gid)) {
    why = "no level row";
    return nullptr;
  }
  try {
    return std::make_unique<MapData>(*this, gid);
  } catch (const LevelDataError& e) {
    // why is written only on failure. Exceptions other than LevelDataError pass through to the
    // caller.
    why = e.what();
    return nullptr;
  }
}

bool LevelCatalogue::ReadMain(int32_t gid) const {
  std::string why;
  std::unique_ptr<MapData> level = ReadLevel(gid, why);
  if (level == nullptr) {
    engine::Log::Warning("level " + std::to_string(gid) + " does not read: " + why);
    return false;
  }
  // Replaced only after a successful read, so a level that fails to read leaves the previous main
  // in place.
  MapData::main = std::move(level);
  return true;
}
