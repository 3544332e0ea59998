/*
 * Checks how a JSON settings file is chosen, read and converted, with bad input giving defaults
 * rather than failures. A test writes files into a temporary folder, and values are read back
 * through GameSettingsFile or the named getters of ZorbleGameSettings. The settings are static,
 * read on first use and then kept, so an edited file counts only after SetPath or Reload.
 * Complaints are captured and counted, because repeated reads must not repeat them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/ZorbleGameSettings.h"
#include "support/EngineFixture.h"

namespace {

class GameSettingsFileTest : public EngineTest {
 protected:
  void Use(const std::string& text) {
    dir.Write("settings.json", text);
    GameSettingsFile::SetPath((dir.Path() / "settings.json").string());
  }

  storetest::TempFolder dir;
  // Keeps GAME_SETTINGS cleared for the whole test: a value inherited from the shell would outrank
  // the packed file and upset the precedence checks.
  storetest::ScopedEnv noEnv{"GAME_SETTINGS", nullptr};
};

TEST_F(GameSettingsFileTest, TypedValuesAndDefaults) {
  Use(R"({"GameServerURL": "https://game.test/", "Retries": 3, "Big": 3000000000, "Negative": -2,
          "Ratio": 0.5, "Debug": true, "Empty": "", "Nothing": null})");
  storetest::LogCapture log;
  EXPECT_EQ(GameSettingsFile::GetString("GameServerURL"), "https://game.test/");
  EXPECT_EQ(ZorbleGameSettings::GameServerURL(), "https://game.test/");
  EXPECT_EQ(GameSettingsFile::GetString("Empty", "fallback"), "");
  EXPECT_EQ(GameSettingsFile::GetInt("Retries"), 3);
  EXPECT_EQ(GameSettingsFile::GetInt("Negative"), -2);
  EXPECT_TRUE(GameSettingsFile::GetBool("Debug"));
  // Has looks only for the key, so null counts as present here, while GetString further down
  // treats it as a wrong type.
  EXPECT_TRUE(GameSettingsFile::Has("Nothing"));
  EXPECT_TRUE(log.lines.empty());

  // Missing keys: the default, silently.
  EXPECT_EQ(GameSettingsFile::GetString("Absent", "fallback"), "fallback");
  EXPECT_EQ(GameSettingsFile::GetInt("Absent", 9), 9);
  EXPECT_FALSE(GameSettingsFile::Has("Absent"));
  EXPECT_EQ(ZorbleGameSettings::BundleName(), "");
  EXPECT_TRUE(log.lines.empty());

  // Wrong types: the default, logged once per key.
  EXPECT_EQ(GameSettingsFile::GetInt("GameServerURL", 1), 1);
  EXPECT_EQ(GameSettingsFile::GetInt("GameServerURL", 1), 1);
  EXPECT_EQ(GameSettingsFile::GetInt("Big", 2), 2);  // beyond 32 bits
  EXPECT_EQ(GameSettingsFile::GetInt("Ratio", 4), 4);
  EXPECT_EQ(GameSettingsFile::GetString("Retries", "x"), "x");
  EXPECT_EQ(GameSettingsFile::GetString("Nothing", "y"), "y");
  EXPECT_FALSE(GameSettingsFile::GetBool("Retries", false));  // already reported
  // GameServerURL, Big, Ratio, Retries and Nothing make five. The second GetInt on GameServerURL
  // adds no line, nor does GetBool on Retries, since a key is reported once whatever type is asked
  // for.
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(GameSettingsFileTest, MissingOrMalformedFileGivesDefaultsAndLogsOnce) {
  // The array and the quoted text are valid JSON but not objects. The last case has a trailing
  // comma, and nothing of a half-read file may survive: GetInt gives the default 5, not the 1 in
  // the text.
  for (const char* text : {"", "{", "[1, 2]", "\"text\"", "{\"a\": 1,}"}) {
    SCOPED_TRACE(text);
    Use(text);
    // Created after Use and still sees the complaint, because the first getter reads the file, not
    // SetPath. The path is the same in each pass, so SetPath must also drop what was read before.
    storetest::LogCapture log;
    EXPECT_EQ(GameSettingsFile::GetString("GameServerURL", "d"), "d");
    EXPECT_EQ(GameSettingsFile::GetInt("a", 5), 5);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  GameSettingsFile::SetPath((dir.Path() / "missing.json").string());
  storetest::LogCapture log;
  EXPECT_EQ(ZorbleGameSettings::GameServerURL(), "");
  EXPECT_FALSE(GameSettingsFile::GetBool("Debug", false));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(GameSettingsFileTest, FileFromSetterThenEnvironmentThenPacked) {
  dir.Write("set.json", R"({"Which": "set"})");
  dir.Write("env.json", R"({"Which": "env"})");
  dir.Write("assets/settings.json", R"({"Which": "packed"})");
  engine::Resources::SetRoot((dir.Path() / "assets").string());

  EXPECT_EQ(GameSettingsFile::GetString("Which"), "packed");
  {
    storetest::ScopedEnv env("GAME_SETTINGS", (dir.Path() / "env.json").c_str());
    // A changed environment variable is no signal to read again; Reload drops the kept values so
    // that it is looked at. SetPath below needs no such call.
    GameSettingsFile::Reload();
    EXPECT_EQ(GameSettingsFile::GetString("Which"), "env");
    GameSettingsFile::SetPath((dir.Path() / "set.json").string());
    EXPECT_EQ(GameSettingsFile::GetString("Which"), "set");
    EXPECT_EQ(GameSettingsFile::Path(), dir.Path() / "set.json");
  }
  GameSettingsFile::SetPath("");
  EXPECT_EQ(GameSettingsFile::GetString("Which"), "packed");

  // Read once and kept until told to read again.
  dir.Write("assets/settings.json", R"({"Which": "changed"})");
  EXPECT_EQ(GameSettingsFile::GetString("Which"), "packed");
  GameSettingsFile::Reload();
  EXPECT_EQ(GameSettingsFile::GetString("Which"), "changed");
}

// The development file in the repo: readable, and its keys have the shapes
// their users rely on.
TEST_F(GameSettingsFileTest, ShippedDevelopmentFileIsWellFormed) {
  storetest::ScopedEnv assets("GAME_ASSETS_DIR", nullptr);
  storetest::LogCapture log;
  const std::string server = ZorbleGameSettings::GameServerURL();
  // Has to stop the test on failure, since back() on an empty string is undefined.
  ASSERT_FALSE(server.empty());
  EXPECT_EQ(server.back(), '/');
  EXPECT_FALSE(ZorbleGameSettings::BundleName().empty());
  EXPECT_FALSE(ZorbleGameSettings::QXCrossPromotionAppID().empty());
  EXPECT_FALSE(ZorbleGameSettings::iOSAppID().empty());
  EXPECT_FALSE(ZorbleGameSettings::amazonUrlID().empty());
  EXPECT_EQ(ZorbleGameSettings::OneSignalAppID(), "");

  // True for an empty string as well, hence the size checks beside its uses.
  const auto only = [](const std::string& s, const std::string& allowed) {
    return s.find_first_not_of(allowed) == std::string::npos;
  };
  const std::string digits = "0123456789";
  const std::string alnum = digits + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string cipherKey = GameSettingsFile::GetString("TableCipherKey");
  EXPECT_EQ(cipherKey.size(), 32u);
  EXPECT_TRUE(only(cipherKey, alnum + "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")) << cipherKey;
  const std::string geoKey = GameSettingsFile::GetString("GeoLocationApiKey");
  EXPECT_EQ(geoKey.size(), 15u);
  EXPECT_TRUE(only(geoKey, alnum)) << geoKey;
  const std::string biToken = GameSettingsFile::GetString("BIUserToken");
  EXPECT_EQ(biToken.size(), 32u);
  EXPECT_TRUE(only(biToken, digits + "abcdef")) << biToken;
  EXPECT_EQ(GameSettingsFile::GetString("parseAppID").size(), 40u);
  EXPECT_EQ(GameSettingsFile::GetString("parseAPIKey").size(), 40u);
  // The store check appends the bundle name straight after this text, so nothing may follow the
  // equals sign.
  EXPECT_TRUE(GameSettingsFile::GetString("StoreAppDetailsURL").ends_with("/store/apps/details?id="));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
