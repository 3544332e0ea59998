// The development server in-process on a free loopback port, spoken to as
// the editor and the game speak to it: form posts, answers in the body.
#include <httplib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "data/TableSource.h"
#include "engine/FileIo.h"
#include "engine/StoreTestSupport.h"
#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"
#include "net/EditorKey.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// What a test sees of one answer. With no response at all, status stays 0 and body is null. Result
// and Message need an object body: value() throws a type_error on a null or discarded one, which
// fails the test. An object without "result" yields "?", which matches neither "success" nor
// "fail".
struct Reply {
  int status = 0;
  json body;
  std::string Result() const { return body.value("result", "?"); }
  std::string Message() const { return body.value("message", ""); }
};

// The fields of a save of shipped level 1 as the editor sends them.
httplib::Params LevelOneFields(const std::string& type) {
  // Complete and valid as it stands, so a test that alters one field knows which one caused the
  // outcome. Type "UP" updates an existing level and "IN" inserts a new one; values are text, as
  // in any form post.
  return {{"ab_test", "a"},          {"gid", "1"},          {"game_mode", "0"},
          {"move_count", "23"},      {"map_count", "1"},    {"res_level", "0"},
          {"res_star", "0"},         {"star_point_1", "209000"}, {"star_point_2", "284000"},
          {"star_point_3", "321000"}, {"collect_data", "N1:50"}, {"map_mode", ""},
          {"type", type}};
}

// Params is a multimap, so the old entry has to be erased first: emplace alone would send
// move_count twice, once as 23 and once as the new value. Works on its own copy.
httplib::Params With(httplib::Params fields, const std::string& name, const std::string& value) {
  fields.erase(name);
  fields.emplace(name, value);
  return fields;
}

// Leaves the name out of the post altogether, which is a different case from sending it with an
// empty value.
httplib::Params Without(httplib::Params fields, const std::string& name) {
  fields.erase(name);
  return fields;
}

// A sub-board of level 1 as the editor saves it.
httplib::Params BoardFields(const std::string& gid, const std::string& mid, const std::string& board) {
  // A mid of "0" asks for a new sub-board, whose number comes back in the answer; any other mid
  // names the sub-board to update.
  return {{"ab_test", "a"}, {"gid", gid},   {"mid", mid},         {"road", ""},
          {"drop_block_prob", "25,25,25,25,0,0"}, {"moving", ""}, {"rotation", ""},
          {"board_data", board}, {"drop", ""}, {"map_param", ""}};
}

// Nine rows of nine codes, so 81 cells, the count a board must have to be accepted.
std::string PlainBoard() {
  return TableSource::BoardText(std::vector<std::string>(9, "R R R R R R R R R"));
}

// A file that gives no contents reads as empty text, so callers compare text without handling an
// error of their own.
std::string ReadAll(const std::filesystem::path& path) { return engine::FileIo::ReadWhole(path).value_or(""); }

