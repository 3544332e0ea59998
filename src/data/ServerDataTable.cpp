/*
 * Keeps the game's coin prices, options, events, levels with their sub-boards and language texts,
 * and moves them between the server's answer, the cache files and memory. SetTable takes an answer
 * first; LoadTableFromLocalFile then writes the coin and option rows it brought to disk, or reads
 * those tables from the cache if no answer has supplied them. Level and sub-board rows depend on
 * each other, so they are installed as a checked pair, and a record of the last clean install lets
 * a later load skip the same work. Option values are copied into plain fields, while language
 * texts are looked up by key.
 */
#include "data/ServerDataTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "level/LevelDataError.h"
#include "level/LevelLimits.h"
#include "level/LevelRowMaker.h"
#include "data/DataEncryption.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/GameSettingsFile.h"
#include "net/PacketJson.h"
#include "net/ResPacketLoadGameData.h"
#include "net/ResPacketLoadMapData.h"

// Shared by all table stores. The event loaders test each hook before calling it, so one that is
// not set is skipped.
ServerDataTable::Hooks ServerDataTable::hooks;

namespace {

// Writes the bare array form that RowsFromJson reads back, without the surrounding answer object
// the server uses.
template <class T>
std::string RowsToJson(const std::vector<T>& rows) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& row : rows) array.push_back(PacketJson::WriteRecord<nlohmann::json>(row));
  return array.dump();
}

// A JSON array of rows; nothing (logged) when the text is no such array.
template <class T>
std::optional<std::vector<T>> RowsFromJson(const std::string& text, const char* what) {
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_array()) throw PacketJsonError("not an array");
    std::vector<T> rows;
    rows.reserve(j.size());
    for (const nlohmann::json& element : j) {
      T row{};
      // An exception from any single row ends in the catch below, so the whole table is refused
      // and no part of it is returned.
      PacketJson::ReadRecord(element, row);
      rows.push_back(std::move(row));
    }
    return rows;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached ") + what + " unreadable: " + e.what());
    return std::nullopt;
  }
}

// An answer record held in the cache ({"game": [...]} or {"map": [...]}).
template <class Answer>
std::optional<Answer> AnswerFromJson(const std::string& text, const char* what) {
  try {
    Answer answer;
    answer.ReadJson(nlohmann::json::parse(text));
    return answer;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached ") + what + " unreadable: " + e.what());
    return std::nullopt;
  }
}

// Tells the two cached forms apart by their first characters, without parsing. The text must start
// exactly with the brace, quote and name: {"game":[]} has 11 characters and passes, while a text
// with a space before the brace goes to the array reader instead.
bool BeginsWithMember(const std::string& text, const std::string& member) {
  return text.size() > 10 && text.rfind("{\"" + member, 0) == 0;
}

// Cached level rows: a bare array, or an answer object with a `game` member.
std::optional<std::vector<PacketGameLevelData>> LevelRowsFromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (!BeginsWithMember(text, "game")) return RowsFromJson<PacketGameLevelData>(text, "level rows");
  auto answer = AnswerFromJson<ResPacketLoadGameData>(text, "level rows");
  // The member is itself optional, so an answer object that parses but carries no rows gives the
  // same empty result as an unreadable one.
  if (answer && answer->game) return std::move(answer->game);
  return std::nullopt;
}

std::optional<std::vector<PacketGameMapData>> MapRowsFromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (!BeginsWithMember(text, "map")) return RowsFromJson<PacketGameMapData>(text, "sub-board rows");
  auto answer = AnswerFromJson<ResPacketLoadMapData>(text, "sub-board rows");
  if (answer && answer->map) return std::move(answer->map);
  return std::nullopt;
}

// What RowsOf found for one table. Without rows neither source served; the two flags tell the
// caller which file to discard on a mismatch and whether the result may be remembered.
template <class T>
struct CachedRows {
  std::optional<std::vector<T>> rows;
  bool local = false;  // from the local file, not the packed copy
  bool quiet = true;   // read without a warning, a discarded file or a forgotten version
};

// A cached table file's texts as read from disk, before deciphering: the
// local file (nothing without a key or a file), then the packed copy if the
// local one did not serve. Each is read once.
struct CachedText {
  explicit CachedText(std::string name) : fileName(std::move(name)) {}

  std::string fileName;
  // Needed beside the optional text: an empty optional alone could mean either that the file was
  // not read yet or that it was read and gave nothing.
  bool localRead = false;
  std::optional<std::string> local;
  bool packedRead = false;
  std::optional<std::string> packed;

