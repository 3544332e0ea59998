/*
 * Drives the level-setting panels with simulated taps and typing, then checks both what the
 * widgets show and what the level data holds. The weight and parameter tests create the panels
 * they need on the fixture's canvas, while the goal tests share one panel built in SetUp. A panel
 * is created first and the engine stepped once before its widgets are read or touched.
 * MapData::main and Board() are the shared state, so several panels in one test edit the same
 * level. A test that writes the level behind an open panel calls Refresh or Reset when the widgets
 * have to show the new values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorPanelFixture.h"
#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolMainMenuDrop.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolPanelWidgets.h"
#include "level/LevelLimits.h"

namespace {

using maptoolui::BarFill;

class LevelSettingPanelTest : public EditorPanelTest {};

TEST_F(LevelSettingPanelTest, ColourWeightsShowTheirTotalAndStackTheBarOnlyAt100) {
  MapToolMainMenuDrop* drop = MapToolMainMenuDrop::Create(canvas, {0, 0});
  engine::Engine::Step();
  MapToolWeightRows& rows = drop->rows;
  // The rows are retyped one at a time, so the total passes through other values on the way. What
  // is checked is the state after the sixth entry: 5 * 20 + 0 = 100.
  for (int i = 0; i < 6; ++i) Retype(rows.Inputs[static_cast<std::size_t>(i)].Get(), i < 5 ? "20" : "0");
  EXPECT_EQ(Board().dropBlockProb, (std::array<int, 6>{20, 20, 20, 20, 20, 0}));
  EXPECT_EQ(rows.TextTotalProb->text, "100%");
  EXPECT_EQ(rows.TextTotalProb->GetColor(), maptoolui::kWhite);
  EXPECT_FLOAT_EQ(rows.groupGraph->alpha, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(rows.ImageGraphs[static_cast<std::size_t>(i)]->ActiveSelf()) << i;
    // Fills are cumulative, not each row's own share: with weights of 20, row 0 fills to 0.2, row
    // 1 to 0.4 and row 4 to 1.0.
    EXPECT_FLOAT_EQ(BarFill(rows.ImageGraphs[static_cast<std::size_t>(i)].Get()), 0.2f * static_cast<float>(i + 1)) << i;
  }
  // A weight of 0 gets no segment in the bar, and its block picture is dimmed to 0.2 while a
  // weighted row's picture stays opaque.
  EXPECT_FALSE(rows.ImageGraphs[5]->ActiveSelf());
  EXPECT_FLOAT_EQ(rows.ImageBlocks[5]->GetColor().a, 0.2f);
  EXPECT_FLOAT_EQ(rows.ImageBlocks[0]->GetColor().a, 1);

  // 99: red, the bar fades and keeps its last fills.
  Tap(Find(drop->gameObject(), "0L"));
  // A button's name is the row index followed by L for minus or R for plus, so 0L takes row 0 from
  // 20 to 19 and the total to 99.
  EXPECT_EQ(Board().dropBlockProb[0], 19);
  EXPECT_EQ(rows.TextTotalProb->text, "99%");
  EXPECT_EQ(rows.TextTotalProb->GetColor(), maptoolui::kRed);
  EXPECT_FLOAT_EQ(rows.groupGraph->alpha, 0.2f);
  // Row 0 now weighs 19, so a recomputed fill would be 0.19. Finding 0.2 proves that the fills are
  // left alone while the total is off 100.
  EXPECT_FLOAT_EQ(BarFill(rows.ImageGraphs[0].Get()), 0.2f);
}

// One table drives row 1 of the drop weights, the bring-down weights and the boss-throw weights,
// since they share their limits. The buttons stop at 0 and 100, but typing goes up to
// LevelLimits::MaxWeight, which is why a typed 150 is kept.
TEST_F(LevelSettingPanelTest, WeightButtonsHoldTo0And100TypedWeightsToTheReadersRange) {
  MapToolMainMenuDrop* drop = MapToolMainMenuDrop::Create(canvas, {0, 0});
  MapToolMainMenuMode* mode = MapToolMainMenuMode::CreateWeights(canvas, {500, 0});
  engine::Engine::Step();
  // Each case sets either button or typed and leaves the other null; the loop branches on button.
  struct Case {
    const char* what;
    int before;
    const char* button;  // a button to tap, or nothing
    const char* typed;   // else the text typed
    int after;
  };
  const std::vector<Case> cases = {
      {"minus at 0", 0, "1L", nullptr, 0},
      {"plus at 100", 100, "1R", nullptr, 100},
      {"plus", 7, "1R", nullptr, 8},
      {"typed 150 stays", 3, nullptr, "150", 150},
      {"typed above the reader's limit", 3, nullptr, "20000", LevelLimits::MaxWeight},
      {"typed below 0", 3, nullptr, "-4", 0},
      {"not a number", 3, nullptr, "-", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The starting value is written straight into the level, so Refresh and Reset have to run
    // before the edit. Without them the fields would still show the previous case.
    Board().dropBlockProb[1] = c.before;
    MapData::main->dropBringDownProb[1] = c.before;
    MapData::main->bossThrowObsProbs[1] = c.before;
    drop->Refresh();
    mode->Reset();
    if (c.button != nullptr) {
      Tap(Find(drop->gameObject(), c.button));
      // On the mode panel the tap is checked through the bring-down weight. The boss-throw weight
      // is asserted only in the typed branch.
      Tap(Find(mode->gameObject(), c.button));
    } else {
      Retype(drop->rows.Inputs[1].Get(), c.typed);
      Retype(mode->bringDown.Inputs[1].Get(), c.typed);
      Retype(mode->bossThrow.Inputs[1].Get(), c.typed);
      EXPECT_EQ(MapData::main->bossThrowObsProbs[1], c.after);
    }
    EXPECT_EQ(Board().dropBlockProb[1], c.after);
    EXPECT_EQ(MapData::main->dropBringDownProb[1], c.after);
    // The field ends up showing the stored value, not the raw text: 20000 becomes the limit, -4
    // becomes 0 and a lone minus sign goes back to 3.
    EXPECT_EQ(drop->rows.Inputs[1]->GetText(), std::to_string(c.after));
  }
  // Button names that name no weight change nothing.
  const auto before = Board().dropBlockProb;
  // The names fail in different ways: 6 is one past the last of the six rows, x is no digit, 1
  // lacks its side and the empty name lacks both parts. They go straight to the handler, so no
  // button with such a name is needed.
  for (const char* name : {"6R", "9L", "xR", "1", ""}) drop->OnPressControlProbButton(name);
  mode->OnPressControlProbButton("3R");
  EXPECT_EQ(Board().dropBlockProb, before);
}

TEST_F(LevelSettingPanelTest, BringDownTotalAndKeepShowCount) {
  MapToolMainMenuMode* weights = MapToolMainMenuMode::CreateWeights(canvas, {0, 0});
  MapToolMainMenuMode* params = MapToolMainMenuMode::CreateParams(canvas, {500, 0});
  engine::Engine::Step();
  // The level's default 33, 33, 34 is a full bar.
  EXPECT_EQ(weights->bringDown.TextTotalProb->text, "100%");
  // The second segment ends at (33 + 33) / 100 = 0.66.
  EXPECT_FLOAT_EQ(BarFill(weights->bringDown.ImageGraphs[1].Get()), 0.66f);
  Tap(Find(weights->gameObject(), "2R"));
  // The third weight goes from 34 to 35. The buttons limit each weight on its own, so the total
  // may pass 100.
  EXPECT_EQ(weights->bringDown.TextTotalProb->text, "101%");

  params->SetBringDownKeepShowObject(5);
  EXPECT_EQ(params->InputFieldBringDownKeepShowObject->GetText(), "5");
  Retype(params->InputFieldBringDownKeepShowObject.Get(), "12");
  EXPECT_EQ(MapData::main->keepShowBringDownObjectCount, 12);
  Retype(params->InputFieldBringDownKeepShowObject.Get(), "-");
  // Text that is not a number stores 0 here, unlike in the weight fields, which return to the
  // value they had before.
  EXPECT_EQ(MapData::main->keepShowBringDownObjectCount, 0);
}

TEST_F(LevelSettingPanelTest, DiggingDirectionTogglesFollowTheLevelAndWriteIt) {
  // The direction is set before the panel exists, so the panel has to read it from the level.
  // Directions count from 1 and toggles from 0, so direction 3 switches on the toggle at index 2.
  MapData::main->diggingScrollDirection = 3;
  MapToolMainMenuMode* params = MapToolMainMenuMode::CreateParams(canvas, {0, 0});
  engine::Engine::Step();
  // Gathers the toggles' states afresh on each call, so that a single comparison proves both which
  // toggle is on and that the others are off.
  auto on = [&] {
    std::vector<bool> states;
    for (const auto& t : params->ToggleDiggingDirections) states.push_back(t->IsOn());
    return states;
  };
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true, false}));
  // 0 and 5 lie just outside the range 1 to 4. Neither may move the toggles, which keep showing
  // direction 3.
  for (int outside : {0, 5}) {
    params->SetDiggingDirection(outside);
    EXPECT_EQ(on(), (std::vector<bool>{false, false, true, false})) << outside;
  }
  // Toggle 0 writes direction 1, and the toggle for direction 3 has to go off with it.
  Tap(params->ToggleDiggingDirections[0]->gameObject());
  EXPECT_EQ(MapData::main->diggingScrollDirection, 1);
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(LevelSettingPanelTest, SubBoardPickersAddRemoveAndStepThroughTheLevelsSubBoards) {
  MapData::main->gid = 37;
  MapData::main->target = GoalTarget::Pennivale;
  MapData::main->AddNewSubMap();  // a level of two
  MapToolMainMenuMode* params = MapToolMainMenuMode::CreateParams(canvas, {0, 0});
  int rebuilds = 0;
  // Both pickers raise the same counter, so rebuilds is the sum of the callbacks from either one.
  for (MapToolSubLevelPicker* picker : {&params->subLevel, &params->subLevelDigging}) {
    picker->resetCurrentBoardData = [&] { ++rebuilds; };
  }
  engine::Engine::Step();
  params->ChangeLevel();
  engine::Dropdown* road = params->subLevel.dropdown.Get();
  // An option is labelled with the level's gid and the sub-board's number counted from 1, so index
  // 0 reads "37 - 1".
  EXPECT_EQ(road->options, (std::vector<std::string>{"37 - 1", "37 - 2"}));

  // The picker's own object is found first, so the button is looked up inside that picker and not
  // across the whole panel.
  Tap(Find(Find(params->gameObject(), "DropDownSubLevel"), "ButtonNew"));
  EXPECT_EQ(road->options, (std::vector<std::string>{"37 - 1", "37 - 2", "37 - 3"}));
  EXPECT_EQ(MapData::main->SubMapCount(), 3);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 2);
  EXPECT_TRUE(MapData::main->listBoardData[2]->isNewMap);
  EXPECT_EQ(road->Value(), 2);
  EXPECT_EQ(rebuilds, 1);

  // Next stays on the last; previous goes back one and shows it.
  Tap(Find(Find(params->gameObject(), "DropDownSubLevel"), "ButtonNext"));
  // The current index is 2 of three sub-boards, so there is nothing to move to and no rebuild is
  // asked for.
  EXPECT_EQ(rebuilds, 1);
  Tap(Find(Find(params->gameObject(), "DropDownSubLevel"), "ButtonPrev"));
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  EXPECT_EQ(rebuilds, 2);

  // Removing goes back to sub-board 1; the only one is kept.
  engine::GameObject* remove = Find(Find(params->gameObject(), "DropDownSubLevelDigging"), "ButtonRemove");
  // The values are the sub-board counts expected after each tap: 3 to 2, 2 to 1, then 1 again. The
  // boards were added through the other picker, so this also proves that both pickers work on the
  // same level.
  for (int left : {2, 1, 1}) {
    Tap(remove);
    EXPECT_EQ(MapData::main->SubMapCount(), left);
    EXPECT_EQ(MapData::main->currentBoardDataIndex, 0);
    EXPECT_EQ(params->subLevelDigging.dropdown->options.size(), static_cast<std::size_t>(left));
  }
  EXPECT_EQ(params->subLevelDigging.dropdown->options, (std::vector<std::string>{"37 - 1"}));
}

// Builds one goal panel for each test and records its two callbacks. topMenuRefreshes counts
// calls, while rescueLayer keeps the flags in the order they came, so a test can compare the whole
// sequence.
class GoalPanelTest : public EditorPanelTest {
 protected:
  MapToolMainMenuCollect* goals = nullptr;
  int topMenuRefreshes = 0;
  std::vector<bool> rescueLayer;

  // The base SetUp runs first because Create needs the fixture's canvas. The callbacks are
  // attached before the first Step, so calls made during that step are recorded too.
  void SetUp() override {
    EditorPanelTest::SetUp();
    goals = MapToolMainMenuCollect::Create(canvas, {0, 0});
    goals->refreshTopMenuCollect = [this] { ++topMenuRefreshes; };
    goals->showRescueBearLayer = [this](bool on) { rescueLayer.push_back(on); };
    engine::Engine::Step();
  }
  // Returns a reference, so a test can also write a goal directly, without going through the
  // panel.
  MapDataCollectBlock& Goal(int i) { return MapData::main->collectBlocks[static_cast<std::size_t>(i)]; }
  engine::InputField* Count(int i) { return goals->InputCollectCount[static_cast<std::size_t>(i)].Get(); }
  // Opens goal i's code list and taps the code's button.
  void Choose(int i, const std::string& code) {
    // This tap switches the toggle over. On a goal that is already being chosen it would switch
    // the toggle off and close the lists, so Choose is meant for a goal whose toggle is still off.
    Tap(goals->ToggleCollectBlocks[static_cast<std::size_t>(i)]->gameObject());
    Tap(Find(goals->ObjListSelectCollectBlock.Get(), code));
  }
};

TEST_F(GoalPanelTest, AGoalsCodeIsChosenFromTheListAndClearedByX) {
  EXPECT_FALSE(goals->ObjListSelectCollectBlock->ActiveSelf());
  // A code button with no goal being chosen does nothing.
  goals->OnPressSelectBlock("O1");
  EXPECT_TRUE(Goal(0).blockType.empty());

  Choose(1, "O1");
  EXPECT_EQ(goals->selectedBlockIndex, 1);
  EXPECT_TRUE(goals->ObjListSelectCollectBlock->ActiveSelf());
  EXPECT_EQ(Goal(1).blockType, "O1");
  EXPECT_TRUE(goals->ImageBlocks[1]->Enabled());
  EXPECT_FLOAT_EQ(goals->ImageBlocks[1]->GetColor().a, 0.2f);  // no count yet

  // The rescue code shows the rescue list and the board's rescue layer.
  Tap(Find(goals->ObjListSelectCollectBlock.Get(), "RB"));
  // The list stays open after a choice, so a second code can be tapped straight away; it replaces
  // O1 on the same goal.
  EXPECT_EQ(Goal(1).blockType, "RB");
  EXPECT_TRUE(goals->ObjListSelectRescueBear->ActiveSelf());
  // The single entry also proves that choosing O1 before it did not call for the rescue layer.
  EXPECT_EQ(rescueLayer, (std::vector<bool>{true}));

  // With Shift held the goal is left alone.
  engine::Input::QueueKey(engine::KeyCode::LeftShift, true);
  Tap(Find(goals->ObjListSelectCollectBlock.Get(), "J"));
  engine::Input::QueueKey(engine::KeyCode::LeftShift, false);
  // The release is only queued, so a step is run to let the engine take it in before the next tap,
  // which must act without Shift.
  engine::Engine::Step();
  EXPECT_EQ(Goal(1).blockType, "RB");

  // The count is made non-zero first, so that X can be seen to reset the count as well as the
  // code.
  Goal(1).count = 4;
  Tap(Find(goals->ObjListSelectCollectBlock.Get(), "X"));
  EXPECT_TRUE(Goal(1).blockType.empty());
  EXPECT_EQ(Goal(1).count, 0);
  EXPECT_FALSE(goals->ImageBlocks[1]->Enabled());

  // Its toggle switched off closes the lists; Reset forgets the choice.
  Tap(goals->ToggleCollectBlocks[1]->gameObject());
  EXPECT_EQ(goals->selectedBlockIndex, -1);
  EXPECT_FALSE(goals->ObjListSelectCollectBlock->ActiveSelf());
  Choose(2, "N3");
  goals->Reset();
  EXPECT_EQ(goals->selectedBlockIndex, -1);
  EXPECT_FALSE(goals->ObjListSelectCollectBlock->ActiveSelf());
  // Just a lower bound: how often a single edit refreshes the top menu is left open.
  EXPECT_GT(topMenuRefreshes, 0);
}

TEST_F(GoalPanelTest, TypedAndSteppedCountsKeepToWhatAGoalCanAskFor) {
  // Goal 0 gets a code and goal 1 stays without one, because the table needs both kinds.
  Goal(0) = MapDataCollectBlock("O1", 5);
  goals->Refresh();
  struct Case {
    int goal;
    const char* typed;
    int count;
    const char* shown;
  };
  // The rows run in order and build on each other: the refused -3 brings back the 12 typed before
  // it, and the last row still finds the 0 stored two rows earlier. A refused number is replaced
  // in the field by the stored one, but text that is no number stays as typed. The shown "9999" is
  // spelled out, so it has to change together with LevelLimits::MaxGoalCount.
  const std::vector<Case> cases = {
      {0, "12", 12, "12"},
      {0, "-3", 12, "12"},  // refused: a goal cannot ask for fewer than none
      {0, "99999", LevelLimits::MaxGoalCount, "9999"},
      {0, "0", 0, "0"},
      {1, "7", 0, "0"},  // a goal without a code keeps no count
      {0, "-", 0, "-"},  // not a number: nothing changes
  };
  for (const Case& c : cases) {
    Retype(Count(c.goal), c.typed);
    EXPECT_EQ(Goal(c.goal).count, c.count) << c.typed;
    EXPECT_EQ(Count(c.goal)->GetText(), c.shown) << c.typed;
  }
  Goal(0).count = 1;
  goals->Refresh();
  // The first tap takes 1 to 0 and the second has to stay there.
  for (int i = 0; i < 2; ++i) Tap(Find(goals->gameObject(), "0L"));
  EXPECT_EQ(Goal(0).count, 0);
  Tap(Find(goals->gameObject(), "0R"));
  EXPECT_EQ(Goal(0).count, 1);
  Tap(Find(goals->gameObject(), "1R"));  // no code: left alone
  EXPECT_EQ(Goal(1).count, 0);
  // Names that name no goal are ignored.
  for (const char* name : {"4R", "9L", "-R", "R", ""}) goals->OnPressControlCountButton(name);
  // Goal 0 is the one to check, because a bad name wrongly read as index 0 would change it.
  EXPECT_EQ(Goal(0).count, 1);
}

TEST_F(GoalPanelTest, TheCounterCountsTheCellsAGoalKindFinds) {
  MapBoardData& board = Board();
  // Fills row by row: 0 to 8 cover the whole of row 0, and 9 gives column 0 of row 1.
  for (int x = 0; x < 10; ++x) board.jellyTile.At(x % 9, x / 9) = true;  // 10 jelly cells
  board.blocks.At(0, 0) = IBlockType::Crunky_HP2;
  board.blocks.At(1, 0) = IBlockType::Crunky_HP3;
  board.blocks.At(2, 2) = IBlockType::ChocolateJail;
  board.blocks.At(3, 3) = IBlockType::Digging_HP1_Collect;
  // The stored value is 2 but the B1 goal expects 1: cells are counted, not the values in them.
  board.rockCandyTile.At(4, 4) = 2;
  board.rescueGinerManSize.At(5, 5) = RescueGingerManSize::Size1x2;
  struct Case {
    const char* code;
    int count;  // after counting; 3 is the count before
  };
  // The jelly goal counts the cells that have no jelly yet: 81 - 10 = 71. O2.2 finds both the HP2
  // and the HP3 block, hence 2.
  const std::vector<Case> cases = {
      {"J", 71}, {"O2.2", 2}, {"O1", 1}, {"O8", 1}, {"B1", 1}, {"RB", 1},
      {"N1", 3},  // a colour goal has no rule: unchanged
      {"O4", 3},  // nothing on the board: unchanged
  };
  for (const Case& c : cases) {
    // Each case starts at 3, a number none of the successful counts gives, so an unchanged goal
    // can be told from one that was counted.
    Goal(2) = MapDataCollectBlock(c.code, 3);
    Tap(Find(goals->gameObject(), "ButtonAutoSet2"));
    EXPECT_EQ(Goal(2).count, c.count) << c.code;
  }
  // A cell that does not exist is not counted.
  board.slots.At(8, 8) = false;
  // Cell (8, 8) had no jelly and was one of the 71, so taking the cell away leaves 70. The
  // counting function is static and needs neither a panel nor a goal.
  EXPECT_EQ(MapToolMainMenuCollect::CountOnBoard(CollectBlockType::Jelly, board), 70);
  // A goal without a code is not counted.
  Goal(3).Clear();
  Tap(Find(goals->gameObject(), "ButtonAutoSet3"));
  EXPECT_EQ(Goal(3).count, 0);
}

}  // namespace
