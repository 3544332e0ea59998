#pragma once
// The local table cache: each server table as an enciphered text file in the
// data folder, with an enciphered copy of each packed with the app under
// "Table/" (made by the build from assets/TableSource). Reading takes the
// local file first, else the packed copy; a save replaces the file whole and
// atomically, so a crash leaves the old table or the new one.
//
// The local files use the settings file's key (DataEncryption). The packed
// copies are deciphered with the key of the packed settings file, the one the
// build made them with. Without a usable local key the local files are
// neither read nor written and only the packed copies serve.
#include <cstdint>
#include <optional>
#include <string>

#include "net/ResPacketCheckTableVersion.h"

class LocalDataManager {
 public:
  static constexpr const char* FILE_NAME_TABLE_VERSION = "TableVersion.txt";
  static constexpr const char* FILE_NAME_TABLE_SPEC_COIN = "SpecCoin.txt";
  static constexpr const char* FILE_NAME_TABLE_SPEC_ITEM = "SpecItem.txt";
  static constexpr const char* FILE_NAME_TABLE_OPTION = "Option.txt";
  static constexpr const char* FILE_NAME_TABLE_EVENT = "Event.txt";
  static constexpr const char* FILE_NAME_TABLE_EVENT_REWARD = "EventReward.txt";
  static constexpr const char* FILE_NAME_TABLE_LEVEL_DATA = "LevelData.txt";
  static constexpr const char* FILE_NAME_TABLE_MAP_DATA = "MapData.txt";
  static constexpr const char* kPackedFolder = "Table/";

  // The deciphered text of a table file: the local file, else (unless
  // onlyPersistentPath) the packed copy, else "". A local file that cannot
  // be read, or deciphers to nothing, is deleted; one that reads but does not
  // decipher stays; either way its stored version is forgotten so that the
  // next sync fetches the table.
  static std::optional<std::string> GetFileContents(const std::string& fileName, bool onlyPersistentPath);
  // The deciphered packed copy of a table file, or "".
  static std::string GetPackedContents(const std::string& fileName);
  // The two steps of each, for a reader that looks at the texts as read
  // before it deciphers them. ReadLocalFile gives nothing without a usable
  // key or a file, and deletes a file that cannot be read.
  static std::optional<std::string> ReadLocalFile(const std::string& fileName);
  static std::optional<std::string> DecipherLocalFile(const std::string& fileName, const std::string& text);
  // A packed copy is read from its file again only when the file found is
  // another one or has changed (size, time), and after a reset: the app's
  // set-up and the profile's start both load the tables.
  static std::optional<std::string> ReadPackedFile(const std::string& fileName);
  // Counts the packed copies read from their files; never reset.
  static uint64_t PackedFileReads();
  static std::string DecipherPackedFile(const std::string& fileName, const std::optional<std::string>& text);
  // A local table file that deciphers but does not read as its table:
  // deleted, and its stored version forgotten, so the packed copy serves
  // until the next sync fetches the table again.
  static void DiscardUnreadableFile(const std::string& fileName);
  // Enciphers and writes; nothing for an empty text or name. isResourcesFolder
  // (the editor's packed folder) is not honoured outside the engine's editor:
  // nothing is written. True when the file was written.
  static bool SaveFile(bool isResourcesFolder, const std::string& fileName, const std::string& jsonData);

  // The stored version list, or nothing when there is none.
  static std::optional<ResPacketCheckTableVersion> GetTableVersion();
  // Writes the list (originalJson emptied) when it has at least one row.
  static void SaveTableVersion(const std::optional<ResPacketCheckTableVersion>& answer);

  // Whether the local file of a server table ("coin_price", "item", "option",
  // "event", "event_reward", "game", "game_map") exists; false for other names.
  static bool ExistLocalTableFile(const std::string& tableName);
  // The local file of a server table, or "" for a name that has none.
  static std::string GetTableFileName(const std::string& tableName);
  // The server table of a local file, or "" for a file that belongs to none.
  static std::string GetTableNameOfFile(const std::string& fileName);
  // Drops the table's row from the stored version list (the local one, else
  // the packed one; the rest is written back locally, even when no row is
  // left), so the next sync asks for the table whatever its version.
  static void ForgetTableVersion(const std::string& tableName);
  // Removes the temporary files of table saves that were cut short (a kill
  // between writing and renaming): nothing else ever removes them.
  static void RemoveInterruptedWrites();

  // The name without its last four characters; "" below five characters.
  static std::string RemoveFileNameExtension(const std::string& fileName);
  // The code of a system language: "FR", "GE", "IT", "JP", "KR", "PO",
  // "SP", "CH", else "EN" (the table store's GetLangCode answers with it).
  static std::string GetLangCode(const std::string& systemLanguage);
  // "Lang" + the language code + ".txt".
  static std::string GetLangFileName(const std::string& systemLanguage);

  // The key of the packed settings file, or nothing when it has none usable.
  // Read again only when that file is another one or has changed (size,
  // time), and after a reset.
  static std::optional<std::string> PackedKey();
  // Changes whenever the key is read from the file again (checks the file first).
  static uint64_t PackedKeyStamp();
};
