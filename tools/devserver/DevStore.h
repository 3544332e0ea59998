#pragma once
// The development server's rows, in one SQLite file: the tables the game
// syncs (coin prices, options, levels, sub-boards and their versions). A new
// file is seeded from the readable table sources in one transaction; every
// save is one transaction that also raises its table's version, so a game
// that syncs picks the save up. Statements bind every outside value.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

struct sqlite3;

namespace devserver {

class DevStore {
 public:
  static constexpr const char* kFileName = "devserver.db";

  // Opens the database in `folder` (created when missing); a new one is
  // seeded from the readable sources in `seedFolder`. Throws
  // std::runtime_error with the reason.
  DevStore(const std::filesystem::path& folder, const std::filesystem::path& seedFolder);
  ~DevStore();
  DevStore(const DevStore&) = delete;
  DevStore& operator=(const DevStore&) = delete;

  // The version list, as the version request answers it.
  nlohmann::ordered_json Versions();
  // The rows of a table by its server name ("game", "game_map", "option",
  // "coin_price"); nothing for a name the server keeps no rows of.
  std::optional<nlohmann::ordered_json> TableRows(const std::string& tableName);
  // Level rows, or sub-board rows, of every level or of one.
  nlohmann::ordered_json Levels(std::optional<int32_t> gid);
  nlohmann::ordered_json Maps(std::optional<int32_t> gid);

  // Each gives the refusal's text, or nothing when the rows were written.
  // A level row: inserted (`insert`) or updated.
  std::optional<std::string> SaveLevel(const PacketGameLevelData& row, bool insert);
  // A sub-board row; mid 0 inserts it after the level's last one. `mid`
  // gets the number it was written under.
  std::optional<std::string> SaveMap(PacketGameMapData row, int32_t& mid);
  // Deletes every sub-board row of a level.
  std::optional<std::string> ClearMaps(int32_t gid);

  // Writes the readable table sources of every table into `folder`, one
  // row a line. Throws std::runtime_error.
  void Export(const std::filesystem::path& folder);

  // Runs inside every save's transaction after its writes, before the
  // commit: a test ends the process there.
  std::function<void()> insideSave;

 private:
  void Exec(const std::string& sql);
  void Seed(const std::filesystem::path& seedFolder);
  void RaiseVersion(const std::string& tableName);
  nlohmann::ordered_json Select(const std::string& table, const std::string& where, std::optional<int32_t> gid);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace devserver