  void ReadLocal() {
    if (localRead) return;
    localRead = true;
    local = LocalDataManager::ReadLocalFile(fileName);
  }
  void ReadPacked() {
    if (packedRead) return;
    packedRead = true;
    packed = LocalDataManager::ReadPackedFile(fileName);
  }
  bool operator==(const CachedText&) const = default;
};

// A cached table: the local file when it reads as a table of rows, else
// the packed copy. A local file that deciphers but does not read is
// discarded, so the next sync fetches the table again.
template <class T, class Parse>
CachedRows<T> RowsOf(CachedText& text, Parse parse) {
  CachedRows<T> out;
  text.ReadLocal();
  if (text.local) {
    // A file that does not decipher is left in place and only marks the load as not quiet; the
    // packed copy is tried next.
    const std::optional<std::string> plain = LocalDataManager::DecipherLocalFile(text.fileName, *text.local);
    if (!plain) out.quiet = false;
    if (plain && !plain->empty()) {
      std::optional<std::vector<T>> rows = parse(*plain);
      // A local table of no rows counts as unreadable, since accepting it would hide the packed
      // copy. Packed rows below are only required to parse.
      if (rows && !rows->empty()) {
        out.rows = std::move(rows);
        out.local = true;
        return out;
      }
      // Discarding the file is a side effect that a skipped load would not repeat, so this result
      // must not be remembered as a clean one.
      out.quiet = false;
      LocalDataManager::DiscardUnreadableFile(text.fileName);
    }
  }
  // Reached only when the local file gave no rows. The packedRead flag therefore also records that
  // the local file alone was not enough, which Serves relies on.
  text.ReadPacked();
  if (!text.packed || text.packed->empty()) return out;
  const std::string packed = LocalDataManager::DecipherPackedFile(text.fileName, text.packed);
  if (packed.empty()) {
    out.quiet = false;
    return out;
  }
  out.rows = parse(packed);
  if (!out.rows) out.quiet = false;
  return out;
}

template <class T, class Parse>
CachedRows<T> ReadCached(const std::string& fileName, Parse parse) {
  CachedText text(fileName);
  return RowsOf<T>(text, parse);
}

// The level pair a local-file load put into the catalogue: the texts and
// keys it was made from, and the catalogue as that install left it. The one
// rule of when a load may keep the model instead of making it again lives
// here: see Serves.
class InstalledLevelPair {
 public:
  struct Record {
    CachedText levels;
    CachedText maps;
    uint64_t key = 0;        // DataEncryption::KeyStamp()
    uint64_t packedKey = 0;  // LocalDataManager::PackedKeyStamp(), when a packed copy served
    LevelCatalogue catalogue;
  };

  // One record serves the whole process, not one table store. That is why the constructor and
  // ResetClassState have to forget it: otherwise a new store could be compared with the record of
  // an earlier one.
  static InstalledLevelPair& Get() {
    static InstalledLevelPair pair;
    return pair;
  }

  // Any install, reset or direct change of the rows makes the next load do the full work.
  void Forget() { record_.reset(); }
  // Call this straight after a successful install, before anything else touches the catalogue. It
  // stores a full copy, and Serves later compares that copy with the live catalogue to notice
  // changes.
  void Remember(const CachedText& levels, const CachedText& maps, const LevelCatalogue& catalogue) {
    Record record{levels, maps, DataEncryption::KeyStamp(), 0, catalogue};
    // The packed key matters only if a packed copy was read; otherwise it stays 0 and Serves does
    // not look at it, so a change of that key alone does not force a new install.
    if (levels.packedRead || maps.packedRead) record.packedKey = LocalDataManager::PackedKeyStamp();
    record_ = std::move(record);
  }

  // True when the texts a load reads now are, byte for byte, the ones the
  // model was made from, under the same keys, and the catalogue is, value
  // for value, what that install left (a reset, a reload or an edit since
  // fails this): making it again would give the same model. Reads the texts
  // as the full load would, in its order, stopping at the first that
  // differs; what it read stays in `levels` and `maps` for that load.
  bool Serves(CachedText& levels, CachedText& maps, const LevelCatalogue& catalogue) const {
    // The key is compared before any file is read, because the same enciphered bytes under another
    // key would not give the same rows.
    if (!record_ || DataEncryption::KeyStamp() != record_->key) return false;
    if (!SameText(levels, record_->levels) || !SameText(maps, record_->maps)) return false;
    if ((record_->levels.packedRead || record_->maps.packedRead) &&
        LocalDataManager::PackedKeyStamp() != record_->packedKey)
      return false;
    return record_->catalogue == catalogue;
  }

