#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/DataEncryption.h"
#include "data/LocalDataManager.h"
#include "engine/Resources.h"
#include "platform/Aes256Ecb.h"
#include "data/TableFixture.h"

namespace {

using LDM = LocalDataManager;

TEST_F(TableTest, EmptyTextIsOnePaddedBlockAndComesBack) {
  std::optional<std::string> cipher = DataEncryption::EncryptString("");
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 24u);
  EXPECT_EQ(DataEncryption::DecryptString(*cipher), std::optional<std::string>(""));
  EXPECT_EQ(DataEncryption::DecryptString(""), std::optional<std::string>(""));
}

TEST_F(TableTest, LongUtf8TextRoundTripsAndBadCipherTextsGiveNothing) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "Zuckerwürfel 사탕 🍬 level " + std::to_string(i) + "\n";
  std::optional<std::string> cipher = DataEncryption::EncryptString(text);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(DataEncryption::DecryptString(*cipher), text);
  // Another key, a length that is no multiple of 4, bad Base64, a whole block short.
  EXPECT_FALSE(DataEncryption::DecryptString(*cipher, kPackKey));
  EXPECT_FALSE(DataEncryption::DecryptString(cipher->substr(1)));
  EXPECT_FALSE(DataEncryption::DecryptString("ab*d"));
  EXPECT_FALSE(DataEncryption::DecryptString(cipher->substr(0, cipher->size() - 24)));
}

TEST_F(TableTest, CipherIsStandardAesEcbWithPkcs7) {
  // FIPS-197 C.3: AES-256 of 00112233..ff under the key 00..1f; a full block of
  // padding (PKCS#7) follows it.
  std::string key, plain;
  for (int i = 0; i < 32; ++i) key += static_cast<char>(i);
  for (int i = 0; i < 16; ++i) plain += static_cast<char>(i * 0x11);
  std::optional<std::string> cipher = platform::Aes256Ecb::Encrypt(key, plain);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(platform::Base64::Encode(cipher->substr(0, 16)), "jqK3ylFnRb/q/EmQS0lgiQ==");
  EXPECT_EQ(platform::Base64::Decode("Zm9vYg=="), std::optional<std::string>("foob"));
  EXPECT_FALSE(platform::Base64::Decode("Zm=vYg=="));
}

TEST_F(TableTest, WrongLengthKeyIsRefusedAndOnlyPackedCopiesServe) {
  Pack("SpecCoin", "[packed]");
  WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN, "[local]");
  UseKey("short-key");
  storetest::LogCapture log;
  EXPECT_FALSE(DataEncryption::HasKey());
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, false), "[packed]");
  EXPECT_FALSE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_OPTION, "[x]"));
  EXPECT_FALSE(engine::DataFolder::Exists(LDM::FILE_NAME_TABLE_OPTION));
}

// The packed settings file is read for its key once, and again when it is
// another file, when it changed, or after a reset.
TEST_F(TableTest, PackedKeyIsReadAgainWhenItsFileChanges) {
  const std::string other = "other-packing-key-32-characters!";
  const auto rewrite = [&](storetest::TempFolder& folder, const std::string& key) {
    const std::filesystem::path file = folder.Path() / "settings.json";
    const auto before = std::filesystem::exists(file) ? std::filesystem::last_write_time(file)
                                                      : std::filesystem::file_time_type{};
    folder.Write("settings.json", "{\"TableCipherKey\": \"" + key + "\"}");
    // The same size, and a time the file system could have left as it was: moved on by hand.
    std::filesystem::last_write_time(file, std::max(before + std::chrono::seconds(1),
                                                    std::filesystem::last_write_time(file)));
  };
  EXPECT_EQ(LDM::PackedKey(), std::string(kPackKey));
  const uint64_t stamp = LDM::PackedKeyStamp();
  EXPECT_EQ(LDM::PackedKeyStamp(), stamp);  // nothing changed: not read again

  rewrite(packed, other);
  EXPECT_EQ(LDM::PackedKey(), other);
  EXPECT_NE(LDM::PackedKeyStamp(), stamp);

  storetest::TempFolder elsewhere;
  elsewhere.Write("settings.json", std::string("{\"TableCipherKey\": \"") + kPackKey + "\"}");
  engine::Resources::SetRoot(elsewhere.Path().string());
  EXPECT_EQ(LDM::PackedKey(), std::string(kPackKey));

  engine::Resources::SetRoot(packed.Path().string());
  EXPECT_EQ(LDM::PackedKey(), other);
  packed.Write("settings.json", std::string("{\"TableCipherKey\": \"") + kPackKey + "\"}");
  Restart();  // a reset reads it again whatever its size and time say
  EXPECT_EQ(LDM::PackedKey(), std::string(kPackKey));
}

