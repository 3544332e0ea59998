/*
 * Follows level rows along their whole way: from JSON into packet rows, through the catalogue into
 * a MapData model, and back into rows through LevelRowMaker. Level rows must reach the catalogue
 * before sub-board rows, because a level's map_count decides how many places its sub-boards get.
 * Tests that build many models reset the static state of MapData between cases, since its hooks
 * and current level outlive a single model. Bad rows are expected to fail with a LevelDataError,
 * or a refusal text from InstallLevelPair, that names the row and field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "LevelTestBase.h"
#include "level/LevelDataError.h"
#include "level/LevelRowMaker.h"
#include "level/LevelText.h"
#include "level/MapData.h"
#include "engine/Device.h"
#include "foundation/LocalizingStringManager.h"

namespace {

using nlohmann::json;

// Cell by cell, so that a difference names its cell.
void ExpectSameCells(const std::string& written, const std::string& original) {
  // Cell 13, for example, is reported as (4, 1), from 13 % 9 and 13 / 9. The ASSERT keeps the loop
  // from reading past the shorter list, but it leaves only this helper, and the calling test goes
  // on.
  const auto a = LevelText::Split(written, ','), b = LevelText::Split(original, ',');
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i], b[i]) << "cell " << i << " (" << i % 9 << ", " << i / 9 << ")";
  }
}

class LevelRows : public LevelTest {};

// Guards the fixture itself: the round trips below prove something only for the goal families and
// cell tokens that occur in levels.json. Removing a level from the file can fail here although no
// code has changed.
TEST_F(LevelRows, FixtureCoversEveryGoalFamilyAndCellToken) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  std::set<int> families;
  for (const auto& level : fixture.levels) families.insert(level.game_mode);
  for (int family = 0; family <= 10; ++family) EXPECT_TRUE(families.contains(family)) << "goal family " << family;

  // Every token kind of the cell grammar, by the way the reader tells them apart.
  std::set<std::string> kinds;
  // The order of the checks matters. RBN and RAIL have to be tried before RB and the single
  // letter, or they would be counted as RB and R. The first token of a cell is its cell code and
  // is sorted by its first letter alone, so R:RB12 adds the kinds R and RB.
  auto kindOf = [](const std::string& t, bool first) -> std::string {
    if (first) return t == "0" ? "0" : t.substr(0, 1);
    for (const char* prefix : {"RBN", "YARN", "RAIL", "TN", "SAFE", "BDS", "BDE"}) {
      if (t.starts_with(prefix)) return prefix;
    }
    if (t == "MK" || t == "WH" || t == "WV" || t == "G" || t == "GS" || t == "B1" || t == "B2") return t;
    if (t.starts_with("RB")) return "RB";
    return t.substr(0, 1);
  };
  for (const auto& map : fixture.maps) {
    for (const std::string& cell : LevelText::Split(map.board_data, ',')) {
      const auto tokens = LevelText::Split(cell, ':');
      for (std::size_t i = 0; i < tokens.size(); ++i) kinds.insert(kindOf(tokens[i], i == 0));
    }
  }
  for (const char* kind : {"0", "E", "N", "O", "R", "G", "GS", "D", "J", "MK", "WH", "WV", "B1", "B2", "BDS",
                           "BDE", "RAIL", "SAFE", "TN", "RBN", "YARN", "RB"}) {
    EXPECT_TRUE(kinds.contains(kind)) << "no cell token of kind " << kind;
  }
}

// Every fixture row is in the writer's own form, so reading it and writing it
// back gives the same row.
TEST_F(LevelRows, FixtureRowsWriteBackFieldByField) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  LoadCatalogue(fixture);
  for (const PacketGameLevelData& level : fixture.levels) {
    SCOPED_TRACE("gid " + std::to_string(level.gid));
    // The model is built from the catalogue by number, not from the row in hand, so the
    // catalogue's own storage is part of the round trip.
    const MapData model(catalogue, level.gid);
    const PacketGameLevelData written = LevelRowMaker::LevelRow(model);
    EXPECT_EQ(written.ab_test, level.ab_test);
    EXPECT_EQ(written.collect_data, level.collect_data);
    EXPECT_EQ(written.game_mode, level.game_mode);
    EXPECT_EQ(written.gid, level.gid);
    EXPECT_EQ(written.map_count, level.map_count);
    EXPECT_EQ(written.map_mode, level.map_mode);
    EXPECT_EQ(written.move_count, level.move_count);
    EXPECT_EQ(written.res_level, level.res_level);
    EXPECT_EQ(written.res_star, level.res_star);
    EXPECT_EQ(written.star_point_1, level.star_point_1);
    EXPECT_EQ(written.star_point_2, level.star_point_2);
    EXPECT_EQ(written.star_point_3, level.star_point_3);
    EXPECT_EQ(written.arrival_time, 0);  // not read, so not written

    // This holds only while each fixture level has a row for each of its places. A model leaves
    // empty places out, so with a gap index i would no longer belong to mid i + 1, and the
    // comparison below would take the wrong row.
    ASSERT_EQ(model.SubMapCount(), level.map_count);
    for (int i = 0; i < model.SubMapCount(); ++i) {
      SCOPED_TRACE("mid " + std::to_string(i + 1));
      const PacketGameMapData& row = *catalogue.dicArrayServerMapData.at(level.gid)[static_cast<std::size_t>(i)];
      // Sub-boards are numbered from 1 in the rows and from 0 in the model, hence i + 1 for the
      // mid and i for the list.
      const PacketGameMapData back =
          LevelRowMaker::MapRow(level.gid, i + 1, model.target, *model.listBoardData[static_cast<std::size_t>(i)]);
      ExpectSameCells(back.board_data, row.board_data);
      EXPECT_EQ(back.drop, row.drop);
      EXPECT_EQ(back.drop_block_prob, row.drop_block_prob);
      EXPECT_EQ(back.gid, row.gid);
      EXPECT_EQ(back.map_param, row.map_param);
      EXPECT_EQ(back.mid, row.mid);
      EXPECT_EQ(back.moving, row.moving);
      EXPECT_EQ(back.road, row.road);
      EXPECT_EQ(back.rotation, row.rotation);
    }
  }
}

TEST_F(LevelRows, JsonByFieldName) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  for (const auto& level : fixture.levels) {
    // Goes through JSON and back without any MapData, so a field that is missing from either
    // direction shows up here, even one the model does not read, such as arrival_time.
    EXPECT_EQ(json(level).get<PacketGameLevelData>(), level);
    EXPECT_EQ(level.Clone(), level);
  }
  for (const auto& map : fixture.maps) {
    EXPECT_EQ(json(map).get<PacketGameMapData>(), map);
    EXPECT_EQ(map.Clone(), map);
  }
  // Missing and null fields keep their defaults; unknown fields are ignored.
  const auto sparse = json::parse(R"({"gid": 7, "map_mode": null, "extra": [1]})").get<PacketGameLevelData>();
  EXPECT_EQ(sparse.gid, 7);
  EXPECT_EQ(sparse.ab_test, "a");
  EXPECT_EQ(sparse.move_count, 0);
  // The null was given for map_mode, and it leaves the empty default instead of raising a type
  // error.
  EXPECT_EQ(sparse.map_mode, "");
  EXPECT_EQ(json(sparse)["ab_test"], "a");
  // The writer puts out each field, also those still at their default, so a row read from gid
  // alone is written with 13. Adding a field to a packet type means changing these counts.
  EXPECT_EQ(json(sparse).size(), 13u);
  EXPECT_EQ(json(PacketGameMapData()).size(), 9u);
}

// The message names the row by what was read before the failure. A bad gid is reported as gid 0, a
// bad move_count after it as gid 5, and a sub-board with a bad mid as gid 3 mid 0.
TEST_F(LevelRows, JsonFieldsOfTheWrongTypeAreErrors) {
  struct Case { const char* text; bool level; const char* mentions; };
  const Case cases[] = {
      {R"({"gid": "5"})", true, "level row gid 0, gid: expected an integer, got a string"},
      {R"({"gid": 5, "move_count": "30"})", true, "level row gid 5, move_count: expected an integer"},
      {R"({"gid": 5, "map_count": 1.5})", true, "map_count: expected an integer, got a fractional number"},
      {R"({"gid": 5, "star_point_1": 3000000000})", true, "star_point_1: expected an integer, got an integer outside 32 bits"},
      {R"({"gid": 5, "collect_data": 7})", true, "collect_data: expected a text, got a number"},
      {R"([1, 2])", true, "expected a JSON object, got an array"},
      {R"({"gid": 3, "mid": "x"})", false, "sub-board row gid 3 mid 0, mid: expected an integer"},
      {R"({"gid": 3, "mid": 2, "board_data": ["R"]})", false, "sub-board row gid 3 mid 2, board_data: expected a text"},
  };
  for (const Case& c : cases) {
    const json j = json::parse(c.text);
    try {
      // The flag picks the packet type to convert to, as both kinds of row share one table.
      if (c.level) {
        (void)j.get<PacketGameLevelData>();
      } else {
        (void)j.get<PacketGameMapData>();
      }
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const LevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(LevelRows, CatalogueEpisodesAndLookups) {
  std::vector<PacketGameLevelData> rows;
  for (int gid = 1; gid <= 90; ++gid) rows.push_back(LevelRow(gid));
  // A number this high counts as a level but does not raise the highest episode, which stays at 2
  // below.
  rows.push_back(LevelRow(10001));
  PacketGameLevelData hard = LevelRow(7, GoalTarget::Jelly);
  hard.res_level = 3;
  // Putting this row in front moves the others up by one, so that rows[2] is level 2 and rows[3]
  // is level 3 in the lines below.
  rows.insert(rows.begin(), hard);  // the first row of a number wins
  rows.push_back(LevelRow(7, GoalTarget::Digging));
  rows[2].res_level = 1;            // level 2
  rows[3].res_level = 2;            // level 3
  catalogue.ReceiveServerGameData(rows);

  EXPECT_EQ(catalogue.MaxEpisode, 2);
  // 90 numbered levels and level 10001. The two extra rows for level 7 add nothing to the count.
  EXPECT_EQ(catalogue.LevelCount(), 91);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(1), 1);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(45), 1);
  // An episode holds 45 levels: 45 is the last of the first episode and 46 opens the second.
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(46), 2);
  EXPECT_EQ(catalogue.GetGoalTarget(7), GoalTarget::Jelly);
  EXPECT_EQ(catalogue.GetGoalTarget(500), GoalTarget::Score);
  // Level 7 has res_level 3 and level 2 has 1, and both are hard; level 3 has 2 and is not. A
  // level without a row, such as 500, is not hard either.
  EXPECT_TRUE(catalogue.IsHardLevel(7));
  EXPECT_TRUE(catalogue.IsHardLevel(2));
  EXPECT_FALSE(catalogue.IsHardLevel(3));
  EXPECT_FALSE(catalogue.IsHardLevel(500));

  // A new answer replaces the old rows, so the highest episode can fall as well as rise. With
  // level 10001 alone it is 1, not 0; with level 136 it is 4, since 136 is the first level after
  // three episodes of 45.
  catalogue.ReceiveServerGameData({LevelRow(10001)});
  EXPECT_EQ(catalogue.MaxEpisode, 1);
  catalogue.ReceiveServerGameData({LevelRow(136)});
  EXPECT_EQ(catalogue.MaxEpisode, 4);
}

TEST_F(LevelRows, SubBoardRowsOutsideTheirLevelAreDropped) {
  PacketGameLevelData negative = LevelRow(4);
  negative.map_count = -1;
  catalogue.ReceiveServerGameData({LevelRow(1, GoalTarget::Score, 2), LevelRow(2), negative});
  // Level 1 has two places, so its mids 0, 3 and -5 are dropped. Level 2 has one place and loses
  // mid 2, level 3 has no level row, and level 4 has a negative map_count and gets no entry at
  // all.
  catalogue.ReceiveServerMapData({MapRow(1, 2), MapRow(1, 0), MapRow(1, 3), MapRow(2, 1), MapRow(2, 2),
                                 MapRow(3, 1), MapRow(4, 1), MapRow(1, -5)});
  ASSERT_EQ(catalogue.dicArrayServerMapData.size(), 2u);
  const auto& first = catalogue.dicArrayServerMapData.at(1);
  ASSERT_EQ(first.size(), 2u);
  // The place of mid 1 exists but is empty, because no row came for it. Code that walks the places
  // has to check each one before using it.
  EXPECT_FALSE(first[0].has_value());
  EXPECT_EQ(first[1]->mid, 2);
  EXPECT_EQ(catalogue.dicArrayServerMapData.at(2).size(), 1u);
  EXPECT_FALSE(catalogue.dicArrayServerMapData.contains(3));
  EXPECT_FALSE(catalogue.dicArrayServerMapData.contains(4));

}

TEST_F(LevelRows, EditorReloadsReplaceRows) {
  catalogue.ReceiveServerGameData({LevelRow(1, GoalTarget::Score, 3)});
  catalogue.ReceiveServerMapData({MapRow(1, 1), MapRow(1, 2), MapRow(1, 3)});

  // An update follows the same rule as a full answer: of two rows for one number, the first wins,
  // so the goal is Jelly and not Digging.
  catalogue.UpdateServerGameData(1, {LevelRow(1, GoalTarget::Jelly, 3), LevelRow(1, GoalTarget::Digging)});
  EXPECT_EQ(catalogue.GetGoalTarget(1), GoalTarget::Jelly);
  // An empty answer leaves the level's row in place, and an update for a number the catalogue
  // lacks does not add it. Level 2 is therefore still unknown when its sub-board arrives further
  // down.
  catalogue.UpdateServerGameData(1, {});
  catalogue.UpdateServerGameData(2, {LevelRow(2)});
  EXPECT_EQ(catalogue.LevelCount(), 1);

  // min(map_count, rows received) places; a row without a place is dropped.
  catalogue.UpdateServerMapData(1, {MapRow(1, 1, "N1"), MapRow(1, 3, "N3")});
  const auto& places = catalogue.dicArrayServerMapData.at(1);
  // The level's map_count is 3 and two rows came, so there are two places. Mid 1 fills the first,
  // mid 3 has no place, and mid 2 stays empty.
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0]->board_data, "N1");
  EXPECT_FALSE(places[1].has_value());
  catalogue.UpdateServerMapData(2, {MapRow(2, 1)});
  EXPECT_FALSE(catalogue.dicArrayServerMapData.contains(2));
}

TEST_F(LevelRows, LevelBuild) {
  // No catalogue at all: a new level of the editor.
  {
    MapData model(catalogue, 5);
    EXPECT_TRUE(model.isNewLevel);
    EXPECT_EQ(model.gid, 5);
    ASSERT_EQ(model.SubMapCount(), 1);
    EXPECT_TRUE(model.CurrentMapBoardData().isNewMap);
  }
  PacketGameLevelData level = LevelRow(3, GoalTarget::Jelly, 3);
  // A goal that does not read keeps its slot: "bad" becomes an empty goal in the second place, and
  // "N2:x" keeps its code with a count of 0. The goals behind a bad one are not moved up.
  level.collect_data = "N1:10,bad,N2:x";
  level.res_level = 3;
  level.res_star = 9;
  level.star_point_1 = 10;
  level.star_point_2 = 20;
  level.star_point_3 = 30;
  // The rows come in the wrong order and without mid 2, to show that the order of arrival doesn't
  // matter. Their boards hold a single cell, which building a model allows and InstallLevelPair
  // refuses.
  const MapData model = Build(level, {MapRow(3, 3, "N2"), MapRow(3, 1, "N1")});
  EXPECT_FALSE(model.isNewLevel);
  EXPECT_EQ(model.gid, 3);
  EXPECT_EQ(model.target, GoalTarget::Jelly);
  EXPECT_EQ(model.moveCount, 20);
  EXPECT_EQ(model.orgMoveCount, 20);
  EXPECT_EQ(model.scorePoint, (std::array<int, 3>{10, 20, 30}));
  // This is the level's map_count, not the number of boards built, which is 2 here because mid 2
  // has no row.
  EXPECT_EQ(model.receivedServerMapCount, 3);
  EXPECT_EQ(model.bonusOpenConditionLevel, 3);
  EXPECT_EQ(model.bonusOpenConditionStarCount, 9);
  EXPECT_EQ(model.collectBlocks[0], MapDataCollectBlock("N1", 10));
  EXPECT_EQ(model.collectBlocks[1], MapDataCollectBlock());
  EXPECT_EQ(model.collectBlocks[2], MapDataCollectBlock("N2", 0));
  // Only the places that hold a row become sub-boards, in mid order.
  ASSERT_EQ(model.SubMapCount(), 2);
  EXPECT_EQ(model.listBoardData[0]->chips.At(0, 0), 1);
  EXPECT_EQ(model.listBoardData[1]->chips.At(0, 0), 2);

  // A level number without a row keeps the defaults, under its own number, as a new level.
  const MapData unknown(catalogue, 77);
  EXPECT_EQ(unknown.gid, 77);
  // 30 is the default of a new model; rows made by the helper above carry 20 moves.
  EXPECT_EQ(unknown.moveCount, 30);
  EXPECT_EQ(unknown.SubMapCount(), 1);
  EXPECT_TRUE(unknown.isNewLevel);
}

// Counts a stored row gives are cut to what play and the HUD can hold.
TEST_F(LevelRows, CountsAboveWhatALevelHoldsAreCut) {
  // The columns are the number in the row, then the moves and the goal count the model must hold.
  // The case at MaxMoveCount has to come through uncut in both columns, so the goal limit may not
  // be set below the move limit.
  const struct {
    int32_t given;
    int moves;
    int goal;
  } cases[] = {
      {20, 20, 20},
      {LevelLimits::MaxMoveCount, LevelLimits::MaxMoveCount, LevelLimits::MaxMoveCount},
      {1000000, LevelLimits::MaxMoveCount, LevelLimits::MaxGoalCount},
      {2147483647, LevelLimits::MaxMoveCount, LevelLimits::MaxGoalCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    PacketGameLevelData level = LevelRow(3, GoalTarget::Jelly);
    level.move_count = c.given;
    // The same number goes in as text here. 2147483647 is the largest that reads, since a larger
    // one would count as 0 before any limit applied.
    level.collect_data = "N1:" + std::to_string(c.given);
    const MapData model = Build(level, {MapRow(3, 1, "N1")});
    EXPECT_EQ(model.moveCount, c.moves);
    EXPECT_EQ(model.orgMoveCount, c.moves);
    EXPECT_EQ(model.collectBlocks[0].count, c.goal);
  }
}

TEST_F(LevelRows, MissingSubBoardRows) {
  // The level has a row but no sub-board rows, unlike an unknown level, which is built as a new
  // one without an error.
  catalogue.ReceiveServerGameData({LevelRow(4)});
  try {
    MapData model(catalogue, 4);
    ADD_FAILURE() << "built without sub-boards";
  } catch (const LevelDataError& e) {
    EXPECT_EQ(std::string(e.what()), "level row gid 4, sub-board rows: none in the catalogue");
  }

  // An array of empty places is as lost (map_count 0, or every row dropped).
  catalogue.ReceiveServerGameData({LevelRow(4, GoalTarget::Score, 0)});
  catalogue.ReceiveServerMapData({MapRow(4, 1)});
  // A map_count of 0 still makes an entry, only with no places in it, so finding the level in this
  // table does not mean that it has a board.
  ASSERT_TRUE(catalogue.dicArrayServerMapData.contains(4));
  EXPECT_THROW(MapData(catalogue, 4), LevelDataError);

  // In the editor the designer is told, and the level keeps its row's values
  // with one new, empty sub-board; the level edited before stays as it was.
  std::vector<std::string> alerts;
  // This hook alone decides between the two outcomes: outside the editor the same rows throw,
  // inside it an alert opens and the model is completed with an empty board.
  MapData::hooks.isEditorScene = [] { return true; };
  MapData::hooks.openAlert = [&](const std::string& title, const std::string& text) { alerts.push_back(title + "|" + text); };
  PacketGameLevelData jelly = LevelRow(4, GoalTarget::Jelly, 0);
  jelly.move_count = 17;
  jelly.map_mode = "ReducingMoveCount:3";
  catalogue.ReceiveServerGameData({jelly});
  // A current level with 12 moves is put in place so that the checks at the end can show that
  // building another model does not write into it.
  MapData::main = std::make_unique<MapData>();
  MapData::main->moveCount = 12;
  MapData model(catalogue, 4);
  EXPECT_EQ(alerts, (std::vector<std::string>{"Error|Sorry, Map board data is lost"}));
  EXPECT_EQ(model.gid, 4);
  EXPECT_EQ(model.target, GoalTarget::Jelly);
  EXPECT_EQ(model.moveCount, 17);
  EXPECT_EQ(model.reducingMoveCount, 3);
  ASSERT_EQ(model.SubMapCount(), 1);
  EXPECT_TRUE(model.CurrentMapBoardData().isNewMap);
  EXPECT_EQ(MapData::main->moveCount, 12);
  EXPECT_EQ(MapData::main->SubMapCount(), 1);

  // On a French device the designer reads it in French.
  engine::Device::SetLanguageOverride("fr_FR.UTF-8");
  LocalizingStringManager::Instance()->Load(engine::Device::SystemLanguage());
  alerts.clear();
  // The model is thrown away at once; building it is enough to raise the alert.
  MapData{catalogue, 4};
  EXPECT_EQ(alerts, (std::vector<std::string>{"Erreur|Désolé, les données du plateau de ce niveau sont perdues."}));
}

// A level the rows lack keeps its number, so the editor saves it as a new
// level under that number and never over level 1; no level is numbered below 1.
TEST_F(LevelRows, LevelNumbersTheCatalogueLacks) {
  // The first round runs on an empty catalogue and the second on one that holds level 1. The
  // result must be the same, so a filled catalogue doesn't make level 77 fall back to a level it
  // knows.
  for (const bool empty : {true, false}) {
    if (!empty) {
      catalogue.ReceiveServerGameData({LevelRow(1)});
      catalogue.ReceiveServerMapData({MapRow(1, 1)});
    }
    const MapData missing(catalogue, 77);
    EXPECT_EQ(missing.gid, 77) << empty;
    EXPECT_TRUE(missing.isNewLevel);
    ASSERT_EQ(missing.SubMapCount(), 1);
    EXPECT_TRUE(missing.listBoardData[0]->isNewMap);
    // Zero and negative numbers throw in both rounds, also when there is no catalogue at all that
    // could be asked.
    for (const int32_t below : {0, -3}) EXPECT_THROW(MapData(catalogue, below), LevelDataError) << below;
  }
}

TEST_F(LevelRows, ModeParametersByGoalFamily) {
  // Each case gives a map_mode text, the values the model must hold after reading it, and the text
  // it writes back. That text often differs from the input, because it holds the goal family's own
  // parameters and spells out their defaults.
  struct Case {
    GoalTarget target;
    const char* text;
    int reducing, keepShow;
    std::array<int, 3> prob;
    std::array<int, 6> thrown;
    int direction;
    const char* written;
  };
  // The values a model has when the text says nothing. Short lists replace only the front:
  // Prob:50/50 gives 50/50/34, with the 34 from here, and ThrowProb:5 gives 5 and five zeros.
  // Entries past the end are ignored, and one that is no number counts as 0, so Prob:a/7 gives
  // 0/7/34.
  const std::array<int, 3> p0{33, 33, 34};
  const std::array<int, 6> t0{};
  const Case cases[] = {
      {GoalTarget::BringDown, "Prob:50/50", 0, 3, {50, 50, 34}, t0, 1, "KeepShow:3,Prob:50/50/34"},
      {GoalTarget::BringDown, "", 0, 3, p0, t0, 1, "KeepShow:3,Prob:33/33/34"},
      {GoalTarget::CollectCracker, "KeepShow:5,Prob:1/2/3/4", 0, 5, {1, 2, 3}, t0, 1, "KeepShow:5,Prob:1/2/3"},
      {GoalTarget::BringDown, "KeepShow:x,Prob:a/7", 0, 0, {0, 7, 34}, t0, 1, "KeepShow:0,Prob:0/7/34"},
      {GoalTarget::Score, "KeepShow:5,ReducingMoveCount:2", 2, 3, p0, t0, 1, "ReducingMoveCount:2,"},
      {GoalTarget::Jelly, "ReducingMoveCount", 0, 3, p0, t0, 1, ""},
      {GoalTarget::RescueVS, "ThrowProb:1/2/3/4/5/6/7,Prob:9", 0, 3, p0, {1, 2, 3, 4, 5, 6}, 1,
       "ThrowProb:1/2/3/4/5/6"},
      {GoalTarget::RescueVS, "ThrowProb:5", 0, 3, p0, {5, 0, 0, 0, 0, 0}, 1, "ThrowProb:5/0/0/0/0/0"},
      {GoalTarget::Digging, "Direction:3", 0, 3, p0, t0, 3, "Direction:3"},
      {GoalTarget::Digging, "Direction:up", 0, 3, p0, t0, 0, "Direction:0"},
      {GoalTarget::Pennivale, "Direction:3,ThrowProb:5", 0, 3, p0, t0, 1, ""},
  };
  for (const Case& c : cases) {
    // Which keys count depends on the goal family. KeepShow:5 is ignored on a Score level, which
    // stays at 3, and a Pennivale level reads neither Direction nor ThrowProb and writes an empty
    // text.
    SCOPED_TRACE(c.text);
    PacketGameLevelData level = LevelRow(1, c.target);
    level.map_mode = c.text;
    MapData::ResetClassState();
    const MapData model = Build(level, {MapRow(1, 1)});
    EXPECT_EQ(model.reducingMoveCount, c.reducing);
    EXPECT_EQ(model.keepShowBringDownObjectCount, c.keepShow);
    EXPECT_EQ(model.dropBringDownProb, c.prob);
    EXPECT_EQ(model.bossThrowObsProbs, c.thrown);
    EXPECT_EQ(model.diggingScrollDirection, c.direction);
    // Parameters that were ignored on reading are gone from the written text, so saving a level
    // also drops the keys that its goal family does not use.
    EXPECT_EQ(model.GetParamJsonFormat(), c.written);
  }
}

TEST_F(LevelRows, CollectGoalsWriter) {
  MapData model;
  // The second slot is empty and the fourth has a count of 0. Both are left out together with
  // their comma, so the text has no empty goal that a reader would count.
  model.collectBlocks = {MapDataCollectBlock("N1", 10), MapDataCollectBlock(), MapDataCollectBlock("O4", 3),
                         MapDataCollectBlock("N2", 0)};
  EXPECT_EQ(model.GetCollectJsonFormat(), "N1:10,O4:3");
  // A negative count is written, and still apart from its neighbours.
  model.collectBlocks[1] = MapDataCollectBlock("J", -2);
  EXPECT_EQ(model.GetCollectJsonFormat(), "N1:10,J:-2,O4:3");
  model.collectBlocks = {MapDataCollectBlock("N1", 10), MapDataCollectBlock("N2", -5)};
  EXPECT_EQ(model.GetCollectJsonFormat(), "N1:10,N2:-5");
  model.collectBlocks = {};
  EXPECT_EQ(model.GetCollectJsonFormat(), "");
}

// Each bad row is refused with a message that names its row, field and place.
TEST_F(LevelRows, MalformedRowsAreErrors) {
  struct Case {
    const char* field;
    std::string text;
    std::string mentions;
    std::string board = "";  // board_data when the case is in another field
  };
  // One code more than the 81 cells of a board of 9 by 9.
  const std::string tooMany = LevelText::Join(std::vector<std::string>(82, "R"), ",");
  // Numbers are read leniently before they are judged: in the weights "-3,0,x,0,0,0" the negative
  // one and the x both count as 0, so the row is refused for having no weight left. Cells, entries
  // and weights are named by place, cells from 0 and entries and weights from 1.
  const Case cases[] = {
      {"board_data", tooMany, "board_data: 82 cell codes, at most 81"},
      {"board_data", "N", "board_data cell 0 (0, 0) token 'N': needs at least 2 characters"},
      {"board_data", "R,NX", "cell 1 (1, 0) token 'NX': colour 'X' is no digit"},
      {"board_data", "N7", "token 'N7': colour 7 is not 0..6"},
      {"board_data", "R:RBN1", "token 'RBN1': needs at least 5 characters"},
      {"board_data", "R:RAIL9", "token 'RAIL9': needs at least 6 characters"},
      {"board_data", "R:RAIL95", "token 'RAIL95': coordinate 9 is off the board"},
      {"board_data", "R:TN", "token 'TN': needs at least 3"},
      {"board_data", "R:D", "token 'D': needs at least 2"},
      {"board_data", "R:O6", "token 'O6': a pastry bag needs the form O6.p1.p2"},
      {"board_data", "R:O6.1", "token 'O6.1': a pastry bag"},
      {"board_data", "O2.4", "token 'O2.4': block code 'O2.4': hit points 4 is not in 1..3"},
      {"board_data", "R:O3", "token 'O3': block code 'O3': part 2 is missing"},
      {"board_data", LevelFixture::BoardWithCell(8, 0, "R:RB21"), "cell 8 (8, 0) token 'RB21': a 2x1 rescue figure"},
      {"board_data", "R:RB12", "token 'RB12': a 1x2 rescue figure here leaves the board"},
      // Codes and tokens the reader once passed over, leaving a cell the designer did not mean.
      {"board_data", "R,R:XYZ", "cell 1 (1, 0) token 'XYZ': is no cell token"},
      {"board_data", "R:J,R:2", "cell 1 (1, 0) token '2': is no cell token"},
      {"board_data", "R:J::R", "cell 0 (0, 0) token '': is no cell token"},
      {"board_data", "Q7", "cell 0 (0, 0) token 'Q7': is no cell code"},
      {"board_data", "R,", "cell 1 (1, 0) token '': is no cell code"},
      {"board_data", "R:GX", "token 'GX': is no generator token"},
      {"board_data", "R:DX", "token 'DX': is no drop direction"},
      {"board_data", "R:R", "token 'R': is no rescue figure token"},
      {"board_data", "O13.1:x", "token 'x': is no cell token"},
      {"road", "04", "road: '04' has no ':'"},
      {"road", "0:84", "road entry gate '0': needs at least 2"},
      {"road", "94:84", "road entry gate '94': coordinate 9 is off the board"},
      {"road", "04:49", "road exit gate '49': coordinate 9"},
      {"moving", "12:21", "moving entry 1 '12:21': needs at least 4"},
      {"moving", "1234", "moving entry 1 '1234': needs the form"},
      {"moving", "0000:11,7071:31", "moving entry 2 '7071:31': the moving block leaves the board"},
      {"moving", "0808:10", "the moving block leaves the board"},
      {"moving", "0809:11", "coordinate 9 is off the board"},
      {"rotation", "44", "rotation entry 1 '44': needs the form"},
      {"rotation", "44:3", "rotation entry 1 '44:3': needs at least 2"},
      {"rotation", "00:3C", "the rotation square leaves the board"},
      {"rotation", "44:0C", "the rotation square leaves the board"},
      {"drop_block_prob", "1,1,1,1,1,1,1", "drop_block_prob: 7 colour weights, at most 6"},
      {"drop_block_prob", "0,0,0,0,0,0", "drop_block_prob: every colour weight is 0"},
      {"drop_block_prob", "-3,0,x,0,0,0", "every colour weight is 0"},
      {"drop_block_prob", "20000", "drop_block_prob weight 1: weight 20000 is above 10000"},
      {"drop", "GS|00=N9-5", "drop entry 1 'GS|00=N9-5': drop code 'N9' is not a special-drop code", "R:GS"},
      {"drop", "GS|00=N1", "drop entry 1 'GS|00=N1': drop 'N1' has no '-'", "R:GS"},
      {"drop", "GS|00=N1-99999", "weight 99999 is above", "R:GS"},
      {"drop", "GS|0", "drop entry 1 'GS|0': needs at least 5", "R:GS"},
      {"drop", "10=0,00=N1:N1:N1:N1:N1:N1:N1:N1", "drop entry 2 '00=N1:N1:N1:N1:N1:N1:N1:N1': 8 entries, at most 7", "R:G"},
      {"map_param", "Tutorial:9,0,1,1", "map_param 'Tutorial:9,0,1,1': tutorial coordinate 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.text);
    // This is the level's only sub-board row, but it has mid 2. It becomes the first board of the
    // model, so the message can name mid 2 only if it takes the number from the row and not from
    // the list.
    PacketGameMapData row = MapRow(6, 2, c.board);
    // A std::string makes the comparisons below compare the text; two const char pointers would be
    // compared by address.
    const std::string field = c.field;
    if (field == "board_data") row.board_data = c.text;
    if (field == "road") row.road = c.text;
    if (field == "moving") row.moving = c.text;
    if (field == "rotation") row.rotation = c.text;
    if (field == "drop_block_prob") row.drop_block_prob = c.text;
    if (field == "drop") row.drop = c.text;
    if (field == "map_param") row.map_param = c.text;
    // Many models are built within one test, so whatever MapData keeps in statics is cleared
    // before each of them.
    MapData::ResetClassState();
    try {
      const MapData model = Build(LevelRow(6, GoalTarget::Score, 2), {row});
      ADD_FAILURE() << "accepted";
    } catch (const LevelDataError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what.starts_with("sub-board row gid 6 mid 2, ")) << what;
      // The field is also checked by itself, since a caller can ask the error for it without
      // searching the message.
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

// Rows that read but could never be played refuse the whole pair, naming the
// level, and the sub-board and cell or goal; the catalogue keeps what it had.
TEST_F(LevelRows, LevelsThatCannotBePlayedAreRefused) {
  // A full board of 81 codes, random except for cell 0. Boards must be complete here, or they
  // would be refused for their size before the fault under test is reached.
  const auto board = [](const std::string& cell0) {
    std::vector<std::string> cells(81, "R");
    cells[0] = cell0;
    return LevelText::Join(cells, ",");
  };
  struct Case {
    const char* what;
    int32_t moves;
    std::string goals;
    std::string boardData;
    std::string weights;  // drop_block_prob
    std::string drop;
    std::string mentions;  // "" for a level that is accepted
  };
  // 81 codes, so the size is right, but each says that the cell does not exist.
  const std::string all0 = LevelText::Join(std::vector<std::string>(81, "0"), ",");
  const std::string codes80 = LevelText::Join(std::vector<std::string>(80, "R"), ",");
  // A colour goal needs a source for its colour. N5:5 is refused when no weight brings colour 5,
  // and is accepted once a cell, a number chocolate or a generator's drop list holds it. The
  // weights count from colour 1, so the 10 in sixth place is what allows N6.
  const Case cases[] = {
      {"a level as it should be", 20, "N1:10", board("R"), "", "", ""},
      {"no moves", 0, "N1:10", board("R"), "", "", "level row gid 5, move_count: 0 moves, a level needs at least 1"},
      {"moves below 0", -1, "N1:10", board("R"), "", "", "move_count: -1 moves"},
      {"a goal of no kind", 20, "N9:5", board("R"), "", "", "level row gid 5, collect_data goal 1 'N9': names no goal"},
      {"a goal count of 0", 20, "N1:10,N2:0", board("R"), "", "", "collect_data goal 2 'N2': asks for 0, at least 1"},
      {"a goal count that is no number", 20, "N2:x", board("R"), "", "", "goal 1 'N2': asks for 0"},
      {"a colour no weight brings", 20, "N5:5", board("R"), "", "", "goal 1 'N5': colour 5 is brought by none"},
      {"... but a cell holds it", 20, "N5:5", board("N5"), "", "", ""},
      {"... or a number chocolate", 20, "N5:5", board("O13.5:1"), "", "", ""},
      {"... or a generator drops it", 20, "N5:5", board("R:G"), "", "00=N5:0:0:0:0:0:0", ""},
      {"... or its weight", 20, "N6:5", board("R"), "0,0,0,0,0,10", "", ""},
      {"a board of 1 cell code", 20, "", "R", "", "", "sub-board row gid 5 mid 1, board_data: 1 cell codes, a board has 81"},
      {"a board of 80 cell codes", 20, "", codes80, "", "", "board_data: 80 cell codes"},
      {"an empty board", 20, "", "", "", "", "sub-board row gid 5 mid 1, board_data: empty"},
      {"a board without cells", 20, "", all0, "", "", "board_data: no cell of the board exists"},
      {"an unknown cell token", 20, "", board("R:J:XY"), "", "", "board_data cell 0 (0, 0) token 'XY': is no cell token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacketGameLevelData level = LevelRow(5);
    level.move_count = c.moves;
    level.collect_data = c.goals;
    PacketGameMapData map = MapRow(5, 1, c.boardData);
    map.drop_block_prob = c.weights;
    map.drop = c.drop;
    // Each case starts from its own catalogue holding level 1, so that a refusal can be compared
    // with contents that are not empty.
    LevelCatalogue installed;
    installed.ReceiveServerGameData({LevelRow(1)});
    const LevelCatalogue before = installed;
    const std::optional<std::string> refused = LevelRowMaker::InstallLevelPair(installed, {level}, {map});
    if (c.mentions.empty()) {
      // The text is read only when the check fails, and then the optional does hold a value.
      EXPECT_FALSE(refused.has_value()) << *refused;
      EXPECT_TRUE(installed.HasLevel(5));
      continue;
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find(c.mentions), std::string::npos) << *refused;
    // The whole catalogue is compared, so rows that were put in before the fault was found and
    // left behind would show.
    EXPECT_EQ(installed, before);
  }
}

TEST_F(LevelRows, MalformedLevelRowsAreErrors) {
  // The model is not looked at; building it is what throws.
  auto build = [this](PacketGameLevelData level) {
    const MapData model = Build(level, {MapRow(level.gid, 1)});
  };
  auto expectError = [&](PacketGameLevelData level, const std::string& mentions) {
    try {
      build(level);
      ADD_FAILURE() << mentions << ": accepted";
    } catch (const LevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(mentions), std::string::npos) << e.what();
    }
  };
  PacketGameLevelData level = LevelRow(8);
  level.collect_data = "N1:1,N2:1,N3:1,N4:1,N5:1";
  expectError(level, "level row gid 8, collect_data: 5 goals, at most 4");
  // Four goals and a comma at the end also count as five, because splitting keeps the empty piece
  // behind the last comma.
  level.collect_data = "N1:1,N2:1,N3:1,N4:1,";
  expectError(level, "collect_data: 5 goals");
  // Starting from a new row keeps the fault of the case before from being the one that is
  // reported.
  level = LevelRow(8);
  level.game_mode = 42;
  expectError(level, "level row gid 8, game_mode: 42 is no goal family");
  level = LevelRow(8);
  level.map_count = -1;
  expectError(level, "level row gid 8, map_count: -1 is not in 0..100");
  // The count is checked as a level is built, whatever number of sub-board rows came with it: 0 to
  // 100 are allowed.
  level.map_count = 100000;
  expectError(level, "map_count: 100000 is not in 0..100");
  level = LevelRow(8, GoalTarget::BringDown);
  // The second weight is the bad one, and weights are counted from 1. The limit itself is 10000,
  // so the 10001 in the last case is the smallest value that is refused.
  level.map_mode = "Prob:1/20000";
  expectError(level, "level row gid 8, map_mode Prob weight 2: weight 20000 is above 10000");
  level = LevelRow(8, GoalTarget::RescueVS);
  level.map_mode = "ThrowProb:1/2/3/4/5/10001";
  expectError(level, "map_mode ThrowProb weight 6");
}

TEST_F(LevelRows, EditorOperations) {
  MapData model;
  ASSERT_EQ(model.SubMapCount(), 1);
  // A model made without a catalogue starts with a board that is not marked new, unlike those
  // added by AddNewSubMap or made for a missing level.
  EXPECT_FALSE(model.CurrentMapBoardData().isNewMap);
  // The reference stays good when more boards are added or others removed, because the list holds
  // pointers and the boards themselves do not move.
  MapBoardData& second = model.AddNewSubMap();
  EXPECT_TRUE(second.isNewMap);
  model.AddNewSubMap();
  model.currentBoardDataIndex = 1;
  model.currentLineDataIndex = 4;
  EXPECT_EQ(&model.CurrentMapBoardData(), &second);
  model.currentBoardDataIndex = 7;  // past the end: the first
  EXPECT_EQ(&model.CurrentMapBoardData(), model.listBoardData[0].get());

  // There is no sixth board, so the call changes nothing.
  model.RemoveSubMap(5);
  EXPECT_EQ(model.SubMapCount(), 3);
  model.currentBoardDataIndex = 1;
  // Removing the board in front of the current one moves the index from 1 to 0, so the same board
  // stays current. The selected line goes back to 0.
  model.RemoveSubMap(0);
  EXPECT_EQ(model.SubMapCount(), 2);
  EXPECT_EQ(model.listBoardData[0].get(), &second);
  EXPECT_EQ(model.currentBoardDataIndex, 0);
  EXPECT_EQ(model.currentLineDataIndex, 0);

  model.currentBoardDataIndex = 1;
  const MapBoardData* kept = model.listBoardData[1].get();
  // Keeps the current board, here the second, and drops the rest; the pointer check shows that it
  // is the same object and not a copy.
  model.SetCurrentOneMap();
  ASSERT_EQ(model.SubMapCount(), 1);
  EXPECT_EQ(model.listBoardData[0].get(), kept);
  model.RemoveSubMap(0);  // never the last one
  EXPECT_EQ(model.SubMapCount(), 1);

  model.MapToolReset();
  EXPECT_EQ(model.collectBlocks[0], MapDataCollectBlock("O2.1", 555));
  // One of the nine generators is checked by position: (4, 8) lies in the top row, since y counts
  // from the bottom.
  EXPECT_EQ(model.CurrentMapBoardData().dicGeneratorDropBlock.size(), 9u);
  EXPECT_TRUE(model.CurrentMapBoardData().dicGeneratorDropBlock.contains(BoardPosition(4, 8)));

  // The goal set by the reset, O2.1, is not a rescue goal. Only the RB goal added next is counted,
  // by its count of 3 and not as one goal.
  EXPECT_EQ(model.GetRescueGingerManCount(), 0);
  model.collectBlocks[2] = MapDataCollectBlock("RB", 3);
  model.collectBlocks[3] = MapDataCollectBlock("N0D", 4);
  EXPECT_EQ(model.GetRescueGingerManCount(), 3);
  EXPECT_EQ(model.GetBringDownCount(), 4);

  model.Reset();
  EXPECT_EQ(model.SubMapCount(), 1);
  EXPECT_EQ(model.collectBlocks[0], MapDataCollectBlock());
}

TEST_F(LevelRows, CopyAndPasteKeepsTheCatalogue) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  LoadCatalogue(fixture);
  // Stands in for the editor's change of level. It builds the model from the catalogue as it is at
  // the moment of the call and makes it the current one, which is where the copy is looked for
  // below.
  MapData::hooks.editorChangeLevel = [this](int32_t gid) { MapData::main = std::make_unique<MapData>(catalogue, gid); };
  MapData::main = std::make_unique<MapData>(catalogue, 1);
  // Copies, not references, because they are compared with the catalogue after the paste.
  const PacketGameLevelData oldRow = catalogue.dicServerGameData.at(1);
  const auto oldBoards = catalogue.dicArrayServerMapData.at(1);

  // The target number comes first and the source second: level 1 takes over the contents of level
  // 10 but keeps its own number.
  LevelRowMaker::CopyAndPasteGameData(catalogue, 1, 10);
  const MapData& copy = *MapData::Main();
  EXPECT_EQ(copy.gid, 1);
  EXPECT_EQ(copy.target, GoalTarget::Digging);
  ASSERT_EQ(copy.SubMapCount(), 3);
  // Level 1 has one stored sub-board, but the pasted level has three. The second and third are
  // therefore marked new, while the first will replace a row that exists.
  EXPECT_EQ(copy.receivedServerMapCount, 1);
  EXPECT_FALSE(copy.listBoardData[0]->isNewMap);
  EXPECT_TRUE(copy.listBoardData[1]->isNewMap);
  EXPECT_TRUE(copy.listBoardData[2]->isNewMap);
  EXPECT_EQ(copy.listBoardData[1]->blocks.At(0, 8), IBlockType::Digging_HP1);
  // The paste lives only in the current model until it is saved; the rows of level 1 must be back
  // as they were.
  EXPECT_EQ(catalogue.dicServerGameData.at(1), oldRow);
  EXPECT_EQ(catalogue.dicArrayServerMapData.at(1), oldBoards);

  // A target that had no rows has none afterwards either.
  LevelRowMaker::CopyAndPasteGameData(catalogue, 500, 2);
  EXPECT_FALSE(catalogue.dicServerGameData.contains(500));
  EXPECT_FALSE(catalogue.dicArrayServerMapData.contains(500));
}

// A tool may check rows in a catalogue of its own while the game's stays as it is.
TEST_F(LevelRows, CataloguesShareNoRows) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  LevelCatalogue other;
  // An empty result means that the rows were installed; a refusal would hold its text.
  ASSERT_FALSE(LevelRowMaker::InstallLevelPair(other, fixture.levels, fixture.maps));
  EXPECT_EQ(other.LevelCount(), static_cast<int>(fixture.levels.size()));
  EXPECT_EQ(catalogue.LevelCount(), 0);
  EXPECT_TRUE(MapData(catalogue, 1).isNewLevel);

  catalogue.ReceiveServerGameData({LevelRow(1, GoalTarget::Jelly)});
  catalogue.ReceiveServerMapData({MapRow(1, 1)});
  EXPECT_EQ(MapData(catalogue, 1).target, GoalTarget::Jelly);
  EXPECT_EQ(MapData(other, 1).target, other.GetGoalTarget(1));
  // Makes sure the line above proves something: if the fixture's level 1 were a Jelly level too,
  // mixed-up catalogues would go unnoticed.
  EXPECT_NE(other.GetGoalTarget(1), GoalTarget::Jelly);
  EXPECT_EQ(other.LevelCount(), static_cast<int>(fixture.levels.size()));

  // A refused pair leaves the catalogue it was meant for as it was.
  const LevelCatalogue before = catalogue;
  // Two levels come with a sub-board for the first alone, and the pair is taken or refused as a
  // whole.
  EXPECT_TRUE(LevelRowMaker::InstallLevelPair(catalogue, {LevelRow(1), LevelRow(2)}, {MapRow(1, 1)}));
  EXPECT_EQ(catalogue, before);
}

// The one read of a level from the catalogue, for the lobby and the start popup.
TEST_F(LevelRows, ReadingALevelFromTheCatalogue) {
  PacketGameLevelData broken = LevelRow(2);
  broken.game_mode = 99;
  catalogue.ReceiveServerGameData({LevelRow(1), broken});
  catalogue.ReceiveServerMapData({MapRow(1, 1), MapRow(2, 1)});
  struct Case {
    int32_t gid;
    const char* why;
  } cases[] = {{1, ""}, {2, "game_mode: 99 is no goal family"}, {3, "no level row"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    std::string why;
    // Unlike the MapData constructor, ReadLevel does not throw on a bad row: it returns null and
    // puts the reason in `why`. A number without a row is refused as well, where the constructor
    // would start a new level.
    const std::unique_ptr<MapData> level = catalogue.ReadLevel(c.gid, why);
    EXPECT_EQ(level != nullptr, std::string(c.why).empty());
    // An empty text is found in any string, so for level 1 this passes by itself and the check
    // above decides.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }

  ASSERT_TRUE(catalogue.ReadMain(1));
  const MapData* current = MapData::Main();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->gid, 1);
  // A level that does not read keeps the current one.
  EXPECT_FALSE(catalogue.ReadMain(2));
  EXPECT_FALSE(catalogue.ReadMain(3));
  // Compares addresses, so the current level must be the same object and not one built again with
  // equal values.
  EXPECT_EQ(MapData::Main(), current);
}

TEST_F(LevelRows, DormantHelpers) {
  MapData model;
  model.target = GoalTarget::Jelly;
  // Only cell (0, 0) gets a chip. It is the first code of the written board, N4, and the next cell
  // is written as R.
  model.CurrentMapBoardData().SetChip(0, 0, ChipType::SimpleChip, 4);
  LevelRowMaker::AddNewServerData(catalogue, 12, model);
  // Stored rows keep the goal family as a number, and Jelly is 8. Changing the enum's values would
  // change what existing rows mean.
  EXPECT_EQ(catalogue.dicServerGameData.at(12).game_mode, 8);
  EXPECT_EQ(catalogue.dicServerGameData.at(12).map_count, 1);
  ASSERT_EQ(catalogue.dicArrayServerMapData.at(12).size(), 1u);
  EXPECT_TRUE(catalogue.dicArrayServerMapData.at(12)[0]->board_data.starts_with("N4,R,"));

  PacketGameLevelData special = LevelRow(3);
  special.collect_data = "N1:5,N0H:2";
  catalogue.ReceiveServerGameData({special, LevelRow(4)});
  // One special goal is enough: N0H counts even with the plain N1 before it.
  EXPECT_TRUE(catalogue.IsCollectMakeSpecial(3));
  EXPECT_FALSE(catalogue.IsCollectMakeSpecial(4));
  EXPECT_EQ(LevelText::Split(MapData::GetDefaultBoardData(), ',').size(), 81u);
  EXPECT_EQ(model.GetRescueBlockCount(), 0);
}

}  // namespace
