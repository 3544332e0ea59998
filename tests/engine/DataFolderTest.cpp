/*
 * Checks where the data folder is taken from, that files come back as written, and that paths
 * leading out of the folder are refused. Each test works inside a temporary folder of its own. The
 * chosen path is static state: the fixture sets it before each test, and the test of its sources
 * resets it before each choice.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/FileIo.h"
#include "support/EngineFixture.h"

using engine::DataFolder;

namespace {

class DataFolderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The data folder is a level below the temporary one, which leaves a place outside it that the
    // tests can still inspect.
    DataFolder::SetPath((dir.Path() / "data").string());
  }
  storetest::TempFolder dir;
};

TEST_F(DataFolderTest, FolderComesFromSettingThenEnvironment) {
  const std::string root = dir.Path().string();
  struct Case {
    const char* setting;
    const char* gameDataDir;
    const char* xdg;
    std::string expected;
  };
  // Sources that should lose are filled in too: the first row offers all three and the setting
  // wins, the second drops it and the game's own variable wins.
  const Case cases[] = {
      {"set", "game", "/xdg", root + "/set"},
      {nullptr, "game", "/xdg", root + "/game"},
      {nullptr, nullptr, "xdg", root + "/home/.local/share/sugarfall"},  // relative XDG is ignored
      {nullptr, "", "", root + "/home/.local/share/sugarfall"},
  };
  // Set for the whole test, so the fallback rows end up in the temporary folder and not in the
  // user's home.
  storetest::ScopedEnv home("HOME", (root + "/home").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Drops the path chosen by the fixture or the previous row, which would otherwise win again.
    DataFolder::ResetForTests();
    if (c.setting) DataFolder::SetPath(root + "/" + c.setting);
    // An empty value is passed on as empty; joined to the root it would name a real folder and no
    // longer test the fallback.
    const std::string game = c.gameDataDir && c.gameDataDir[0] ? root + "/" + c.gameDataDir : std::string();
    storetest::ScopedEnv env("GAME_DATA_DIR", c.gameDataDir ? game.c_str() : nullptr);
    storetest::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Path(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }

  DataFolder::ResetForTests();
  storetest::ScopedEnv env("GAME_DATA_DIR", nullptr);
  storetest::ScopedEnv xdg("XDG_DATA_HOME", (root + "/xdg").c_str());
  // The shared data location gets the game's subfolder added, while the setting and the game's own
  // variable are used as they are.
  EXPECT_EQ(DataFolder::Path(), root + "/xdg/sugarfall");
}

TEST_F(DataFolderTest, FilesRoundTripAndWritesLeaveNoTemporaries) {
  // The length is given because the text holds a zero byte; without it the string would end at
  // "bin".
  const std::string bytes("bin\0ary", 7);
  ASSERT_TRUE(DataFolder::WriteFileAtomic("SpecCoin.txt", "old"));
  ASSERT_TRUE(DataFolder::WriteFileAtomic("SpecCoin.txt", bytes));
  // Neither "sub" nor "sub/dir" exists yet, so the write has to create them.
  ASSERT_TRUE(DataFolder::WriteFileAtomic("sub/dir/Manifest.dat", "m"));
  EXPECT_EQ(DataFolder::ReadFile("SpecCoin.txt"), bytes);
  EXPECT_EQ(DataFolder::ReadFile("sub/dir/Manifest.dat"), "m");
  EXPECT_TRUE(DataFolder::Exists("SpecCoin.txt"));

  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path() / "data")) {
    names.push_back(e.path().lexically_relative(dir.Path() / "data").string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared with
  // the full list.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SpecCoin.txt", "sub", "sub/dir", "sub/dir/Manifest.dat"}));

  EXPECT_TRUE(DataFolder::DeleteFile("SpecCoin.txt"));
  EXPECT_TRUE(DataFolder::DeleteFile("SpecCoin.txt"));  // already gone
  EXPECT_FALSE(DataFolder::Exists("SpecCoin.txt"));
  EXPECT_FALSE(DataFolder::ReadFile("SpecCoin.txt"));
}

TEST_F(DataFolderTest, PathsLeavingTheFolderAreRefused) {
  // Lies right beside the data folder, so "../outside" names a file that exists and a read that
  // went through would return its text.
  dir.Write("outside", "secret");
  // The third path goes down one level and up two, so it leaves the folder despite its harmless
  // start; the last two name no file at all.
  for (const char* path : {"../outside", "/etc/passwd", "sub/../../outside", "", "sub/"}) {
    SCOPED_TRACE(path);
    storetest::LogCapture log;
    EXPECT_FALSE(DataFolder::WriteFileAtomic(path, "x"));
    EXPECT_FALSE(DataFolder::ReadFile(path));
    EXPECT_FALSE(DataFolder::Exists(path));
    EXPECT_FALSE(DataFolder::DeleteFile(path));
    // One logged line for each of the four refused calls.
    EXPECT_EQ(log.lines.size(), 4u);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"outside"});
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "outside"), "secret");
}

}  // namespace