// A packed table copy is read from its file once while the file stands as
// it was: the app's set-up and the profile's start both load the tables.
// One written just now, changed since, or asked for after a reset is read
// again.
TEST_F(TableTest, APackedCopyIsReadOnceWhileItsFileStandsAsItWas) {
  const std::filesystem::path file = packed.Path() / "Table" / "SpecCoin.txt";
  const auto age = [&file] {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
  };
  // How many times the file is read for two asks.
  const auto readsForTwoAsks = [](const std::string& expected) {
    const uint64_t before = LDM::PackedFileReads();
    EXPECT_EQ(LDM::GetPackedContents(LDM::FILE_NAME_TABLE_SPEC_COIN), expected);
    EXPECT_EQ(LDM::GetPackedContents(LDM::FILE_NAME_TABLE_SPEC_COIN), expected);
    return LDM::PackedFileReads() - before;
  };
  Pack("SpecCoin", "[packed]");
  EXPECT_EQ(readsForTwoAsks("[packed]"), 2u);  // written just now
  age();
  EXPECT_EQ(readsForTwoAsks("[packed]"), 1u);
  Pack("SpecCoin", "[PACKED]");  // the same size
  age();
  EXPECT_EQ(readsForTwoAsks("[PACKED]"), 1u);
  Restart();
  EXPECT_EQ(readsForTwoAsks("[PACKED]"), 1u);
}

TEST_F(TableTest, LocalFileFirstThenPackedCopy) {
  Pack("SpecCoin", "[packed]");
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, false), "[packed]");
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, true), "");
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_OPTION, false), "");  // no packed copy either
  ASSERT_TRUE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_SPEC_COIN, "[local]"));
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, false), "[local]");
  // Saved atomically: no temporary file is left beside it.
  EXPECT_EQ(data.Names(), std::vector<std::string>{"SpecCoin.txt"});
}

TEST_F(TableTest, UndecipherableLocalFileFallsBackAndStays) {
  Pack("SpecCoin", "[packed]");
  for (const std::string& bad : {std::string("not base64 at all!"), std::string("QUJD"), std::string("abc")}) {
    data.Write(LDM::FILE_NAME_TABLE_SPEC_COIN, bad);
    EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, false), "[packed]") << bad;
    EXPECT_TRUE(engine::DataFolder::Exists(LDM::FILE_NAME_TABLE_SPEC_COIN)) << bad;
  }
}

TEST_F(TableTest, UnreadableLocalFolderEntryIsDeleted) {
  // A folder where the table file should be cannot be read as a file.
  Pack("SpecCoin", "[packed]");
  std::filesystem::create_directory(data.Path() / LDM::FILE_NAME_TABLE_SPEC_COIN);
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_SPEC_COIN, false), "[packed]");
  EXPECT_FALSE(std::filesystem::exists(data.Path() / LDM::FILE_NAME_TABLE_SPEC_COIN));
}

TEST_F(TableTest, SaveFileWithEmptyTextWritesNothing) {
  ASSERT_TRUE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_OPTION, "[old]"));
  EXPECT_FALSE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_OPTION, ""));
  EXPECT_FALSE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_LEVEL_DATA, ""));
  EXPECT_FALSE(LDM::SaveFile(false, "", "[x]"));
  EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_OPTION, true), "[old]");
  EXPECT_FALSE(engine::DataFolder::Exists(LDM::FILE_NAME_TABLE_LEVEL_DATA));
}

TEST_F(TableTest, ExistLocalTableFileAndNames) {
  ASSERT_TRUE(LDM::SaveFile(false, LDM::FILE_NAME_TABLE_LEVEL_DATA, "[]"));
  EXPECT_TRUE(LDM::ExistLocalTableFile("game"));
  for (const char* name : {"event", "event_reward", "item", "coin_price", "option", "game_map", "Game", "levels"})
    EXPECT_FALSE(LDM::ExistLocalTableFile(name)) << name;
  EXPECT_EQ(LDM::RemoveFileNameExtension("a.txt"), "a");
  EXPECT_EQ(LDM::RemoveFileNameExtension(".txt"), "");
  EXPECT_EQ(LDM::GetLangFileName("French"), "LangFR.txt");
}

TEST_F(TableTest, TableVersionIsSavedOnlyWithRows) {
  ResPacketCheckTableVersion answer;
  answer.originalJson = "{\"m_DATA_VERSION\": []}";
  answer.m_DATA_VERSION.emplace();
  LDM::SaveTableVersion(answer);
  EXPECT_FALSE(engine::DataFolder::Exists(LDM::FILE_NAME_TABLE_VERSION));
  answer.m_DATA_VERSION->push_back(PacketDataTableVersion{0, "game", 7});
  LDM::SaveTableVersion(answer);
  std::optional<ResPacketCheckTableVersion> stored = LDM::GetTableVersion();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->originalJson, "");
  EXPECT_EQ(stored->m_DATA_VERSION, answer.m_DATA_VERSION);
}

}  // namespace
