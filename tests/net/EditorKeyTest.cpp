/*
 * Sends commands through the network layer to a loopback server and reads from the received
 * headers which ones carried the key file's text. The fixture points the data folder at a
 * temporary one, so a case writes or deletes the file there before it sends. A separate test
 * checks the key comparison alone, without server or folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "NetTestBase.h"
#include "engine/DataFolder.h"
#include "engine/StoreTestSupport.h"
#include "net/EditorKey.h"
#include "net/NetRequestLoadGameData.h"
#include "net/NetRequestResume.h"
#include "net/ResPacketLoadGameData.h"

namespace {

class EditorKeyTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
  }
  void TearDown() override {
    NetTest::TearDown();
    // The path is class-wide, so a later test would otherwise look in this case's temporary
    // folder.
    engine::DataFolder::ResetForTests();
  }
  storetest::TempFolder data;
};

}  // namespace

// The key the development server wrote beside its database goes with the
// editor's commands, and only with them.
TEST_F(EditorKeyTest, EditorCommandsCarryTheKeyFileGameCommandsDoNot) {
  // The blanks and the newline must be trimmed before the text goes into the header.
  data.Write("devserver/editor.key", "  0123abcd \n");
  server.Script("/load_game", {200, R"({"game":[]})"});
  server.Script("/resume", {200, "{}"});
  Answer<ResPacketLoadGameData> loaded;
  NetRequestLoadGameData::Request(loaded.Handler());
  NetRequestResume::Request();
  SettleAfter(2);
  ASSERT_EQ(server.RequestsTo("/load_game").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/load_game")[0].Header("x-editor-key"), "0123abcd");
  ASSERT_EQ(server.RequestsTo("/resume").size(), 1u);
  EXPECT_FALSE(server.RequestsTo("/resume")[0].Header("x-editor-key").has_value());

  // No key file: the command goes without one, and the server refuses it.
  ASSERT_TRUE(engine::DataFolder::DeleteFile("devserver/editor.key"));
  NetRequestLoadGameData::Request(loaded.Handler());
  // The count includes the two earlier requests.
  SettleAfter(3);
  EXPECT_FALSE(server.RequestsTo("/load_game").back().Header("x-editor-key").has_value());
}

TEST(EditorKeyMatchTest, OnlyTheWholeKeyMatches) {
  struct Case {
    const char* given;
    const char* key;
    bool matches;
  };
  // One wrong character, one too few and one too many: comparing only a prefix would let a row
  // through.
  const std::vector<Case> cases = {
      {"a1b2c3", "a1b2c3", true},  {"a1b2c4", "a1b2c3", false}, {"a1b2c", "a1b2c3", false},
      {"a1b2c3d", "a1b2c3", false}, {"", "a1b2c3", false},      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorKey::Matches(c.given, c.key), c.matches) << c.given << " / " << c.key;
}