 private:
  static bool SameText(CachedText& now, const CachedText& then) {
    now.ReadLocal();
    // Compares optionals, so a file that has appeared or vanished since the install counts as a
    // difference, just like changed bytes.
    if (now.local != then.local) return false;
    // If the recorded load never needed the packed copy, equal local texts settle it and the
    // packed file stays unread.
    if (!then.packedRead) return true;
    now.ReadPacked();
    return now.packed == then.packed;
  }

  std::optional<Record> record_;
};

}  // namespace

ServerDataTable::ServerDataTable() {
  faqCsUrl = GameSettingsFile::GetString("faqCsUrl");
  InstalledLevelPair::Get().Forget();  // a new table store starts from nothing
}

// Puts back the start values and drops the hooks and the install record. The tables of an existing
// store and its lists of loaded and saved names are not touched.
void ServerDataTable::ResetClassState() {
  MAX_LEVEL = 40;
  PRICE_COIN_CONTINUE_GAME = 9;
  hooks = Hooks{};
  InstalledLevelPair::Get().Forget();
}

bool ServerDataTable::IsLoaded(const std::string& fileName) const {
  return std::find(listLoadedTable.begin(), listLoadedTable.end(), fileName) != listLoadedTable.end();
}

// Names are held once each. LoadTableFromLocalFile uses this mark to choose between writing coin
// and option rows to the cache and reading them from it.
void ServerDataTable::MarkLoaded(const std::string& fileName) {
  if (!IsLoaded(fileName)) listLoadedTable.push_back(fileName);
}

bool ServerDataTable::IsSaved(const std::string& fileName) const {
  return std::find(listSavedTable.begin(), listSavedTable.end(), fileName) != listSavedTable.end();
}

void ServerDataTable::MarkSaved(const std::string& fileName) {
  if (!IsSaved(fileName)) listSavedTable.push_back(fileName);
}

// --- table intake

void ServerDataTable::ApplyCoinRows(const std::vector<PacketDataSpecCoin>& rows) {
  m_dicTableCoin.clear();
  // The order list is rebuilt together with the map. A lid that comes twice keeps its first row
  // and its first place, because emplace refuses the second and nothing is then added to the list.
  listCoinOrder.clear();
  for (const PacketDataSpecCoin& row : rows)
    if (m_dicTableCoin.emplace(row.lid, row).second) listCoinOrder.push_back(row.lid);
}

// Gives the rows in the order the server sent them, then any row the order list does not name.
// With the order 3, 1, 3 and rows for 1, 2 and 3, the result is 3, 1, 2. The pointers lead into
// m_dicTableCoin, so they must not be kept past the next ApplyCoinRows.
std::vector<const PacketDataSpecCoin*> ServerDataTable::CoinRowsInOrder() const {
  std::vector<const PacketDataSpecCoin*> rows;
  std::vector<int32_t> placed;
  for (int32_t lid : listCoinOrder) {
    const auto found = m_dicTableCoin.find(lid);
    // Skips a lid that has no row in the map as well as one already placed, so the result never
    // holds a null pointer or the same row twice.
    if (found == m_dicTableCoin.end() || std::find(placed.begin(), placed.end(), lid) != placed.end()) continue;
    rows.push_back(&found->second);
    placed.push_back(lid);
  }
  for (const auto& [lid, row] : m_dicTableCoin)
    if (std::find(placed.begin(), placed.end(), lid) == placed.end()) rows.push_back(&row);
  return rows;
}

void ServerDataTable::ApplyOptionRows(const std::vector<PacketDataOption>& rows) {
  m_dicTableOption.clear();
  // The push list is parsed from the options on first use. Without this reset, IsEnableLocalPush
  // would go on answering from the previous table.
  listEnabledLocalPushIndex.reset();
  for (const PacketDataOption& row : rows) m_dicTableOption.emplace(row.option_id, row.option_value);
  // Must follow the filling of the map, which it reads. An option missing from the new rows leaves
  // its field at the value it had, not at a default.
  ApplyOptions();
  dailyBonusTable.SetTableFromOptionTable(m_dicTableOption);
}

void ServerDataTable::LoadTableSpecEvent(const std::vector<PacketDataSpecEvent>& rows) {
  m_dicTableEvent.clear();
  for (const PacketDataSpecEvent& row : rows) m_dicTableEvent.emplace(row.id, row);
  // The hook gets the rows as they came, including any with a repeated id, of which the map above
  // keeps only the first.
  if (hooks.loadTableSpecSeasonEvent) hooks.loadTableSpecSeasonEvent(rows);
}

