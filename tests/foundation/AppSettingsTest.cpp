/*
 * Checks how the app's version record and the build's number, hash and revision texts are read and
 * turned into values. Most tests write small texts into a temporary folder, which Resources is
 * pointed at, then call the loaders and look at their static results. The two loaders differ in
 * what they keep: GlobalSetting reads its record again on every load, while BuildNumber holds its
 * first answer until ResetForTests. The last test leaves the temporary folder and reads what the
 * build really produced.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/BuildNumber.h"
#include "foundation/ConfigJson.h"
#include "foundation/GlobalSetting.h"
#include "support/EngineFixture.h"

using engine::Resources;

namespace {

// Packed and generated texts come from a fresh folder each.
class AppSettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot((dir.Path() / "assets").string());
    Resources::SetGeneratedRoot((dir.Path() / "generated").string());
  }
  // The "generated/" prefix must match the generated root chosen in SetUp, or the loaders would
  // not find the text. Writing a name again replaces its text.
  void Generated(const std::string& name, const std::string& text) { dir.Write("generated/" + name, text); }

  storetest::TempFolder dir;
};

// These values also tell a refused record from a loaded "1.0.0", which would give content version
// "1.0" and code 100000.
void ExpectDefaults(const ConfigJson& c) {
  EXPECT_EQ(c.AppVersion, "1.0.0");
  EXPECT_EQ(c.AppContentVersion, "1.0.0");
  EXPECT_EQ(c.AppVersionNumber, 100000);
  EXPECT_EQ(c.AppVersionCode, 0);
}

TEST_F(AppSettingsTest, VersionNumbersFollowAppVersion) {
  struct Case {
    const char* version;
    const char* content;
    int number;
    int code;
  };
  // The number is major * 100000 + minor * 100 + patch, and the code is the major part alone:
  // 1.2.3 gives 100203 and 100000. Major 21474 is the largest that fits a 32-bit int, at
  // 2147400000.
  for (const Case& c : {Case{"2.0.15", "2.0", 200015, 200000}, Case{"1.2.3", "1.2", 100203, 100000},
                        Case{"0.1.0", "0.1", 100, 0}, Case{"21474.0.0", "21474.0", 2147400000, 2147400000}}) {
    SCOPED_TRACE(c.version);
    GlobalSetting::ResetForTests();
    // The 7 must not survive: the code is worked out from AppVersion whatever the record says.
    Generated("config.json.android", std::string("{\"AppVersion\": \"") + c.version + "\", \"AppVersionCode\": 7}");
    GlobalSetting::LoadConfigData();
    const ConfigJson& got = GlobalSetting::ConfigData;
    EXPECT_EQ(got.AppVersion, c.version);
    EXPECT_EQ(got.AppContentVersion, c.content);
    EXPECT_EQ(got.AppVersionNumber, c.number);
    EXPECT_EQ(got.AppVersionCode, c.code);
  }
  // A record without AppVersion has the default version, and its numbers are
  // made from it like any other (unlike the untouched default record).
  Generated("config.json.android", "{}");
  // No reset comes before this load, so it also shows that a field absent from the record returns
  // to its default instead of keeping 21474.0.0.
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "1.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 100000);
}

TEST_F(AppSettingsTest, MissingOrMalformedRecordKeepsTheDefaultsAndLogs) {
  {
    storetest::LogCapture log;
    GlobalSetting::LoadConfigData();  // no text at all
    ExpectDefaults(GlobalSetting::ConfigData);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  // A record is taken whole or not at all: a good AppVersion beside an AppVersionNumber of the
  // wrong type still leaves every default. 21475.0.0 is refused because 2147500000 is above the
  // int limit of 2147483647.
  for (const char* text :
       {R"({"AppVersion": "1.2"})", R"({"AppVersion": "1.2.3.4"})", R"({"AppVersion": "1..3"})",
        R"({"AppVersion": "a.b.c"})", R"({"AppVersion": "1.2.3-beta"})", R"({"AppVersion": " 1.2.3"})",
        R"({"AppVersion": "-1.2.3"})", R"({"AppVersion": ""})", R"({"AppVersion": "21475.0.0"})",
        R"({"AppVersion": 123})", R"({"AppVersion": "1.2.3", "AppVersionNumber": "x"})", "not json", "[]", ""}) {
    SCOPED_TRACE(text);
    Generated("config.json.android", text);
    storetest::LogCapture log;
    GlobalSetting::LoadConfigData();
    ExpectDefaults(GlobalSetting::ConfigData);
    EXPECT_FALSE(log.lines.empty());
  }
  // A good record read earlier stays when a later one is bad.
  Generated("config.json.android", R"({"AppVersion": "3.4.5"})");
  GlobalSetting::LoadConfigData();
  Generated("config.json.android", R"({"AppVersion": "3.4"})");
  GlobalSetting::LoadConfigData();
  // 3.4.5 gives 300000 + 400 + 5.
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 300405);
}

TEST_F(AppSettingsTest, FixedIdentityOfTheBuild) {
  EXPECT_EQ(GlobalSetting::FPS, 50);
  EXPECT_EQ(GlobalSetting::LOW_FPS, 30);
  EXPECT_EQ(GlobalSetting::storeMarket, StoreMarket::GooglePlay);
  // Pins the enum's value, so a market inserted ahead of Canvas that shifts it fails here.
  EXPECT_EQ(static_cast<int>(StoreMarket::Canvas), 5);
  EXPECT_FALSE(GlobalSetting::GetSystemLanguage().empty());
}

TEST_F(AppSettingsTest, BuildTextsAreCleanedAndKept) {
  Generated("buildversion", "512\r\n");
  Generated("gitlasthash", "\n0a1b2c3d4e5f\r\n");
  // Number and date come from the same text; the date is cut after the seconds, dropping the
  // offset and zone.
  Generated("revision", "Last Changed Rev: 33\r\nLast Changed Date: 2024-05-01 12:34:56 +0000 (UTC)\n");
  EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "512");
  EXPECT_EQ(BuildNumber::GetGitLashHash(), "0a1b2c3d4e5f");
  EXPECT_EQ(BuildNumber::GetSVNRevision(), "33");
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "2024-05-01 12:34:56");

  // Read once per run: a changed text is not seen.
  Generated("buildversion", "513\n");
  EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "512");
  EXPECT_EQ(BuildNumber::jenkinsBuildVersion, "512");
}

TEST_F(AppSettingsTest, MissingBuildTextsAreEmptyAndAnUnreadableDateIsNow) {
  EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "");
  EXPECT_EQ(BuildNumber::GetGitLashHash(), "");
  EXPECT_EQ(BuildNumber::GetSVNRevision(), "");
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "");

  // The offset is 3600 seconds, so 05:06:07 UTC is 06:06:07 on the local clock expected below.
  engine::Clock::SetFixed(engine::DateTime(2025, 3, 4, 5, 6, 7), 3600);
  // No date line, a day that does not exist (30 February) and a word all fall back to the present
  // time, whereas a wholly missing text gave an empty date above.
  for (const char* revision :
       {"Last Changed Rev: 7\n", "Last Changed Rev: 7\nLast Changed Date: 2024-02-30 00:00:00 +0000\n",
        "Last Changed Rev: 7\nLast Changed Date: yesterday +0000\n"}) {
    SCOPED_TRACE(revision);
    // Without this the kept answers of the previous pass would be returned and the new text never
    // read.
    BuildNumber::ResetForTests();
    Generated("revision", revision);
    EXPECT_EQ(BuildNumber::GetSVNRevision(), "7");
    EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "2025-03-04 06:06:07");  // local clock
  }
}

// The texts the build itself wrote, read through the default folders.
TEST_F(AppSettingsTest, TheBuildWritesItsVersionAndRevisionTexts) {
  Resources::SetRoot("");
  Resources::SetGeneratedRoot("");
  storetest::ScopedEnv assets("GAME_ASSETS_DIR", nullptr);
  storetest::ScopedEnv generated("GAME_GENERATED_ASSETS_DIR", nullptr);

  // VERSION lies beside the assets folder; the generated record must carry the same version as its
  // first line.
  std::ifstream versionFile(Resources::Root().parent_path() / "VERSION");
  std::string version;
  std::getline(versionFile, version);
  ASSERT_FALSE(version.empty());
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, version);

  const std::string build = BuildNumber::GetJenkinsBuildVersion();
  ASSERT_FALSE(build.empty());
  for (char ch : build) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << build;
  const std::string hash = BuildNumber::GetGitLashHash();
  EXPECT_TRUE(hash == "nogit" || hash.find_first_not_of("0123456789abcdef") == std::string::npos) << hash;
  EXPECT_FALSE(BuildNumber::GetSVNRevision().empty());
  // The length of a full date and time such as "2024-05-01 12:34:56": 10 + 1 + 8.
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate().size(), 19u);
}

}  // namespace