// Each case gets a server of its own on a new temporary data folder, seeded from the shipped table
// sources. Requests go over HTTP through Post, while some cases open the store directly on the
// same folder to see or disturb what lies on disk.
class DevServerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start();
  }
  // The reverse of SetUp: the server goes first, while what the base fixture set up still stands.
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }

  // Gives the same folders on every call, which is what lets a restarted server, Key() and a
  // directly opened store all find the same data.
  devserver::DevServer::Options Options() const {
    devserver::DevServer::Options options;
    options.dataFolder = data.Path() / "devserver";
    options.seedFolder = seed;
    return options;
  }
  void Start() {
    server = std::make_unique<devserver::DevServer>(Options());
    server->Start();
  }
  // The old server must be gone before Start: make_unique builds the new one before the assignment
  // destroys the old, so for a moment two would share the data folder.
  void Restart() {
    server.reset();
    Start();
  }
  // Read from the file on each call and not remembered, so a comparison across a restart shows
  // what the file holds then. The server must have started once for the file to be there.
  std::string Key() const { return EditorKey::FromFileText(ReadAll(devserver::DevServer::KeyPath(Options().dataFolder))); }

  // Connects anew for each request and asks the server for its port, so it keeps working after
  // Restart. An empty optional sends no key header at all, as opposed to a wrong one. The path
  // must carry no query of its own, since one is appended here.
  Reply Post(const std::string& path, const httplib::Params& fields, std::optional<std::string> key) {
    httplib::Client client("127.0.0.1", server->Port());
    httplib::Headers headers;
    if (key) headers.emplace(EditorKey::kHeader, *key);
    auto res = client.Post((path + "?is_mobile=m").c_str(), headers, fields);
    if (!res) return {};
    // Parsing without exceptions turns a body that is no JSON into a discarded value, so the
    // status can still be checked.
    Reply reply{res->status, json::parse(res->body, nullptr, false)};
    return reply;
  }
  Reply Editor(const std::string& path, const httplib::Params& fields) { return Post(path, fields, Key()); }
  Reply Game(const std::string& path, const httplib::Params& fields) { return Post(path, fields, std::nullopt); }

  // Null unless exactly one row came back. Indexing that null by a field name gives null again, so
  // a missing level shows up as a failed comparison and not as a crash.
  json LevelRow(int gid) {
    const Reply r = Editor("/load_game", {{"ab_test", "a"}, {"gid", std::to_string(gid)}});
    return r.body["game"].size() == 1 ? r.body["game"][0] : json();
  }
  // Patch "1" with no table names fetches the version list; the tables themselves are asked for
  // with patch "0".
  json Versions() { return Game("/game_data", {{"data_info", ""}, {"patch", "1"}}).body["m_DATA_VERSION"]; }
  // -1 stands for a table that is not in the list.
  int Version(const std::string& table) {
    for (const json& row : Versions())
      if (row["table_name"] == table) return row["table_version"].get<int>();
    return -1;
  }

  // Declared before the server, so it is destroyed after it, and the folder outlasts its user.
  storetest::TempFolder data;
  const std::filesystem::path seed = GAME_TABLE_SOURCE_DIR;
  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(DevServerTest, LoadsAnswerTheSeededRowsAllOrOneLevel) {
  const Reply all = Editor("/load_game", {{"ab_test", "a"}});
  EXPECT_EQ(all.Result(), "success");
  // An assertion, not an expectation, because the next lines index into the list.
  ASSERT_EQ(all.body["game"].size(), 60u);
  EXPECT_EQ(all.body["game"][0]["gid"], 1);
  EXPECT_EQ(all.body["game"][0]["collect_data"], "N1:50");

  EXPECT_EQ(LevelRow(3)["collect_data"], "N3:40,N4:40");
  // A level that does not exist is an empty list here, while a save naming one is refused.
  EXPECT_TRUE(Editor("/load_game", {{"gid", "999"}}).body["game"].empty());

  const Reply maps = Editor("/load_map", {{"ab_test", "a"}});
  ASSERT_EQ(maps.body["map"].size(), 67u);
  // The board as the game reads it: 81 codes, bottom row first.
  EXPECT_EQ(TableSource::BoardRows(maps.body["map"][0]["board_data"].get<std::string>())->front(),
            "R:G R:G R:G R:G R:G R:G R:G R:G R:G");
  const Reply one = Editor("/load_map", {{"gid", "1"}});
  ASSERT_EQ(one.body["map"].size(), 1u);
  EXPECT_EQ(one.body["map"][0]["mid"], 1);
}

TEST_F(DevServerTest, SavesAreWrittenAndRaiseTheirTablesVersions) {
  const int gameVersion = Version("game");
  const int mapVersion = Version("game_map");
  EXPECT_EQ(Editor("/save_game", With(LevelOneFields("UP"), "move_count", "17")).Result(), "success");
  EXPECT_EQ(LevelRow(1)["move_count"], 17);
  EXPECT_EQ(Version("game"), gameVersion + 1);

  // A new level, then its sub-board under the next free number.
  EXPECT_EQ(Editor("/save_game", With(LevelOneFields("IN"), "gid", "61")).Result(), "success");
  const Reply inserted = Editor("/save_map", BoardFields("61", "0", PlainBoard()));
  EXPECT_EQ(inserted.Result(), "success");
  EXPECT_EQ(inserted.body["mid"], "1");
  // Up by one only: inserting level 61 raised the version of "game" and left that of "game_map"
  // alone.
  EXPECT_EQ(Version("game_map"), mapVersion + 1);

  // An update of the sub-board, then the editor's clear-all.
  EXPECT_EQ(Editor("/save_map", With(BoardFields("61", "1", PlainBoard()), "map_param", "Tutorial:4,5,4,4")).Result(),
            "success");
  EXPECT_EQ(Editor("/load_map", {{"gid", "61"}}).body["map"][0]["map_param"], "Tutorial:4,5,4,4");
  // Clear-all takes two signs together, del and the mid 999999; with another mid it is refused, as
  // the refusal cases show.
  EXPECT_EQ(Editor("/save_map", {{"ab_test", "a"}, {"del", "1"}, {"gid", "61"}, {"mid", "999999"}}).Result(),
            "success");
  EXPECT_TRUE(Editor("/load_map", {{"gid", "61"}}).body["map"].empty());
  // One step for each of the three sub-board saves: insert, update and clear-all.
  EXPECT_EQ(Version("game_map"), mapVersion + 3);
}

