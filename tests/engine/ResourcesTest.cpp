/*
 * Checks how Resources turns a path into a file: which extensions are tried, which of two folders
 * wins and which paths are refused. The fixture points the packed root at a fresh temp folder and
 * fills it with tiny files whose contents tell which one was picked, so comparing the returned
 * text shows the search order. Both roots are static state of Resources, so a test that needs
 * another root sets it before it asks.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "support/EngineFixture.h"

using engine::Resources;

namespace {

class ResourcesTest : public EngineTest {
 protected:
  // "Both" exists bare and as .txt, "Multi" as .bytes and .json, so each pair has one winner.
  // outside.txt lies next to the root, so a path that climbed out would find a real file.
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot((dir.Path() / "assets").string());
    dir.Write("assets/Table/LocalizingTextData.txt", "\xEF\xBB\xBFkey\ten");
    dir.Write("assets/Table/Both", "exact");
    dir.Write("assets/Table/Both.txt", "txt");
    dir.Write("assets/Table/Multi.bytes", "bytes");
    dir.Write("assets/Table/Multi.json", "json");
    // The length is passed because the data begins with a zero byte: built from the literal alone,
    // the string would be empty.
    dir.Write("assets/Table/Bin.bytes", std::string("\0\1\2", 3));
    dir.Write("assets/UI/CollectIcon.png", "png");
    std::filesystem::create_directories(dir.Path() / "assets/UI/CollectIcon");
    dir.Write("outside.txt", "secret");
  }
  storetest::TempFolder dir;
};

TEST_F(ResourcesTest, PathWithoutExtensionFindsFileInFixedOrder) {
  EXPECT_EQ(Resources::LoadText("Table/LocalizingTextData"), "key\ten");  // byte-order mark dropped
  EXPECT_EQ(Resources::LoadText("Table/LocalizingTextData.txt"), "key\ten");
  EXPECT_EQ(Resources::LoadText("Table/Both"), "exact");
  EXPECT_EQ(Resources::LoadText("Table/Multi"), "json");
  EXPECT_EQ(Resources::LoadText("UI/CollectIcon"), "png");  // a folder is not a resource
  EXPECT_EQ(Resources::LoadBytes("Table/Bin"), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_TRUE(Resources::Exists("Table/Bin"));

  EXPECT_FALSE(Resources::Exists("Table/Missing"));
  EXPECT_FALSE(Resources::LoadText("Table/Missing"));
  EXPECT_FALSE(Resources::LoadBytes("Table"));
}

TEST_F(ResourcesTest, PathsLeavingThePackedFolderAreRefused) {
  for (const char* path : {"../outside", "../outside.txt", "/etc/passwd", "Table/../../outside", ""}) {
    SCOPED_TRACE(path);
    storetest::LogCapture log;
    EXPECT_FALSE(Resources::LoadText(path));
    EXPECT_FALSE(Resources::LoadBytes(path));
    EXPECT_FALSE(Resources::Exists(path));
    // One line for each of the three calls: a refusal is logged every time, not once per path.
    EXPECT_EQ(log.lines.size(), 3u);
  }
}

TEST_F(ResourcesTest, RootFromSettingThenEnvironmentThenBuild) {
  EXPECT_EQ(Resources::Root(), dir.Path() / "assets");
  // An empty root clears the setting, which lets the environment variable and then the build's
  // default take effect.
  Resources::SetRoot("");
  {
    storetest::ScopedEnv env("GAME_ASSETS_DIR", "/packed");
    EXPECT_EQ(Resources::Root(), "/packed");
  }
  storetest::ScopedEnv env("GAME_ASSETS_DIR", nullptr);
  EXPECT_EQ(Resources::Root().filename(), "assets");
  EXPECT_TRUE(Resources::Root().is_absolute());
}

TEST_F(ResourcesTest, GeneratedFolderIsSearchedAfterThePackedOne) {
  Resources::SetGeneratedRoot((dir.Path() / "generated").string());
  dir.Write("generated/buildversion", "512\n");
  dir.Write("generated/Table/Both.txt", "generated");
  dir.Write("generated/Table/Extra.json", "extra");

  EXPECT_EQ(Resources::LoadText("buildversion"), "512\n");
  EXPECT_EQ(Resources::LoadText("Table/Extra"), "extra");
  EXPECT_EQ(Resources::LoadText("Table/Both"), "exact");  // the packed folder wins, extensions and all
  EXPECT_FALSE(Resources::Exists("Table/Missing"));
  {
    storetest::LogCapture log;
    EXPECT_FALSE(Resources::Exists("../outside"));  // refused before either folder is looked at
    EXPECT_EQ(log.lines.size(), 1u);
  }

  Resources::SetGeneratedRoot("");
  {
    storetest::ScopedEnv env("GAME_GENERATED_ASSETS_DIR", "/made");
    EXPECT_EQ(Resources::GeneratedRoot(), "/made");
  }
  storetest::ScopedEnv env("GAME_GENERATED_ASSETS_DIR", nullptr);
  EXPECT_TRUE(Resources::GeneratedRoot().is_absolute());  // the build tree's own
}

}  // namespace

TEST_F(ResourcesTest, FindNamesTheFileUnderTheRootAsGivenWithOrWithoutItsLastSlash) {
  const std::filesystem::path assets = dir.Path() / "assets";
  struct Case {
    const char* asked;
    const char* found;  // under assets/, or nullptr
  };
  // "Nope/Both" asks for a known file name in a folder that does not exist, and "Table" is a
  // folder, so neither may be found.
  const Case cases[] = {
      {"Table/Both", "Table/Both"},   {"Table/Multi", "Table/Multi.json"}, {"UI/CollectIcon", "UI/CollectIcon.png"},
      {"Table/Nope/Both", nullptr},   {"Nope/Both", nullptr},
      {"Table", nullptr},
  };
  for (const std::string& root : {assets.string(), assets.string() + "/"}) {
    Resources::SetRoot(root);
    for (const Case& c : cases) {
      SCOPED_TRACE(root + " " + c.asked);
      const auto found = Resources::Find(c.asked);
      if (c.found == nullptr) {
        EXPECT_FALSE(found);
      } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, std::filesystem::path(root) / c.found);
        // Path comparison goes element by element and would accept "assets//Table/Both"; the
        // string comparison also catches a doubled slash when the root already ends in one.
        EXPECT_EQ(found->string(), (std::filesystem::path(root) / c.found).string());
      }
    }
  }
}