void ServerDataTable::LoadTableSpecEventReward(const std::vector<PacketDataSpecEventReward>& rows) {
  m_dicTableEventReward.clear();
  for (const PacketDataSpecEventReward& row : rows) m_dicTableEventReward.emplace(row.id, row);
  if (hooks.loadTableSpecSeasonEventReward) hooks.loadTableSpecSeasonEventReward(rows);
}

void ServerDataTable::SetTable(const std::optional<ResPacketLoadGameTable>& answer) {
  if (!answer) return;
  // The answer is kept because LoadTableFromLocalFile later writes the coin and option rows to
  // disk from it, and then releases it.
  serverTable = answer;
  const ResPacketLoadGameTable& table = *serverTable;
  // An empty coin or option table is no table: the one in use stays.
  if (table.m_spec_coin_price) {
    if (table.m_spec_coin_price->empty()) {
      engine::Log::Warning("table store: coin prices from the server refused (no rows); the table in use stays");
    } else {
      ApplyCoinRows(*table.m_spec_coin_price);
      MarkLoaded(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN);
    }
  }
  if (table.m_spec_option) {
    if (table.m_spec_option->empty()) {
      engine::Log::Warning("table store: options from the server refused (no rows); the table in use stays");
    } else {
      ApplyOptionRows(*table.m_spec_option);
      MarkLoaded(LocalDataManager::FILE_NAME_TABLE_OPTION);
    }
  }
  // Both halves are passed on as optionals because absent and empty differ here: an absent half is
  // filled in from the cache, while an empty one makes the pair refused.
  ApplyLevelPair(table.m_spec_game, table.m_spec_game_map);
  // Event tables live in memory only, and no running event is a table of no rows.
  if (table.m_spec_event) {
    LoadTableSpecEvent(*table.m_spec_event);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_EVENT);
    MarkSaved(LocalDataManager::FILE_NAME_TABLE_EVENT);
  }
  if (table.m_spec_event_reward) {
    LoadTableSpecEventReward(*table.m_spec_event_reward);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_EVENT_REWARD);
    MarkSaved(LocalDataManager::FILE_NAME_TABLE_EVENT_REWARD);
  }
}

void ServerDataTable::SaveRows(const std::string& fileName, const std::string& json) {
  // The table is marked as saved only when the write succeeded, so a failed write leaves the list
  // as it was.
  if (LocalDataManager::SaveFile(false, fileName, json)) MarkSaved(fileName);
}

// Returns nothing on success and the reason for the refusal otherwise, so a caller's test for a
// value is a test for failure. Both halves need at least one row before the pair is handed on to
// be checked.
std::optional<std::string> ServerDataTable::InstallLevelPair(const std::vector<PacketGameLevelData>& levels,
                                                             const std::vector<PacketGameMapData>& maps, bool* quiet) {
  // Comes before the checks, so even a refused pair ends the record and the next load from files
  // does its full work.
  InstalledLevelPair::Get().Forget();
  if (quiet != nullptr) *quiet = false;
  if (levels.empty()) return "no level rows";
  if (maps.empty()) return "no sub-board rows";
  return LevelRowMaker::InstallLevelPair(levelCatalogue, levels, maps, quiet);
}

// Forgets both halves together, since a newly fetched half would still have to match the other
// one.
void ServerDataTable::ForgetLevelPairVersions() {
  LocalDataManager::ForgetTableVersion("game");
  LocalDataManager::ForgetTableVersion("game_map");
}

void ServerDataTable::ApplyLevelPair(const std::optional<std::vector<PacketGameLevelData>>& levels,
                                     const std::optional<std::vector<PacketGameMapData>>& maps) {
  // An answer without either half leaves the model alone and levelPairInstalled_ unset, so the
  // following load takes the pair from the cache.
  if (!levels && !maps) return;
  // A half that did not come is checked against the cached other half.
  std::optional<std::vector<PacketGameLevelData>> levelRows = levels;
  if (!levelRows) levelRows = ReadCached<PacketGameLevelData>(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, LevelRowsFromText).rows;
  std::optional<std::vector<PacketGameMapData>> mapRows = maps;
  if (!mapRows) mapRows = ReadCached<PacketGameMapData>(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, MapRowsFromText).rows;
  // A half found neither in the answer nor in the cache becomes an empty list and is refused by
  // name. Level rows that arrive with no cached sub-boards, for example, are refused with "no
  // sub-board rows".
  if (const auto reason = InstallLevelPair(levelRows.value_or(std::vector<PacketGameLevelData>{}),
                                           mapRows.value_or(std::vector<PacketGameMapData>{}))) {
    if (levels) engine::Log::Warning("table store: level rows from the server refused (" + *reason + "); the rows in use stay");
    if (maps) engine::Log::Warning("table store: sub-board rows from the server refused (" + *reason + "); the rows in use stay");
    return;
  }
  // Tells the next LoadTableFromLocalFile that the model already holds this pair and need not be
  // read from disk again.
  levelPairInstalled_ = true;
  // Only a half the server sent is written; the other came from the cache. Writing after the
  // install keeps refused rows out of the cache files. The two writes are separate, so a stop
  // between them can leave halves that do not match, which LoadLevelPairFromLocalFile handles.
  if (levels) {
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA);
    SaveRows(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, RowsToJson(*levels));
  }
  if (maps) {
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_MAP_DATA);
    SaveRows(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, RowsToJson(*maps));
  }
}