// Each case spoils one thing in an otherwise acceptable request and sends it with the right key,
// so the 400 comes from the fields and not from the key check. The tables and versions are
// compared as a whole afterwards.
TEST_F(DevServerTest, RefusalsSayWhyInTheBodyAndChangeNothing) {
  struct Case {
    const char* what;
    const char* path;
    httplib::Params fields;
    const char* message;  // a part of the refusal's text
  };
  // Cutting two characters takes off the last code and its separator: 81 codes become 80.
  const std::string bottomRowShort = PlainBoard().substr(0, PlainBoard().size() - 2);
  // Still nine codes a row, so the count is right and only the code Q9 can be the reason for the
  // refusal.
  const std::string unknownCode = TableSource::BoardText(std::vector<std::string>(9, "R R R R Q9 R R R R"));
  const std::vector<Case> cases = {
      {"gid below 1", "/save_game", With(LevelOneFields("UP"), "gid", "0"), "gid 0 is below 1"},
      {"insert of an existing level", "/save_game", LevelOneFields("IN"), "level 1 exists already"},
      {"update of a missing level", "/save_game", With(LevelOneFields("UP"), "gid", "77"), "level 77 does not exist"},
      {"the level reader's refusal", "/save_game", With(LevelOneFields("UP"), "game_mode", "99"),
       "level row gid 1, game_mode: 99 is no goal family"},
      {"a level without moves", "/save_game", With(LevelOneFields("UP"), "move_count", "0"),
       "level row gid 1, move_count: 0 moves"},
      {"no sub-board", "/save_game", With(LevelOneFields("UP"), "map_count", "0"), "level 1 names no sub-board"},
      {"unknown type", "/save_game", With(LevelOneFields("XX"), "move_count", "5"), "neither IN nor UP"},
      {"bad number", "/save_game", With(LevelOneFields("UP"), "move_count", "12abc"),
       "field move_count: \"12abc\" is not a whole number"},
      {"number too large", "/save_game", With(LevelOneFields("UP"), "star_point_1", "99999999999"),
       "not a whole number of 32 bits"},
      {"missing field", "/save_game", Without(LevelOneFields("UP"), "move_count"), "field move_count is missing"},
      {"sub-board of a missing level", "/save_map", BoardFields("77", "0", PlainBoard()), "level 77 does not exist"},
      {"sub-board gid below 1", "/save_map", BoardFields("-3", "1", PlainBoard()), "gid -3 is below 1"},
      {"update of a missing sub-board", "/save_map", BoardFields("1", "2", PlainBoard()), "level 1 has no sub-board 2"},
      {"a sub-board beyond map_count", "/save_map", BoardFields("1", "0", PlainBoard()), "has all its 1 sub-boards"},
      {"a board of 80 cells", "/save_map", BoardFields("1", "1", bottomRowShort),
       "sub-board row gid 1 mid 1, board_data: 80 cell codes"},
      {"the board reader's refusal", "/save_map", BoardFields("1", "1", unknownCode), "sub-board row gid 1 mid 1"},
      {"clear-all without its mid", "/save_map", {{"del", "1"}, {"gid", "1"}, {"mid", "1"}}, "with mid 999999"},
      {"clear-all of a missing level", "/save_map", {{"del", "1"}, {"gid", "88"}, {"mid", "999999"}},
       "level 88 does not exist"},
      {"reload of a bad number", "/load_game", {{"gid", "one"}}, "field gid"},
  };
  // Taken before the first refusal and compared after the last, so a case that wrote something
  // before it failed would show, as would a version raised for nothing.
  const json levels = Editor("/load_game", {}).body["game"];
  const json maps = Editor("/load_map", {}).body["map"];
  const json versions = Versions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = Editor(c.path, c.fields);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.Result(), "fail");
    EXPECT_NE(r.Message().find(c.message), std::string::npos) << r.Message();
  }
  EXPECT_EQ(Editor("/load_game", {}).body["game"], levels);
  EXPECT_EQ(Editor("/load_map", {}).body["map"], maps);
  EXPECT_EQ(Versions(), versions);
}

