/*
 * Keeps the game's tables in one SQLite file and answers with their rows as JSON. The list in
 * Tables() drives it all: the CREATE statements, seeding from the JSON sources, the selects and
 * the export. A save takes the mutex, opens a Transaction, checks the row against the stored ones
 * and the level readers, writes it, raises the table's version and commits; an early return or a
 * throw rolls all of it back. Faults in the data come back as text, while database errors are
 * thrown. Select and RaiseVersion do not lock, so their callers must hold the mutex, except during
 * construction.
 */
#include "DevStore.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "data/TableSource.h"
#include "engine/FileIo.h"
#include "level/LevelCatalogue.h"
#include "level/LevelDataError.h"
#include "level/LevelPlayCheck.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Decides both the SQL type of a column and the JSON type that Statement::Bind accepts for it.
enum class Kind { Integer, Real, Text };

struct Column {
  const char* name;
  Kind kind;
};

// A table the game syncs: its server name, its readable source and its
// columns in the source's order.
struct Table {
  const char* name;
  const char* source;
  const char* key;      // primary key columns
  // "rowid" keeps the order in which the rows were inserted, for a table whose key says nothing
  // about order.
  const char* orderBy;  // the order of the answers and the sources
  std::vector<Column> columns;
};

// Values are matched to columns by position in both PutRow and Select, which share this order. The
// tables are created in Seed only, so a column added here does not appear in a database that
// already exists.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"coin_price", "SpecCoin", "lid", "lid",
       {{"lid", Kind::Integer}, {"coin", Kind::Integer}, {"price", Kind::Real}, {"rate", Kind::Real},
        {"view", Kind::Integer}, {"mark", Kind::Integer}, {"secret_sale_add", Kind::Integer},
        {"coin_shop_add", Kind::Integer}}},
      {"option", "Option", "option_id", "rowid", {{"option_id", Kind::Text}, {"option_value", Kind::Text}}},
      {"game", "LevelData", "gid", "gid",
       {{"gid", Kind::Integer}, {"ab_test", Kind::Text}, {"game_mode", Kind::Integer}, {"map_count", Kind::Integer},
        {"move_count", Kind::Integer}, {"star_point_1", Kind::Integer}, {"star_point_2", Kind::Integer},
        {"star_point_3", Kind::Integer}, {"collect_data", Kind::Text}, {"map_mode", Kind::Text},
        {"res_level", Kind::Integer}, {"res_star", Kind::Integer}, {"arrival_time", Kind::Integer}}},
      {"game_map", "MapData", "gid, mid", "gid, mid",
       {{"gid", Kind::Integer}, {"mid", Kind::Integer}, {"drop", Kind::Text}, {"drop_block_prob", Kind::Text},
        {"map_param", Kind::Text}, {"moving", Kind::Text}, {"road", Kind::Text}, {"rotation", Kind::Text},
        {"board_data", Kind::Text}}},
      // The event tables live in the game's memory only: it asks for them at
      // every start.
      {"event", "Event", "id", "id",
       {{"id", Kind::Integer}, {"event_name", Kind::Text}, {"event_type", Kind::Integer},
        {"start_month", Kind::Integer}, {"start_day", Kind::Integer}, {"end_month", Kind::Integer},
        {"end_day", Kind::Integer}, {"open_yn", Kind::Text}, {"description", Kind::Text},
        {"updated_at", Kind::Text}}},
      {"event_reward", "EventReward", "id", "id",
       {{"id", Kind::Integer}, {"event_type", Kind::Integer}, {"table_type", Kind::Integer},
        {"item_index", Kind::Integer}, {"item_amount", Kind::Integer}, {"prob", Kind::Integer}}},
      {"table_version", "TableVersion", "table_name", "seq",
       {{"seq", Kind::Integer}, {"table_name", Kind::Text}, {"table_version", Kind::Integer}}},
  };
  return tables;
}

// These tables get their version entry while seeding, and Export leaves that entry out again.
bool IsEventTable(const std::string& name) { return name == "event" || name == "event_reward"; }

// The names passed here come from the code and not from a request, so an unknown one is a
// programming error.
const Table& TableNamed(const std::string& name) {
  for (const Table& t : Tables())
    if (name == t.name) return t;
  throw std::logic_error("no table " + name);
}

// Needed because "drop" is an SQL keyword as well as a column. Quotes inside the name are not
// doubled, so pass only names from Tables().
std::string Quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

