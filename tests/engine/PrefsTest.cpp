#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/DataFolder.h"
#include "engine/FileIo.h"

using engine::DataFolder;
using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetPath(dir.Path().string());
    Prefs::ResetForTests();
  }
  void TearDown() override {
    Prefs::ResetForTests();
    DataFolder::ResetForTests();
  }
  std::optional<std::string> StoreFile() const { return engine::FileIo::ReadWhole(dir.Path() / "prefs.json"); }

  storetest::TempFolder dir;
};

TEST_F(PrefsTest, TypedValuesSurviveSaveAndReload) {
  Prefs::SetInt("CCC", 1250);
  Prefs::SetInt("Min", std::numeric_limits<int32_t>::min());
  Prefs::SetFloat("Gauge", 0.1f);
  Prefs::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("Inf", -std::numeric_limits<float>::infinity());
  Prefs::SetString("LvS", "[0,3,\"ü\"]");
  Prefs::SetString("Empty", "");
  Prefs::SetInt("Gone", 7);
  Prefs::DeleteKey("Gone");
  ASSERT_TRUE(Prefs::Save());

  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetInt("CCC"), 1250);
  EXPECT_EQ(Prefs::GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Prefs::GetFloat("Gauge"), 0.1f);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("NaN")));
  EXPECT_EQ(Prefs::GetFloat("Inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("LvS"), "[0,3,\"ü\"]");
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
  EXPECT_FALSE(Prefs::HasKey("Gone"));

  // Another type than stored, or a missing key, gives the default.
  EXPECT_EQ(Prefs::GetFloat("CCC", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("CCC", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("LvS", -1), -1);
  EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);

  // A key changes type when set with another one.
  Prefs::SetString("CCC", "text");
  EXPECT_EQ(Prefs::GetInt("CCC", -1), -1);
  EXPECT_EQ(Prefs::GetString("CCC"), "text");

  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_FALSE(Prefs::HasKey("LvS"));
}

TEST_F(PrefsTest, SaveWritesOnlyAfterAChange) {
  Prefs::SetInt("CCC", 5);
  ASSERT_TRUE(Prefs::Save());
  std::filesystem::remove(dir.Path() / "prefs.json");

  Prefs::SetInt("CCC", 5);  // same value: no change
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(StoreFile());

  Prefs::SetInt("CCC", 6);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(StoreFile());
}

TEST_F(PrefsTest, FailedWriteKeepsOldFileAndValues) {
  Prefs::SetInt("CCC", 1);
  ASSERT_TRUE(Prefs::Save());
  const auto before = StoreFile();
  Prefs::SetString("Big", std::string(8192, 'x'));

  {
    // A file size limit makes the write fail part way, like a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = Prefs::Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
  }
  EXPECT_EQ(StoreFile(), before);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(Prefs::GetString("Big").size(), 8192u);

  // The change is still pending, so the next flush writes it.
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetString("Big").size(), 8192u);
}

TEST_F(PrefsTest, UnusableFolderFailsQuietly) {
  dir.Write("blocker", "a file, not a folder");
  DataFolder::SetPath((dir.Path() / "blocker" / "data").string());
  storetest::LogCapture log;

  Prefs::SetInt("CCC", 3);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("CCC"), 3);
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(PrefsTest, BadStoreIsMovedAsideAndStoreStartsEmpty) {
  const std::string bad[] = {"{\"values\": {\"CCC\": ", "[1, 2]", "{\"values\": 5}", std::string("\xff\x00\x01", 3)};
  dir.Write("prefs.json.corrupt-1", "from an earlier run");
  int n = 1;
  for (const std::string& text : bad) {
    SCOPED_TRACE(n);
    dir.Write("prefs.json", text);
    Prefs::ResetForTests();
    storetest::LogCapture log;

    EXPECT_FALSE(Prefs::HasKey("CCC"));
    ++n;
    EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / ("prefs.json.corrupt-" + std::to_string(n))), text);
    EXPECT_FALSE(StoreFile());
    EXPECT_FALSE(log.lines.empty());
  }
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.corrupt-1"), "from an earlier run");

  Prefs::SetInt("CCC", 4);
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetInt("CCC"), 4);
}

TEST_F(PrefsTest, UnreadableStoreIsMovedAside) {
  std::filesystem::create_directory(dir.Path() / "prefs.json");
  Prefs::Load();
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "prefs.json.corrupt-1"));
  Prefs::SetInt("CCC", 1);
  EXPECT_TRUE(Prefs::Save());
}

TEST_F(PrefsTest, MalformedEntriesAreDroppedOthersKept) {
  dir.Write("prefs.json", R"({"version": 1, "values": {
      "Good": {"type": "int", "value": 12},
      "TooBig": {"type": "int", "value": 3000000000},
      "NotFloat": {"type": "float", "value": "abc"},
      "Odd": {"type": "bool", "value": true},
      "Bare": 5}})");
  EXPECT_EQ(Prefs::GetInt("Good"), 12);
  for (const char* key : {"TooBig", "NotFloat", "Odd", "Bare"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.json.corrupt-1"));
}

}  // namespace