TEST_F(DevServerTest, EditorCommandsNeedTheEditorKeyTheGamesDoNot) {
  const std::filesystem::path keyFile = devserver::DevServer::KeyPath(Options().dataFolder);
  // The struct keyword is needed because a function of the same name hides the type.
  struct stat info {};
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  // The mask keeps only the permission bits: read and write for the owner, nothing for anyone
  // else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string key = Key();
  EXPECT_EQ(key.size(), 64u);

  // The same length and the same characters as the real key, so neither a length check nor a loose
  // comparison would tell them apart.
  const std::string wrong = std::string(key.rbegin(), key.rend());
  for (const char* path : {"/load_game", "/load_map", "/save_game", "/save_map"}) {
    // No header, the reversed key, and the key less its last character, which catches a comparison
    // that stops at the shorter text.
    for (const std::optional<std::string>& given : {std::optional<std::string>(), std::optional<std::string>(wrong),
                                                     std::optional<std::string>(key.substr(0, 63))}) {
      SCOPED_TRACE(std::string(path) + (given ? " with key " + *given : " without key"));
      // These are the fields of /save_game, sent to all four paths. /save_map would answer 400 for
      // them if it looked at the fields before the key, so the 403 fixes that order as well.
      const Reply r = Post(path, With(LevelOneFields("UP"), "move_count", "9"), given);
      EXPECT_EQ(r.status, 403);
      EXPECT_EQ(r.Result(), "fail");
      EXPECT_EQ(r.Message(), "the editor key is missing or wrong");
    }
  }
  // Still the shipped 23 and not the 9 of the refused saves.
  EXPECT_EQ(LevelRow(1)["move_count"], 23);
  // The same key after a restart.
  Restart();
  EXPECT_EQ(Key(), key);
  EXPECT_EQ(Editor("/load_game", {{"gid", "1"}}).Result(), "success");
}