std::string ColumnList(const Table& t) {
  std::string list;
  for (const Column& c : t.columns) list += (list.empty() ? "" : ", ") + Quoted(c.name);
  return list;
}

// One prepared statement; every value goes in through a bind.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    // A throw here skips the destructor, which is fine since a failed prepare leaves no statement
    // to finalize.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Bind counts its places from 1, while Int, IsNull and Value count columns from 0.
  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once. The overload below passes a temporary
    // string that is gone before Step runs.
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
  }
  template <class J>
  Statement& Bind(int index, const J& value, Kind kind) {
    switch (kind) {
      case Kind::Integer:
        // JSON's 3.0 is a fraction to the parser and is refused here, while a Real column takes
        // both 3 and 3.5.
        if (!value.is_number_integer()) throw std::runtime_error("not a whole number: " + value.dump());
        return Bind(index, value.template get<int64_t>());
      case Kind::Real:
        if (!value.is_number()) throw std::runtime_error("not a number: " + value.dump());
        Check(sqlite3_bind_double(stmt_, index, value.template get<double>()));
        return *this;
      case Kind::Text:
        if (!value.is_string()) throw std::runtime_error("not a text: " + value.dump());
        return Bind(index, value.template get<std::string>());
    }
    return *this;
  }
  // True while there is a row.
  bool Step() {
    // A write is carried out in full by one call, which then returns false. Other results, such as
    // a lock still held after the busy timeout, throw.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  Json Value(int column) const {
    // Goes by the type of the stored value, so a Real column holding 5 comes back as the fraction
    // 5.0; SourceText drops the ".0" for the export.
    switch (sqlite3_column_type(stmt_, column)) {
      case SQLITE_INTEGER: return sqlite3_column_int64(stmt_, column);
      case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
      case SQLITE_NULL: return nullptr;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The byte count is asked for after the text, so it matches the UTF-8 form, and it keeps a
        // zero byte inside the text from cutting it short.
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
      }
    }
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail();
  }
  // sqlite3_errmsg tells of the latest call on the connection, so this must come straight after
  // the one that failed.
  [[noreturn]] void Fail() { throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless committed: a refusal or a throw leaves the rows as they were.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so what a save reads, such as the highest mid,
  // cannot be changed by another process before the commit.
  explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
  ~Transaction() {
    // The result is ignored because a destructor must not throw.
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    Run("COMMIT");
    // Set after COMMIT has succeeded; if it throws, the destructor still rolls back.
    done_ = true;
  }

 private:
  void Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  bool done_ = false;
};

// Inserts or replaces one row; the row's members by column name, missing
// ones as zero or the empty text.
template <class J>
void PutRow(sqlite3* db, const Table& t, const J& row) {
  std::string marks;
  // One mark per column: three columns give "?, ?, ?".
  for (size_t i = 0; i < t.columns.size(); ++i) marks += i == 0 ? "?" : ", ?";
  Statement put(db, "INSERT OR REPLACE INTO " + Quoted(t.name) + " (" + ColumnList(t) + ") VALUES (" + marks + ")");
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    // The lookup goes from column to member, so members of the row that are no column are ignored.
    const auto it = row.find(c.name);
    const J value = it != row.end() ? *it : (c.kind == Kind::Text ? J("") : J(0));
    try {
      put.Bind(static_cast<int>(i + 1), value, c.kind);
    } catch (const std::runtime_error& e) {
      // Adds the source and the column, for example: LevelData gid: not a whole number: "x".
      throw std::runtime_error(std::string(t.source) + " " + c.name + ": " + e.what());
    }
  }
  put.Step();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::optional<std::string> text = engine::FileIo::ReadWhole(path);
  if (!text) throw std::runtime_error("cannot read " + path.string());
  return std::move(*text);
}

