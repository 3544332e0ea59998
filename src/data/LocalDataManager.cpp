#include "data/LocalDataManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/DataEncryption.h"
#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/GameSettingsFile.h"
#include "net/PacketJson.h"

std::string LocalDataManager::DecipherPackedFile(const std::string& fileName, const std::optional<std::string>& text) {
  if (!text || text->empty()) return "";
  std::optional<std::string> key = PackedKey();
  if (!key) return "";
  std::optional<std::string> plain = DataEncryption::DecryptString(*text, *key);
  if (!plain) {
    engine::Log::Warning(std::string("table cache: packed copy ") + kPackedFolder + RemoveFileNameExtension(fileName) +
                         " does not decipher");
    return "";
  }
  return *plain;
}

std::string LocalDataManager::GetPackedContents(const std::string& fileName) {
  return DecipherPackedFile(fileName, ReadPackedFile(fileName));
}

namespace {

// Which file a packed name finds, with its size and time; nothing when the
// file is missing or its size or time cannot be told.
struct FileStamp {
  std::filesystem::path file;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(std::string_view packedName) {
  const std::optional<std::filesystem::path> file = engine::Resources::Find(packedName);
  if (!file) return std::nullopt;
  std::error_code sizeError, timeError;
  FileStamp stamp{*file, std::filesystem::file_size(*file, sizeError),
                  std::filesystem::last_write_time(*file, timeError)};
  if (sizeError || timeError) return std::nullopt;
  return stamp;
}

// The packed settings file's key as last read: read again only when the
// file found is another one, or has another size or time. The file holds
// the key in plain text anyway.
struct PackedKeyCache {
  std::optional<FileStamp> stamp;  // nothing: not read, or read at every call
  std::optional<std::string> key;
};

PackedKeyCache& PackedKeyState() {
  static PackedKeyCache cache;
  return cache;
}

// The packed table copies as last read, by packed name, the same way, once
// their files have stood unchanged a while.
constexpr auto kSettledAfter = std::chrono::seconds(2);
struct PackedText {
  FileStamp stamp;
  std::optional<std::string> text;
};

std::map<std::string, PackedText>& PackedTexts() {
  static std::map<std::string, PackedText> texts;
  return texts;
}

// Count the reads; never reset, so a stamp taken once never comes back.
uint64_t& PackedKeyReads() {
  static uint64_t reads = 0;
  return reads;
}

uint64_t& PackedTextReads() {
  static uint64_t reads = 0;
  return reads;
}

std::optional<std::string> ReadPackedKey() {
  std::optional<std::string> settings = engine::Resources::LoadText(GameSettingsFile::kPackedName);
  if (!settings) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*settings, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(DataEncryption::kKeySetting);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  std::string key = it->get<std::string>();
  if (!DataEncryption::IsUsableKey(key)) return std::nullopt;
  return key;
}

void ForgetPackedFiles() {
  PackedKeyState() = PackedKeyCache{};
  PackedTexts().clear();
}
const engine::ClassStateReset kPackedKeyReset{"LocalDataManager", &ForgetPackedFiles};

}  // namespace

std::optional<std::string> LocalDataManager::ReadPackedFile(const std::string& fileName) {
  const std::string name = kPackedFolder + RemoveFileNameExtension(fileName);
  const std::optional<FileStamp> stamp = StampOf(name);
  auto& texts = PackedTexts();
  if (stamp)
    if (const auto it = texts.find(name); it != texts.end() && it->second.stamp == *stamp) return it->second.text;
  ++PackedTextReads();
  std::optional<std::string> text = engine::Resources::LoadText(name);
  // A file that is missing, or whose size or time cannot be told, is read at
  // every call; so is one written just now, as a rewrite of the same size
  // within the file system's time step would keep its time.
  const bool settled = stamp && stamp->time + kSettledAfter < std::filesystem::file_time_type::clock::now();
  if (settled) texts[name] = PackedText{*stamp, text};
  else texts.erase(name);
  return text;
}

uint64_t LocalDataManager::PackedFileReads() { return PackedTextReads(); }

std::optional<std::string> LocalDataManager::PackedKey() {
  PackedKeyCache& cache = PackedKeyState();
  const std::optional<FileStamp> stamp = StampOf(GameSettingsFile::kPackedName);
  if (stamp && cache.stamp == stamp) return cache.key;
  ++PackedKeyReads();
  // A file that is missing, or whose size or time cannot be told, is read at every call.
  cache.stamp = stamp;
  cache.key = ReadPackedKey();
  return cache.key;
}

uint64_t LocalDataManager::PackedKeyStamp() {
  PackedKey();
  return PackedKeyReads();
}

std::optional<std::string> LocalDataManager::ReadLocalFile(const std::string& fileName) {
  if (!DataEncryption::HasKey() || !engine::DataFolder::Exists(fileName)) return std::nullopt;
  std::optional<std::string> text = engine::DataFolder::ReadFile(fileName);
  if (!text) {
    engine::Log::Warning("table cache: " + fileName + " cannot be read; deleted");
    engine::DataFolder::DeleteFile(fileName);
  }
  return text;
}

std::optional<std::string> LocalDataManager::DecipherLocalFile(const std::string& fileName, const std::string& text) {
  std::optional<std::string> result = DataEncryption::DecryptString(text);
  if (result && result->empty()) {
    // Nothing writes an empty table: the file was cut short. Kept, it would
    // pass for current at every sync and never be fetched again.
    engine::Log::Warning("table cache: " + fileName + " is empty; deleted");
    engine::DataFolder::DeleteFile(fileName);
    if (const std::string table = GetTableNameOfFile(fileName); !table.empty()) ForgetTableVersion(table);
    return std::nullopt;
  }
  if (!result) {
    engine::Log::Warning("table cache: " + fileName + " does not decipher");
    // Left on disk, but it must not pass for current at the next sync.
    if (const std::string table = GetTableNameOfFile(fileName); !table.empty()) ForgetTableVersion(table);
  }
  return result;
}

std::optional<std::string> LocalDataManager::GetFileContents(const std::string& fileName, bool onlyPersistentPath) {
  std::optional<std::string> result;
  if (const std::optional<std::string> text = ReadLocalFile(fileName)) result = DecipherLocalFile(fileName, *text);
  if (!result || result->empty()) {
    if (onlyPersistentPath) return std::string();
    result = GetPackedContents(fileName);
  }
  return result;
}

bool LocalDataManager::SaveFile(bool isResourcesFolder, const std::string& fileName, const std::string& jsonData) {
  if (jsonData.empty() || fileName.empty()) return false;
  if (isResourcesFolder) {
    engine::Log::Debug("table cache: the packed folder is written by the build only; " + fileName + " not saved");
    return false;
  }
  std::optional<std::string> cipher = DataEncryption::EncryptString(jsonData);
  if (!cipher) return false;
  if (!engine::DataFolder::WriteFileAtomic(fileName, *cipher)) {
    engine::Log::Warning("table cache: " + fileName + " could not be written");
    return false;
  }
  return true;
}

std::optional<ResPacketCheckTableVersion> LocalDataManager::GetTableVersion() {
  std::optional<std::string> text = GetFileContents(FILE_NAME_TABLE_VERSION, false);
  if (!text || text->empty()) return std::nullopt;
  try {
    ResPacketCheckTableVersion version;
    version.ReadJson(nlohmann::json::parse(*text));
    return version;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table cache: stored version list unreadable: ") + e.what());
    return std::nullopt;
  }
}

void LocalDataManager::SaveTableVersion(const std::optional<ResPacketCheckTableVersion>& answer) {
  if (!answer || !answer->m_DATA_VERSION || answer->m_DATA_VERSION->empty()) return;
  ResPacketCheckTableVersion stored = *answer;
  stored.originalJson.clear();
  nlohmann::json j = nlohmann::json::object();
  stored.WriteJson(j);
  SaveFile(false, FILE_NAME_TABLE_VERSION, j.dump());
}

std::string LocalDataManager::GetTableFileName(const std::string& tableName) {
  if (tableName == "coin_price") return FILE_NAME_TABLE_SPEC_COIN;
  if (tableName == "item") return FILE_NAME_TABLE_SPEC_ITEM;
  if (tableName == "option") return FILE_NAME_TABLE_OPTION;
  if (tableName == "event") return FILE_NAME_TABLE_EVENT;
  if (tableName == "event_reward") return FILE_NAME_TABLE_EVENT_REWARD;
  if (tableName == "game") return FILE_NAME_TABLE_LEVEL_DATA;
  if (tableName == "game_map") return FILE_NAME_TABLE_MAP_DATA;
  return "";
}

std::string LocalDataManager::GetTableNameOfFile(const std::string& fileName) {
  for (const char* name : {"coin_price", "item", "option", "event", "event_reward", "game", "game_map"})
    if (GetTableFileName(name) == fileName) return name;
  return "";
}

void LocalDataManager::ForgetTableVersion(const std::string& tableName) {
  // The list the sync compares with: the local one, else the packed one. A
  // table file kept beside the packed list (the local one never written, or
  // emptied here) must not pass for current either, so the list left is
  // always written locally, even with no row.
  std::optional<ResPacketCheckTableVersion> stored = GetTableVersion();
  if (!stored || !stored->m_DATA_VERSION) return;
  auto& rows = *stored->m_DATA_VERSION;
  const auto kept = std::remove_if(rows.begin(), rows.end(),
                                   [&](const PacketDataTableVersion& row) { return row.table_name == tableName; });
  if (kept == rows.end()) return;
  rows.erase(kept, rows.end());
  engine::Log::Info("table cache: stored version of " + tableName + " forgotten");
  stored->originalJson.clear();
  nlohmann::json j = nlohmann::json::object();
  stored->WriteJson(j);
  SaveFile(false, FILE_NAME_TABLE_VERSION, j.dump());
}

void LocalDataManager::RemoveInterruptedWrites() {
  const std::optional<std::filesystem::path> folder = engine::DataFolder::Resolve(FILE_NAME_TABLE_VERSION);
  if (!folder) return;
  engine::FileIo::RemoveInterruptedWrites(
      folder->parent_path(),
      {FILE_NAME_TABLE_VERSION, FILE_NAME_TABLE_SPEC_COIN, FILE_NAME_TABLE_SPEC_ITEM, FILE_NAME_TABLE_OPTION,
       FILE_NAME_TABLE_EVENT, FILE_NAME_TABLE_EVENT_REWARD, FILE_NAME_TABLE_LEVEL_DATA, FILE_NAME_TABLE_MAP_DATA},
      "table cache");
}

void LocalDataManager::DiscardUnreadableFile(const std::string& fileName) {
  engine::Log::Warning("table cache: " + fileName + " does not read as its table; deleted, the packed copy serves");
  engine::DataFolder::DeleteFile(fileName);
  if (const std::string table = GetTableNameOfFile(fileName); !table.empty()) ForgetTableVersion(table);
}

bool LocalDataManager::ExistLocalTableFile(const std::string& tableName) {
  const std::string file = GetTableFileName(tableName);
  return !file.empty() && engine::DataFolder::Exists(file);
}

std::string LocalDataManager::RemoveFileNameExtension(const std::string& fileName) {
  if (fileName.size() < 5) return "";
  return fileName.substr(0, fileName.size() - 4);
}

std::string LocalDataManager::GetLangCode(const std::string& systemLanguage) {
  if (systemLanguage == "French") return "FR";
  if (systemLanguage == "German") return "GE";
  if (systemLanguage == "Italian") return "IT";
  if (systemLanguage == "Japanese") return "JP";
  if (systemLanguage == "Korean") return "KR";
  if (systemLanguage == "Portuguese") return "PO";
  if (systemLanguage == "Spanish") return "SP";
  if (systemLanguage == "ChineseSimplified") return "CH";
  return "EN";
}

std::string LocalDataManager::GetLangFileName(const std::string& systemLanguage) {
  return "Lang" + GetLangCode(systemLanguage) + ".txt";
}