// Needs no running server, hence no fixture. Without a port in the address the scheme decides, 80
// or 443. Colons inside the brackets of an IPv6 host do not start a port. Text that is no number,
// 0, and 70000, which is past 65535, give nothing.
TEST(DevServerPortTest, TheDefaultPortIsTheGameServerAddresses) {
  struct Case {
    const char* url;
    std::optional<int> port;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8800/", 8800}, {"http://localhost/", 80},      {"https://game.dev.invalid/", 443},
      {"http://[::1]:9000/x", 9000},    {"http://[::1]/", 80},          {"http://127.0.0.1:88a/", std::nullopt},
      {"http://127.0.0.1:0/", std::nullopt}, {"http://127.0.0.1:70000/", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(devserver::PortOf(c.url), c.port) << c.url;
}

TEST_F(DevServerTest, GameCommandsGetTheirAnswers) {
  const json versions = Versions();
  ASSERT_EQ(versions.size(), 6u);
  EXPECT_EQ(versions[0], (json{{"seq", 1}, {"table_name", "coin_price"}, {"table_version", 1}}));
  // The event tables of the sources are listed after the packed list's.
  EXPECT_EQ(versions[4], (json{{"seq", 5}, {"table_name", "event"}, {"table_version", 1}}));
  EXPECT_EQ(versions[5], (json{{"seq", 6}, {"table_name", "event_reward"}, {"table_version", 1}}));

  // The names travel as one comma-separated list inside double quotes. "item" is among them to
  // show that a table the server does not have is left out of the answer and does not fail the
  // request.
  const Reply tables = Game("/game_data", {{"data_info", "\"game,game_map,option,coin_price,event,event_reward,item\""},
                                           {"patch", "0"}});
  EXPECT_EQ(tables.Result(), "success");
  EXPECT_EQ(tables.body["m_spec_game"].size(), 60u);
  EXPECT_EQ(tables.body["m_spec_game_map"].size(), 67u);
  EXPECT_EQ(tables.body["m_spec_option"][0], (json{{"option_id", "MAX_LEVEL"}, {"option_value", "60"}}));
  // Exact comparison holds, since the parsed number and the literal round to the same double.
  EXPECT_EQ(tables.body["m_spec_coin_price"][0]["price"].get<double>(), 0.99);
  ASSERT_EQ(tables.body["m_spec_event"].size(), 1u);
  EXPECT_EQ(tables.body["m_spec_event"][0]["event_type"], 1);
  EXPECT_EQ(tables.body["m_spec_event"][0]["open_yn"], "y");
  EXPECT_EQ(tables.body["m_spec_event_reward"].size(), 11u);
  EXPECT_FALSE(tables.body.contains("m_spec_item"));
  // Only the tables asked for.
  const Reply some = Game("/game_data", {{"data_info", "\"game_map\""}, {"patch", "0"}});
  EXPECT_TRUE(some.body.contains("m_spec_game_map"));
  EXPECT_FALSE(some.body.contains("m_spec_game"));
  EXPECT_EQ(Game("/game_data", {{"patch", "2"}}).status, 400);

  EXPECT_EQ(Game("/game_start", {{"gid", "1"}}).body["m_PLAY"], (json{{"result", "success"}, {"error", 0}, {"game_key", 1}}));
  EXPECT_EQ(Game("/game_start", {{"gid", "2"}}).body["m_PLAY"]["game_key"], 2);
  EXPECT_EQ(Game("/get_user_notice", {}).body["m_USER_NOTICE"]["user_notice"], json::array());
  for (const char* path : {"/resume", "/game_end", "/read_user_notice"}) EXPECT_EQ(Game(path, {}).Result(), "success") << path;

  // Even an unknown path gets a JSON refusal body, so a client can read the result the same way
  // everywhere.
  const Reply unknown = Game("/no_such_command", {});
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.Result(), "fail");
}

TEST_F(DevServerTest, HostileFieldsStayData) {
  // SQL in a text field is stored as the text it is.
  const std::string sql = "x'); DROP TABLE \"game\"; --";
  EXPECT_EQ(Editor("/save_game", With(LevelOneFields("UP"), "map_mode", sql)).Result(), "success");
  EXPECT_EQ(LevelRow(1)["map_mode"], sql);
  // All 60 rows are still there, so the text did not run as a statement.
  EXPECT_EQ(Editor("/load_game", {}).body["game"].size(), 60u);
  // ... and in a number field it is refused.
  EXPECT_EQ(Editor("/load_game", {{"gid", "1 OR 1=1"}}).status, 400);

  // A body past the cap is refused before it is read, with a refusal body.
  httplib::Client client("127.0.0.1", server->Port());
  // 2 << 20 is 2,097,152 characters, 2 MiB.
  const std::string huge(2 << 20, 'a');
  const httplib::Headers headers = {{EditorKey::kHeader, Key()}};
  auto res = client.Post("/save_game", headers, "map_mode=" + huge, "application/x-www-form-urlencoded");
  // The server has to answer, not just drop the connection, or there would be no status to read.
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  EXPECT_EQ(json::parse(res->body, nullptr, false).value("result", "?"), "fail");
  // The earlier text still stands, so nothing of the refused body was stored.
  EXPECT_EQ(LevelRow(1)["map_mode"], sql);
}

TEST_F(DevServerTest, SavedRowsSurviveARestart) {
  ASSERT_EQ(Editor("/save_game", With(LevelOneFields("UP"), "move_count", "31")).Result(), "success");
  const std::string board = TableSource::BoardText(std::vector<std::string>(9, "R R R R N1 R R R R"));
  ASSERT_EQ(Editor("/save_map", BoardFields("1", "1", board)).Result(), "success");
  // Taken after both saves, so the comparison below also covers the raised versions.
  const json versions = Versions();
  Restart();
  EXPECT_EQ(LevelRow(1)["move_count"], 31);
  EXPECT_EQ(Editor("/load_map", {{"gid", "1"}}).body["map"][0]["board_data"], board);
  EXPECT_EQ(Versions(), versions);
  // Seeded once: the restart did not seed again over the saves.
  EXPECT_EQ(Editor("/load_game", {}).body["game"].size(), 60u);
}

// A kill inside a save's transaction, after its writes: the next start has
// the rows from before the save.
TEST_F(DevServerTest, AKillDuringASaveLeavesThePreviousRows) {
  // From here on the stores opened directly are the only users of the folder.
  server.reset();
  const auto folder = Options().dataFolder;
  PacketGameLevelData level;
  PacketGameMapData board;
  {
    devserver::DevStore store(folder, seed);
    level = nlohmann::json(store.Levels(1)[0]).get<PacketGameLevelData>();
    board = nlohmann::json(store.Maps(1)[0]).get<PacketGameMapData>();
  }
  // Called on the spot, so the store is closed again before the first child process starts.
  const auto before = [&] {
    devserver::DevStore store(folder, seed);
    return std::make_tuple(store.Levels(std::nullopt), store.Maps(std::nullopt), store.Versions());
  }();
  struct Save {
    const char* what;
    std::function<void(devserver::DevStore&)> run;
  };
  const std::vector<Save> saves = {
      {"level row", [&](devserver::DevStore& s) {
         PacketGameLevelData changed = level;
         // Differs from the shipped 23, so a change that slipped through would show in the
         // comparison.
         changed.move_count = 5;
         s.SaveLevel(changed, false);
       }},
      {"sub-board row", [&](devserver::DevStore& s) {
         PacketGameMapData changed = board;
         changed.board_data = PlainBoard();
         int32_t mid = 0;
         s.SaveMap(changed, mid);
       }},
      {"clear-all", [&](devserver::DevStore& s) { s.ClearMaps(1); }},
  };
  for (const Save& save : saves) {
    SCOPED_TRACE(save.what);
    // The block runs in a child process. The hook ends it with code 9 in the middle of the save,
    // and _Exit runs no destructors, so the store gets no chance to tidy up. Reaching _Exit(0)
    // would mean the hook was never called, and the wrong exit code fails the case.
    EXPECT_EXIT(
        {
          devserver::DevStore store(folder, seed);
          store.insideSave = [] { std::_Exit(9); };
          save.run(store);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    // Opened afresh in the parent, as a next start would. Since each killed save must leave the
    // rows as they were, the following one begins from the same state.
    devserver::DevStore store(folder, seed);
    EXPECT_EQ(std::make_tuple(store.Levels(std::nullopt), store.Maps(std::nullopt), store.Versions()), before);
  }
}

TEST_F(DevServerTest, ExportWritesTheSourcesBackRowForRow) {
  // Unchanged rows export as the shipped sources stand (boards one row a line).
  const std::filesystem::path unchanged = data.Path() / "unchanged";
  server->Store().Export(unchanged);
  for (const char* name : {"TableVersion", "SpecCoin", "Option", "LevelData", "Event", "EventReward"})
    EXPECT_EQ(ReadAll(unchanged / (std::string(name) + ".json")), ReadAll(seed / (std::string(name) + ".json"))) << name;

  // The quotes inside the value test that the export escapes text so that it reads back unchanged.
  ASSERT_EQ(Editor("/save_game", With(LevelOneFields("UP"), "map_mode", "ReducingMoveCount:2 \"quoted\"")).Result(),
            "success");
  ASSERT_EQ(Editor("/save_game", With(LevelOneFields("IN"), "gid", "61")).Result(), "success");
  ASSERT_EQ(Editor("/save_map", BoardFields("61", "0", PlainBoard())).Result(), "success");
  const std::filesystem::path out = data.Path() / "out";
  server->Store().Export(out);
  // Takes an exported source through the same conversion that makes the packed text, then parses
  // it, so rows are compared by value and not by layout.
  const auto readBack = [&](const std::string& name) {
    return json::parse(TableSource::PackedText(name, ReadAll(out / (name + ".json"))));
  };
  devserver::DevStore& store = server->Store();
  // The event tables' versions are not written: seeding their sources lists them.
  const json versions = store.Versions();
  // Drops the two event tables from the six listed, which leaves four rows for the comparison.
  json listed = json::array();
  for (const json& row : versions)
    if (row["table_name"] != "event" && row["table_name"] != "event_reward") listed.push_back(row);
  EXPECT_EQ(readBack("TableVersion")["m_DATA_VERSION"], listed);
  EXPECT_EQ(readBack("LevelData"), json(*store.TableRows("game")));
  EXPECT_EQ(readBack("MapData"), json(*store.TableRows("game_map")));
  EXPECT_EQ(readBack("Option"), json(*store.TableRows("option")));
  EXPECT_EQ(readBack("SpecCoin"), json(*store.TableRows("coin_price")));
  // One row a line.
  std::istringstream lines(ReadAll(out / "MapData.json"));
  int rowLines = 0;
  for (std::string line; std::getline(lines, line);) rowLines += line.starts_with("  {\"gid\"") ? 1 : 0;
  // The 67 seeded sub-boards and the one added to level 61.
  EXPECT_EQ(rowLines, 68);
}

}  // namespace