// A value as the readable sources write it: ", " and ": " between parts,
// whole numbers without a fraction.
std::string SourceText(const Json& v) {
  // {"a":1.0,"b":[2,3]} becomes {"a": 1, "b": [2, 3]}. Keys go through dump to be quoted and
  // escaped.
  if (v.is_object()) {
    std::string text = "{";
    for (auto it = v.begin(); it != v.end(); ++it)
      text += (it == v.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + SourceText(it.value());
    return text + "}";
  }
  if (v.is_array()) {
    std::string text = "[";
    for (size_t i = 0; i < v.size(); ++i) text += (i == 0 ? "" : ", ") + SourceText(v[i]);
    return text + "]";
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Below 1e15 a double holds whole numbers exactly and they fit an int64_t, so 5.0 is written
    // as 5. A 2.5 or a larger number is left to dump.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
  }
  return v.dump();
}

// One row per line, so a changed row shows as one changed line; no rows give "[" and "]" on two
// lines.
std::string SourceLines(const Json& rows) {
  std::string text = "[";
  for (size_t i = 0; i < rows.size(); ++i) text += (i == 0 ? "\n  " : ",\n  ") + SourceText(rows[i]);
  return text + "\n]";
}

void WriteFileAtomic(const std::filesystem::path& path, const std::string& text) {
  // The temporary file lies in the same folder, so the rename stays on one file system and
  // replaces the old file in one step.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush brings out write errors, such as a full disk, before the old file is replaced. The
    // block then closes the stream ahead of the rename.
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

// The verdict of the level reader and of the table store's play check on a
// level row: read with a board that reads, so that only the row's own fields
// can fail. Whether its goals' colours come on its boards waits for the
// game's sync, since the boards come one by one after the row.
std::optional<std::string> LevelRowFault(const PacketGameLevelData& row) {
  if (row.map_count < 1) return "level " + std::to_string(row.gid) + " names no sub-board";
  LevelCatalogue catalogue;
  // A catalogue of just this level, so the verdict does not depend on other rows.
  catalogue.dicServerGameData.emplace(row.gid, row);
  PacketGameMapData board;
  board.gid = row.gid;
  board.mid = 1;
  board.board_data = MapData::GetDefaultBoardData();
  catalogue.dicArrayServerMapData[row.gid].emplace_back(board);
  try {
    const MapData level(catalogue, row.gid);
    LevelPlayCheck::CheckMoves(level);
  } catch (const LevelDataError& e) {
    return e.what();
  }
  return std::nullopt;
}

std::optional<std::string> MapRowFault(const PacketGameMapData& row) {
  try {
    // Building the board already reads the row and may throw, so it stands inside the try with the
    // check.
    const MapBoardData board(row);
    LevelPlayCheck::CheckBoard(row, board);
  } catch (const LevelDataError& e) {
    return e.what();
  }
  return std::nullopt;
}

// Nothing means that the level does not exist, so this also serves as the existence test for
// SaveMap and ClearMaps.
std::optional<int64_t> LevelMapCount(sqlite3* db, int32_t gid) {
  Statement find(db, "SELECT \"map_count\" FROM \"game\" WHERE \"gid\" = ?");
  find.Bind(1, gid);
  if (!find.Step()) return std::nullopt;
  return find.Int(0);
}

}  // namespace

DevStore::DevStore(const std::filesystem::path& folder, const std::filesystem::path& seedFolder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, to carry the message, and it
    // must be closed all the same. It is null only when memory ran out.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + file.string() + ": " + why);
  }
  try {
    // Waits up to 5 seconds for another process's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA synchronous = FULL");
    // Seed creates the tables in one transaction, so the presence of this one means that seeding
    // was completed. Later changes to the seed sources do not reach an existing database.
    Statement seeded(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'table_version'");
    seeded.Step();
    if (seeded.Int(0) == 0) Seed(seedFolder);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is closed here. The
    // statement above is finalized by then, which sqlite3_close requires.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

DevStore::~DevStore() { sqlite3_close(db_); }

void DevStore::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied first, because the message belongs to SQLite and must be given back with
    // sqlite3_free.
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database: " + why);
  }
}

void DevStore::Seed(const std::filesystem::path& seedFolder) {
  // SQLite rolls back CREATE TABLE too, so a bad source leaves no tables behind and the next start
  // seeds afresh.
  Transaction seed(db_);
  std::vector<std::string> seededEvents;
  for (const Table& t : Tables()) {
    std::string columns;
    for (const Column& c : t.columns) {
      const char* type = c.kind == Kind::Integer ? "INTEGER" : c.kind == Kind::Real ? "REAL" : "TEXT";
      columns += Quoted(c.name) + " " + type + " NOT NULL, ";
    }
    Exec("CREATE TABLE " + Quoted(t.name) + " (" + columns + "PRIMARY KEY (" + t.key + "))");
    const std::filesystem::path source = seedFolder / (std::string(t.source) + ".json");
    // The table has been created by now, so a missing source means an empty table and no error.
    if (!std::filesystem::exists(source)) continue;
    Json rows;
    try {
      rows = Json::parse(TableSource::PackedText(t.source, ReadFile(source)));
    } catch (const std::exception& e) {
      throw std::runtime_error("seed " + source.string() + ": " + e.what());
    }
    // The version source wraps its rows in an object, as Export writes it; the others are plain
    // lists.
    if (rows.is_object() && rows.contains("m_DATA_VERSION")) rows = rows["m_DATA_VERSION"];
    if (!rows.is_array()) throw std::runtime_error("seed " + source.string() + ": not a list of rows");
    for (const Json& row : rows) {
      if (!row.is_object()) throw std::runtime_error("seed " + source.string() + ": a row that is no object");
      // Of two rows with the same key the later one stays, since PutRow replaces.
      PutRow(db_, t, row);
    }
    // Counts as seeded once its source exists, even when that lists no rows.
    if (IsEventTable(t.name)) seededEvents.push_back(t.name);
  }
  // A seeded event table is listed in the versions, so the game asks for it.
  for (const std::string& name : seededEvents) {
    Statement listed(db_, "SELECT count(*) FROM \"table_version\" WHERE \"table_name\" = ?");
    listed.Bind(1, name);
    listed.Step();
    if (listed.Int(0) == 0) RaiseVersion(name);
  }
  seed.Commit();
}

void DevStore::RaiseVersion(const std::string& tableName) {
  // A first entry takes the next seq and version 1: after seq 4 comes 5. A later call leaves seq
  // alone and turns version 7 into 8. Called inside the save's transaction, so rows and version
  // change together or not at all.
  Statement raise(db_,
                  "INSERT INTO \"table_version\" (\"seq\", \"table_name\", \"table_version\") "
                  "VALUES ((SELECT coalesce(max(\"seq\"), 0) + 1 FROM \"table_version\"), ?, 1) "
                  "ON CONFLICT (\"table_name\") DO UPDATE SET \"table_version\" = \"table_version\" + 1");
  raise.Bind(1, tableName);
  raise.Step();
}

// The condition holds one "?" for the gid and is dropped without one, which selects the whole
// table.
Json DevStore::Select(const std::string& table, const std::string& where, std::optional<int32_t> gid) {
  const Table& t = TableNamed(table);
  Statement rows(db_, "SELECT " + ColumnList(t) + " FROM " + Quoted(t.name) + (gid ? " " + where : "") +
                          " ORDER BY " + t.orderBy);
  if (gid) rows.Bind(1, *gid);
  // Starts as an array so that no rows give [] and not null.
  Json list = Json::array();
  while (rows.Step()) {
    Json row = Json::object();
    for (size_t i = 0; i < t.columns.size(); ++i) row[t.columns[i].name] = rows.Value(static_cast<int>(i));
    list.push_back(std::move(row));
  }
  return list;
}

Json DevStore::Versions() {
  std::lock_guard lock(mutex_);
  return Select("table_version", "", std::nullopt);
}

std::optional<Json> DevStore::TableRows(const std::string& tableName) {
  // The versions are served by Versions instead. A caller gets nothing for this name or an unknown
  // one, but an empty list for a known table without rows.
  if (tableName == "table_version") return std::nullopt;
  for (const Table& t : Tables()) {
    // The requested name is only compared; the SQL is built from the table's own name.
    if (tableName != t.name) continue;
    std::lock_guard lock(mutex_);
    return Select(t.name, "", std::nullopt);
  }
  return std::nullopt;
}

Json DevStore::Levels(std::optional<int32_t> gid) {
  std::lock_guard lock(mutex_);
  return Select("game", "WHERE \"gid\" = ?", gid);
}

Json DevStore::Maps(std::optional<int32_t> gid) {
  std::lock_guard lock(mutex_);
  return Select("game_map", "WHERE \"gid\" = ?", gid);
}

std::optional<std::string> DevStore::SaveLevel(const PacketGameLevelData& given, bool insert) {
  const std::string level = "level " + std::to_string(given.gid);
  if (given.gid < 1) return "gid " + std::to_string(given.gid) + " is below 1";
  std::lock_guard lock(mutex_);
  // Declared after the lock, so an early return rolls back before the mutex is released.
  Transaction save(db_);
  PacketGameLevelData row = given;
  Statement find(db_, "SELECT \"arrival_time\" FROM \"game\" WHERE \"gid\" = ?");
  find.Bind(1, row.gid);
  const bool exists = find.Step();
  // PutRow would replace silently, so these two checks keep an insert from overwriting a level and
  // an update from creating one.
  if (insert && exists) return level + " exists already";
  if (!insert && !exists) return level + " does not exist";
  // Not sent by the editor: an update keeps it.
  row.arrival_time = exists ? static_cast<int32_t>(find.Int(0)) : 0;
  // Returning here leaves the transaction uncommitted, so neither the row nor the version changes.
  if (std::optional<std::string> fault = LevelRowFault(row)) return fault;
  PutRow(db_, TableNamed("game"), nlohmann::json(row));
  RaiseVersion("game");
  // Runs with the mutex held and the transaction open, so a throw from it undoes both the row and
  // the version.
  if (insideSave) insideSave();
  save.Commit();
  return std::nullopt;
}

// With mid 0 the board is added under the next number; another mid replaces a board that must
// exist. With map_count 3 and boards 1 and 2 stored, mid 0 becomes 3, and the next such request is
// refused.
std::optional<std::string> DevStore::SaveMap(PacketGameMapData row, int32_t& mid) {
  const std::string level = "level " + std::to_string(row.gid);
  if (row.gid < 1) return "gid " + std::to_string(row.gid) + " is below 1";
  if (row.mid < 0) return "mid " + std::to_string(row.mid) + " is below 0";
  std::lock_guard lock(mutex_);
  Transaction save(db_);
  // Read inside the transaction, so the limit holds until the commit.
  const std::optional<int64_t> mapCount = LevelMapCount(db_, row.gid);
  if (!mapCount) return level + " does not exist: no sub-board can be saved for it";
  if (row.mid == 0) {
    Statement last(db_, "SELECT coalesce(max(\"mid\"), 0) FROM \"game_map\" WHERE \"gid\" = ?");
    last.Bind(1, row.gid);
    last.Step();
    // Compares the highest number, not the count of boards, so a gap in the numbering is not
    // filled.
    if (last.Int(0) >= *mapCount)
      return level + " has all its " + std::to_string(*mapCount) + " sub-boards (map_count): save the level first";
    row.mid = static_cast<int32_t>(last.Int(0) + 1);
  } else {
    Statement find(db_, "SELECT 1 FROM \"game_map\" WHERE \"gid\" = ? AND \"mid\" = ?");
    find.Bind(1, row.gid).Bind(2, row.mid);
    if (!find.Step()) return level + " has no sub-board " + std::to_string(row.mid);
  }
  if (std::optional<std::string> fault = MapRowFault(row)) return fault;
  PutRow(db_, TableNamed("game_map"), nlohmann::json(row));
  RaiseVersion("game_map");
  if (insideSave) insideSave();
  save.Commit();
  // Set after the commit, so a refusal leaves the caller's mid as it was.
  mid = row.mid;
  return std::nullopt;
}

// Removes the boards but keeps the level row and its map_count, so the next save with mid 0 starts
// again at 1.
std::optional<std::string> DevStore::ClearMaps(int32_t gid) {
  if (gid < 1) return "gid " + std::to_string(gid) + " is below 1";
  std::lock_guard lock(mutex_);
  Transaction save(db_);
  if (!LevelMapCount(db_, gid)) return "level " + std::to_string(gid) + " does not exist";
  Statement clear(db_, "DELETE FROM \"game_map\" WHERE \"gid\" = ?");
  clear.Bind(1, gid);
  clear.Step();
  // Raised even when there were no boards to delete.
  RaiseVersion("game_map");
  if (insideSave) insideSave();
  save.Commit();
  return std::nullopt;
}

void DevStore::Export(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const Table& t : Tables()) {
    Json rows;
    {
      // Held for the read alone, so saves need not wait for the formatting and the file writes.
      std::lock_guard lock(mutex_);
      rows = Select(t.name, "", std::nullopt);
    }
    std::string text;
    if (std::string(t.name) == "table_version") {
      // The event tables' versions come from seeding their sources.
      Json listed = Json::array();
      for (const Json& row : rows)
        if (!IsEventTable(row["table_name"].get<std::string>())) listed.push_back(row);
      // The same wrapper that Seed takes off when it reads this source.
      text = "{\"m_DATA_VERSION\": " + SourceLines(listed) + "}\n";
    } else {
      if (std::string(t.name) == "game_map") {
        for (Json& row : rows)
          if (auto board = TableSource::BoardRows(row["board_data"].get<std::string>())) row["board_data"] = *board;
      }
      text = SourceLines(rows) + "\n";
    }
    // Uses the file names Seed looks for, so the folder written here can serve as a seed folder.
    WriteFileAtomic(folder / (std::string(t.source) + ".json"), text);
  }
}

}  // namespace devserver