void ServerDataTable::ReceiveLevelRows(const std::vector<PacketGameLevelData>& rows) {
  // The catalogue is about to change without the pair check, so the record of the last checked
  // install no longer describes it.
  InstalledLevelPair::Get().Forget();
  levelCatalogue.ReceiveServerGameData(rows);
}

void ServerDataTable::ReceiveMapRows(const std::vector<PacketGameMapData>& rows) {
  InstalledLevelPair::Get().Forget();
  // Sub-board rows are received on top of level rows. If no level rows are in place yet, the
  // cached ones are loaded first.
  if (levelCatalogue.dicServerGameData.empty()) LoadGameLevelDataFromLocalFile();
  levelCatalogue.ReceiveServerMapData(rows);
}

// Tries three sources in turn: the cached rows as a checked pair, the packed rows as a checked
// pair, and last whatever rows were read, without the check. Each file is read once into the
// CachedText objects, so the comparison, the parsing and the record all work on the same bytes.
void ServerDataTable::LoadLevelPairFromLocalFile() {
  CachedText levelText(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA);
  CachedText mapText(LocalDataManager::FILE_NAME_TABLE_MAP_DATA);
  // The same texts as the model in place was made from: it would come out the same.
  if (InstalledLevelPair::Get().Serves(levelText, mapText, levelCatalogue)) return;
  CachedRows<PacketGameLevelData> levels = RowsOf<PacketGameLevelData>(levelText, LevelRowsFromText);
  CachedRows<PacketGameMapData> maps = RowsOf<PacketGameMapData>(mapText, MapRowsFromText);
  if (levels.rows && maps.rows) {
    bool quiet = false;
    const auto reason = InstallLevelPair(*levels.rows, *maps.rows, &quiet);
    if (!reason) {
      // Remembered only if the install and both reads were quiet. Otherwise a later load would be
      // skipped along with the warnings, discards and forgotten versions it should produce.
      if (quiet && levels.quiet && maps.quiet) InstalledLevelPair::Get().Remember(levelText, mapText, levelCatalogue);
      return;
    }
    // Falling back makes sense only if a local file took part. If both halves were packed already,
    // reading the packed pair again would bring the same rows.
    if (levels.local || maps.local) {
      // A kill between the two writes, or a damaged file: the packed pair serves.
      engine::Log::Warning("table store: cached level and sub-board rows do not match (" + *reason + ")");
      const auto packedLevels = LevelRowsFromText(LocalDataManager::GetPackedContents(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA));
      const auto packedMaps = MapRowsFromText(LocalDataManager::GetPackedContents(LocalDataManager::FILE_NAME_TABLE_MAP_DATA));
      // Both packed halves are installed together, even if only one cached half was local, since
      // rows of different origin are what failed the check. The local files are discarded only
      // after this succeeds, so the cached rows are not given up before a replacement is in place.
      if (packedLevels && packedMaps && !InstallLevelPair(*packedLevels, *packedMaps)) {
        if (levels.local) LocalDataManager::DiscardUnreadableFile(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA);
        if (maps.local) LocalDataManager::DiscardUnreadableFile(LocalDataManager::FILE_NAME_TABLE_MAP_DATA);
        return;
      }
      // No packed pair to fall back on: keep the cached rows, and fetch them anew at the next sync.
      engine::Log::Warning("table store: the packed level rows do not serve either; the cached rows are kept");
      if (levels.local) LocalDataManager::ForgetTableVersion("game");
      if (maps.local) LocalDataManager::ForgetTableVersion("game_map");
    } else {
      engine::Log::Warning("table store: packed level and sub-board rows do not check (" + *reason + ")");
    }
  }
  // Whatever there is, as it is: better than no levels.
  if (levels.rows) ReceiveLevelRows(*levels.rows);
  if (maps.rows) ReceiveMapRows(*maps.rows);
}

