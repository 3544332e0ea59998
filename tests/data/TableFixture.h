#pragma once
// A fresh data folder, a settings file with a table key, and a packed folder
// of the test's own (its settings file holds the packing key), with the table
// store's class-wide state reset around each case.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWiring.h"
#include "level/MapData.h"
#include "data/DataEncryption.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "support/EngineFixture.h"

class TableTest : public EngineTest {
 protected:
  static constexpr const char* kKey = "0123456789abcdefghijABCDEFGHIJ!#";
  static constexpr const char* kPackKey = "packed-copies-key-32-characters!";

  void SetUp() override {
    EngineTest::SetUp();
    UseKey(kKey);
    packed.Write("settings.json", std::string("{\"TableCipherKey\": \"") + kPackKey + "\"}");
    UseTestFolders();
  }

  // A new start of the game on the same folders: Engine::Reset forgets
  // every class's state, the folders included.
  void Restart() {
    engine::Engine::Reset();
    UseTestFolders();
  }

  void UseTestFolders() {
    engine::DataFolder::SetPath(data.Path().string());
    GameSettingsFile::SetPath((settings.Path() / "settings.json").string());
    engine::Resources::SetRoot(packed.Path().string());
    engine::Resources::SetGeneratedRoot(packed.Path().string());
    GameWiring::InstallLevelModel();
  }

  void UseKey(const std::string& key) {
    settings.Write("settings.json", "{\"TableCipherKey\": \"" + key + "\"}");
    GameSettingsFile::SetPath((settings.Path() / "settings.json").string());
  }

  // A packed copy "Table/<name>" of `plain`, enciphered with the packing key.
  void Pack(const std::string& name, const std::string& plain) {
    packed.Write("Table/" + name + ".txt", *DataEncryption::EncryptString(plain, kPackKey));
  }
  // A local table file of `plain`, enciphered with the local key.
  void WriteLocal(const std::string& fileName, const std::string& plain) {
    data.Write(fileName, *DataEncryption::EncryptString(plain, kKey));
  }

  storetest::TempFolder data;
  storetest::TempFolder packed;
  storetest::TempFolder settings;
};