// Meant to run after SetTable. A coin or option table marked as loaded is written out if the held
// answer has it; one not marked is read from the cache. Rows read from the cache are not marked as
// loaded, so a later call reads them again.
void ServerDataTable::LoadTableFromLocalFile() {
  LocalDataManager::RemoveInterruptedWrites();
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN)) {
    if (serverTable && serverTable->m_spec_coin_price)
      SaveRows(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN, RowsToJson(*serverTable->m_spec_coin_price));
  } else {
    auto cached = ReadCached<PacketDataSpecCoin>(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN, [](const std::string& text) {
      return RowsFromJson<PacketDataSpecCoin>(text, "coin prices");
    });
    if (cached.rows && !cached.rows->empty()) ApplyCoinRows(*cached.rows);
  }
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_OPTION)) {
    if (serverTable && serverTable->m_spec_option)
      SaveRows(LocalDataManager::FILE_NAME_TABLE_OPTION, RowsToJson(*serverTable->m_spec_option));
  } else {
    auto cached = ReadCached<PacketDataOption>(LocalDataManager::FILE_NAME_TABLE_OPTION, [](const std::string& text) {
      return RowsFromJson<PacketDataOption>(text, "options");
    });
    if (cached.rows && !cached.rows->empty()) ApplyOptionRows(*cached.rows);
  }
  // The pair SetTable took is in the model already, checked with its cached other half.
  if (!levelPairInstalled_) LoadLevelPairFromLocalFile();
  // The flag stands for one answer only. Left set, it would keep a later load from reading the
  // cached pair.
  levelPairInstalled_ = false;
  // Releases the rows once they are written, so the next call does not save the same answer again.
  serverTable.reset();
}

// Takes the cached level rows without checking them against the sub-boards. False means that no
// source could be read and the catalogue was left as it was.
bool ServerDataTable::LoadGameLevelDataFromLocalFile() {
  auto cached = ReadCached<PacketGameLevelData>(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, LevelRowsFromText);
  if (!cached.rows) return false;
  ReceiveLevelRows(*cached.rows);
  return true;
}

bool ServerDataTable::LoadGameMapDataFromLocalFile() {
  auto cached = ReadCached<PacketGameMapData>(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, MapRowsFromText);
  if (!cached.rows) return false;
  ReceiveMapRows(*cached.rows);
  return true;
}

// --- options

std::optional<int32_t> ServerDataTable::ParseInt(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin < end && text[begin] == '+') ++begin;  // from_chars takes "-" only
  if (begin >= end) return std::nullopt;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // position has to be checked as well.
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  return value;
}

void ServerDataTable::SetOptionValue(const std::string& key, int& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  // A missing key keeps the target, but a key whose text is no number sets it to 0. MAX_LEVEL is
  // handled apart in ApplyOptions because of that.
  target = ParseInt(it->second).value_or(0);
}

void ServerDataTable::SetOptionValue(const std::string& key, bool& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  // Only the exact text "1" means true; "true" or "1" with a space beside it means false.
  target = it->second == "1";
}

void ServerDataTable::SetOptionValue(const std::string& key, std::string& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  target = it->second;
}

void ServerDataTable::ApplyOptions() {
  // A level limit of 0 would take every level away at the next clear: a bad one keeps the last.
  if (auto it = m_dicTableOption.find("MAX_LEVEL"); it != m_dicTableOption.end()) {
    // A limit above MaxLevelLimit is cut down to it and one of at least 1 is taken as it is. Zero,
    // a negative number or unreadable text leaves the limit unchanged, with a warning.
    std::optional<int32_t> limit = ParseInt(it->second);
    if (limit && *limit > LevelLimits::MaxLevelLimit) {
      engine::Log::Warning("table store: option MAX_LEVEL " + std::to_string(*limit) + " cut to " +
                           std::to_string(LevelLimits::MaxLevelLimit));
      MAX_LEVEL = LevelLimits::MaxLevelLimit;
    } else if (limit && *limit >= 1)
      MAX_LEVEL = *limit;
    else
      engine::Log::Warning("table store: option MAX_LEVEL " + engine::OutsideText(it->second) + " refused; the limit stays " +
                           std::to_string(MAX_LEVEL));
  }
  SetOptionValue("SESSION_TIME_MINUTE", SessionTimeMinute);
  SetOptionValue("CP_ENABLE", EnableVantrelCrossPromotion);
  SetOptionValue("AD_REWARD_GAME_LEVEL", AD_REWARD_GAME_LEVEL);
  // The keys count from 1 and the array from 0, so TUTORIAL_LV_1 fills entry 0, the index
  // GetTutorialIndex returns for that level.
  for (size_t i = 0; i < TutorialOpenLevel.size(); ++i)
    SetOptionValue("TUTORIAL_LV_" + std::to_string(i + 1), TutorialOpenLevel[i]);
  SetOptionValue("AD_INT_COUNT_ANDROID", InterstitalGameClearCount);
  SetOptionValue("AD_INT_TIME_ANDROID", InterstitialGamePlayTime);
  SetOptionValue("HALLOWEEN_AUTO_POPUP", HalloweenAutoPopup);
}

void LiteDailyBonusTable::SetTableFromOptionTable(const std::map<std::string, std::string>& options) {
  auto set = [&](const char* key, int& target) {
    auto it = options.find(key);
    if (it != options.end()) target = ServerDataTable::ParseInt(it->second).value_or(0);
  };
  set("DailyBonusCoinMin", coinValueMin);
  set("DailyBonusCoinMax", coinValueMax);
  set("DailyBonusHammerMin", boosterHammerValueMin);
  set("DailyBonusHammerMax", boosterHammerValueMax);
  set("DailyBonusCandyPackMin", boosterCandyPackValueMin);
  set("DailyBonusCandyPackMax", boosterCandyPackValueMax);
  set("DailyBonusPriorityCoin", priorityCoin);
  set("DailyBonusPriorityHammer", prioriyBoosterHammer);
  set("DailyBonusPriorityCandyPack", priorityBoosterCandyPack);
}

RewardItemData LiteDailyBonusTable::GetRandRewardItemData() const {
  engine::Random& random = engine::Random::Cosmetic();  // not a board draw
  // The range is meant to include high, hence the + 1. If the options give a maximum below the
  // minimum, the minimum is granted: 5 to 3 gives 5.
  auto amount = [&](int low, int high) { return high < low ? low : random.Range(low, high + 1); };
  // The three priorities are weights laid end to end. With 50, 30 and 20 the total is 100: a draw
  // of 0 to 49 gives coins, 50 to 79 hammers and 80 to 99 candy packs.
  const int total = priorityCoin + prioriyBoosterHammer + priorityBoosterCandyPack;
  const int r = random.Range(0, total);
  // The test of the total makes coins the answer when all weights are 0, whatever was drawn.
  if (r < priorityCoin || total <= 0) return RewardItemData(ServerItemIndex::Coin, amount(coinValueMin, coinValueMax));
  if (r < priorityCoin + prioriyBoosterHammer)
    return RewardItemData(ServerItemIndex::BoosterHammer, amount(boosterHammerValueMin, boosterHammerValueMax));
  return RewardItemData(ServerItemIndex::BoosterCandyPack, amount(boosterCandyPackValueMin, boosterCandyPackValueMax));
}

// --- lookups

int ServerDataTable::GetTutorialIndex(int level) const {
  for (size_t i = 0; i < TutorialOpenLevel.size(); ++i)
    if (TutorialOpenLevel[i] == level) return static_cast<int>(i);
  return -1;
}

// Has to stay in step with GetBoosterTypeFromServerItemIndex, which maps the same seven boosters
// the other way. A type added to one switch only would not survive the round trip.
ServerItemIndex ServerDataTable::GetBoosterItemIndex(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Hammer: return ServerItemIndex::BoosterHammer;
    case BoosterType::CandyPack: return ServerItemIndex::BoosterCandyPack;
    case BoosterType::HBomb: return ServerItemIndex::BoosterHBomb;
    case BoosterType::VBomb: return ServerItemIndex::BoosterVBomb;
    case BoosterType::PrePlusMove: return ServerItemIndex::PreBoosterPlusMove;
    case BoosterType::PreHBomb: return ServerItemIndex::PreBoosterHBomb;
    case BoosterType::PreSimpleBomb: return ServerItemIndex::PreBoosterSimpleBomb;
    default: return ServerItemIndex::None;
  }
}

// Takes the raw number as reward records hold it. The case numbers must agree with the values of
// ServerItemIndex; any other number gives NONE.
BoosterType ServerDataTable::GetBoosterTypeFromServerItemIndex(int itemIndex) {
  switch (itemIndex) {
    case 7: return BoosterType::Hammer;
    case 8: return BoosterType::CandyPack;
    case 17: return BoosterType::HBomb;
    case 18: return BoosterType::VBomb;
    case 19: return BoosterType::PrePlusMove;
    case 20: return BoosterType::PreHBomb;
    case 21: return BoosterType::PreSimpleBomb;
    default: return BoosterType::NONE;
  }
}

bool ServerDataTable::IsEnableLocalPush(int index) {
  // An empty optional means not parsed yet, while an empty list means that the option is missing
  // and no push is enabled. The list is built once per option table.
  if (!listEnabledLocalPushIndex) {
    listEnabledLocalPushIndex.emplace();
    if (auto it = m_dicTableOption.find("LOCAL_PUSH_ENABLE_INDEX"); it != m_dicTableOption.end()) {
      const std::string& text = it->second;
      size_t start = 0;
      while (true) {
        size_t comma = text.find(',', start);
        // For the last piece comma is npos, and substr cuts the oversized length at the end of the
        // text. "1, 3" gives 1 and 3, as ParseInt drops the space; a piece that is no number is
        // stored as 0.
        listEnabledLocalPushIndex->push_back(ParseInt(text.substr(start, comma - start)).value_or(0));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  const auto& list = *listEnabledLocalPushIndex;
  return std::find(list.begin(), list.end(), index) != list.end();
}

// --- language

std::string ServerDataTable::GetLangCode(const std::string& systemLanguage) {
  return LocalDataManager::GetLangCode(systemLanguage);
}

std::string ServerDataTable::GetLangCode() { return GetLangCode(engine::Device::SystemLanguage()); }

void ServerDataTable::LoadLangTableFromLocalFile() {
  std::string text = LocalDataManager::GetFileContents(LocalDataManager::GetLangFileName(engine::Device::SystemLanguage()), false)
                         .value_or("");
  // English stands in only when the file for the device's language gives no text. A text that is
  // there but cannot be read as rows leaves the language table in use unchanged.
  if (text.empty()) text = LocalDataManager::GetFileContents(LocalDataManager::GetLangFileName("English"), false).value_or("");
  if (text.empty()) return;
  if (auto rows = RowsFromJson<PacketDataLanguageData>(text, "language rows")) LoadLangTable(*rows);
}

void ServerDataTable::LoadLangTable(const std::vector<PacketDataLanguageData>& rows) {
  m_dicTableLang.clear();
  // Rows without a key are dropped, and of several rows with the same key the first one stays.
  for (const PacketDataLanguageData& row : rows)
    if (!row.lang_key.empty()) m_dicTableLang.emplace(row.lang_key, row);
}

std::string ServerDataTable::GetLangValue(const std::string& key) const {
  auto it = m_dicTableLang.find(key);
  if (it == m_dicTableLang.end()) return "";
  std::string value = it->second.lang_value;
  // Takes an unsigned char because isspace is undefined for negative values, which the bytes of
  // UTF-8 text can have where char is signed.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  // Spaces are trimmed before the line breaks are made, so a written \n at either end of the text
  // survives as a real line break.
  value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
  value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
  // The two characters \ n stand for a line break.
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // The length test keeps a lone backslash at the very end from reading past the text; it is
    // copied as it stands.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string ServerDataTable::GetLangValueParam(const std::string& key, int level, int point, int star, int count,
                                               int episode, int stage, const std::string& name,
                                               const std::string& userName, const std::string& itemName,
                                               const std::string& time, int sale, int coin, int token) const {
  std::string text = GetLangValue(key);
  if (text.empty()) return text;
  // The position in this array picks the placeholder in listLangConvertFormatType, so both must
  // keep the same order. The empty entry at index 9 holds the place of the currency.
  const std::array<std::optional<std::string>, 14> values = {
      std::to_string(level), std::to_string(point), std::to_string(star), std::to_string(count),
      std::to_string(episode), std::to_string(stage), name, userName, itemName, std::nullopt, time,
      std::to_string(sale), std::to_string(coin), std::to_string(token)};
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) continue;  // the currency placeholder stays
    const std::string placeholder = listLangConvertFormatType[i];
    // The search goes on behind the inserted value, so a value that contains its own placeholder
    // is not replaced again without end.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + values[i]->size()))
      text.replace(at, placeholder.size(), *values[i]);
  }
  return text;
}

void ServerDataTable::SetLangValue(engine::Text* label, const std::string& key) const {
  // A null label is ignored; a key without a row sets the label to an empty text.
  if (label != nullptr) label->text = GetLangValue(key);
}

void ServerDataTable::SetLangValueParam(engine::Text* label, const std::string& key, int level, int point, int star,
                                        int count, int episode, int stage, const std::string& name,
                                        const std::string& userName, const std::string& itemName,
                                        const std::string& time, int sale, int coin, int token) const {
  if (label != nullptr)
    label->text = GetLangValueParam(key, level, point, star, count, episode, stage, name, userName, itemName, time,
                                    sale, coin, token);
}
