#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "board/ContentAssistant.h"
#include "board/SlotForChip.h"
#include "engine/Canvas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "support/BoardFixture.h"
#include "support/ErrorLog.h"
#include "ui/InGameHudView.h"

namespace {

using engine::Engine;
using Rows = std::vector<std::string>;
using engine::Vec3;

// Frames of 1/50 s.
constexpr int kFramesPerSecond = 50;

std::vector<std::string> FullBoard(const std::string& code = "E") {
  std::string row = code;
  for (int x = 1; x < 9; ++x) row += " " + code;
  return std::vector<std::string>(9, row);
}

// Levels of several sub-boards played through the change as the road
// routine starts it; the board is still from the start.
class SubBoardChangeTest : public BoardTest {
 protected:
  // Sub-boards with their roads ("xy:xy"); the last one has no exit.
  struct SubBoard {
    std::vector<std::string> rows;
    std::string road;
  };

  void BuildRoadLevel(const std::vector<SubBoard>& subBoards) {
    std::vector<PacketGameMapData> rows;
    for (const SubBoard& s : subBoards) {
      PacketGameMapData row = BoardRow(s.rows);
      row.road = s.road;
      rows.push_back(row);
    }
    BuildLevel(rows, GoalTarget::Pennivale);
  }

  engine::RoutineHandle StartChange() { return engine::Scheduler::Shared().Start(board->GoNextMapOrClear()); }

  // Runs a change to its end; false when it did not end in 10 s.
  bool Change() {
    engine::RoutineHandle h = StartChange();
    return Engine::StepUntil([&h] { return !h.IsRunning(); }, 10 * kFramesPerSecond) >= 0;
  }

  Vec3 CameraAt() const { return levelScene.camera->gameObject()->Position(); }
};

// The next board's cells, layers and border are made while the change
// waits, so the frame that builds it only wakes them.
TEST_F(SubBoardChangeTest, TheNextBoardsCellsAreMadeWhileTheChangeWaitsAndTheBuildWakesThem) {
  BuildRoadLevel({{FullBoard(), "00:48"}, {{"E E E"}, "00:20"}});
  const engine::WeakRef<engine::GameObject> oldGroup = board->slotGroup.Get();
  engine::RoutineHandle h = StartChange();
  ASSERT_GE(Engine::StepUntil([this] { return game->IsMovingNextMap; }, kFramesPerSecond), 0);
  Engine::StepFrames(5);
  const int prepared = ContentAssistant::main->PreparedCount();
  const auto built = [&] { return board->slotGroup.Get() != nullptr && board->slotGroup.Get() != oldGroup.Get(); };
  ASSERT_GE(Engine::StepUntil(built, kFramesPerSecond), 0);
  // Three cells, their milk layers and every piece of the border, all woken.
  ASSERT_NE(board->BoardOutlineGroup.Get(), nullptr);
  const int border = static_cast<int>(board->BoardOutlineGroup.Get()->ChildCount());
  EXPECT_GT(border, 0);
  EXPECT_EQ(prepared, 6 + border);
  EXPECT_EQ(ContentAssistant::main->PreparedCount(), 0);
  const std::vector<Slot*> cells = board->slotGroup.Get()->GetComponentsInChildren<Slot>();
  EXPECT_EQ(cells.size(), 3u);
  for (const Slot* cell : cells) {
    EXPECT_TRUE(cell->gameObject()->ActiveInHierarchy());
    ASSERT_NE(cell->MilkLayer.Get(), nullptr);
    EXPECT_EQ(cell->MilkLayer.Get()->gameObject()->Parent(), cell->gameObject());
  }
  ASSERT_GE(Engine::StepUntil([&h] { return !h.IsRunning(); }, 2 * kFramesPerSecond), 0);
}

// The plain chips the next board will likely hold wait in their pool by
// the build, which takes them rather than making its own.
TEST_F(SubBoardChangeTest, TheNextBoardsChipsAreMadeWhileTheChangeWaits) {
  BuildRoadLevel({{FullBoard(), "00:48"}, {FullBoard("R"), "00:20"}});
  engine::SpawnPool* pool = PoolExtension::FindPoolGameBlocks();
  ASSERT_NE(pool, nullptr);
  const auto idleChips = [pool] {
    std::set<const engine::GameObject*> idle;
    engine::GameObject* home = pool->gameObject();
    for (size_t i = 0; i < home->ChildCount(); ++i)
      if (engine::GameObject* g = home->Child(i); !g->ActiveSelf() && g->GetComponent<Chip>() != nullptr)
        idle.insert(g);
    return idle;
  };
  const std::set<const engine::GameObject*> before = idleChips();
  const engine::WeakRef<engine::GameObject> oldGroup = board->slotGroup.Get();
  std::set<const engine::GameObject*> ahead;
  engine::RoutineHandle h = StartChange();
  // What waits idle in the frame before the build.
  const auto built = [&] {
    if (board->slotGroup.Get() != nullptr && board->slotGroup.Get() != oldGroup.Get()) return true;
    ahead = idleChips();
    return false;
  };
  ASSERT_GE(Engine::StepUntil(built, 2 * kFramesPerSecond), 0);
  int fromAhead = 0, chips = 0;
  for (const Slot* cell : board->slotGroup.Get()->GetComponentsInChildren<Slot>())
    if (const Chip* chip = cell->GetChip()) {
      ++chips;
      fromAhead += ahead.contains(chip->gameObject()) && !before.contains(chip->gameObject()) ? 1 : 0;
    }
  EXPECT_EQ(chips, 81);
  // The colours are drawn by the build, so a colour may run past its guess.
  EXPECT_GE(fromAhead, 70);
  ASSERT_GE(Engine::StepUntil([&h] { return !h.IsRunning(); }, 2 * kFramesPerSecond), 0);
}

TEST_F(SubBoardChangeTest, TheChangeWaitsForAStillBoardThenSlidesInOneSecond) {
  BuildRoadLevel({{FullBoard(), "00:48"}, {{"E E E"}, "00:20"}});
  std::vector<std::string> calls;
  BoardManager::subBoardHooks.enableGameCameraMasking = [&calls](int kind) {
    calls.push_back("mask " + std::to_string(kind));
  };
  BoardManager::subBoardHooks.disableGameCameraMasking = [&calls] { calls.push_back("unmask"); };
  engine::GameObject* oldGroup = board->slotGroup.Get();
  const engine::WeakRef<engine::GameObject> oldRef = oldGroup;
  const Vec3 oldAt = oldGroup->Position();
  const Vec3 cameraFrom = CameraAt();
  game->bestMove = GameMain::Move{};

  // A chip on its way holds the change: the board is not still.
  game->gravity = 1;
  engine::RoutineHandle h = StartChange();
  EXPECT_EQ(board->CurrentMapIndex, 1);  // raised at once
  Engine::StepFrames(30);
  EXPECT_FALSE(game->IsMovingNextMap);
  game->gravity = 0;

  // Frames from the board becoming still to each step of the change.
  int frame = 0, moving = -1, masked = -1, groupGone = -1, built = -1, ended = -1;
  Vec3 cameraHalfway;
  while (h.IsRunning() && frame < 10 * kFramesPerSecond) {
    Engine::Step();
    ++frame;
    if (moving < 0 && game->IsMovingNextMap) moving = frame;
    if (masked < 0 && !calls.empty()) masked = frame;
    if (groupGone < 0 && board->slotGroup.Get() == nullptr) {
      groupGone = frame;
      // Nothing on the old board falls any more.
      EXPECT_TRUE(oldGroup->GetComponentsInChildren<SlotGravity>(true).empty());
      EXPECT_FALSE(oldGroup->GetComponentsInChildren<Slot>(true).empty());
    }
    if (built < 0 && board->slotGroup.Get() != nullptr && board->slotGroup.Get() != oldGroup) {
      built = frame;
      EXPECT_TRUE(board->oldSlotGroup);
      // Each board has its own outline while both are on screen.
      EXPECT_NE(oldGroup->FindChild("outline"), nullptr);
      EXPECT_TRUE(board->BoardOutlineGroup.Get() != nullptr && board->BoardOutlineGroup.Get()->Parent() == board->slotGroup.Get());
    }
    if (built > 0 && frame == built + kFramesPerSecond / 2) cameraHalfway = CameraAt();
    if (game->IsMovingNextMap) ended = frame;
  }
  ASSERT_FALSE(h.IsRunning());
  // The still wait: more than 0.1 s, six frames that all find the board
  // still; the change goes on in the seventh.
  EXPECT_EQ(moving, 7);
  // 0.75 s, then the old group is put aside for one frame, then 1 s of slide.
  EXPECT_EQ(masked - moving, 38);
  EXPECT_EQ(groupGone, masked);
  EXPECT_EQ(built - groupGone, 1);
  EXPECT_EQ(ended + 1 - built, kFramesPerSecond);
  EXPECT_FALSE(game->IsMovingNextMap);
  EXPECT_EQ(calls, (std::vector<std::string>{"mask 0", "unmask"}));

  EXPECT_FALSE(game->bestMove.has_value());
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  EXPECT_EQ(MapData::main->currentLineDataIndex, 0);
  EXPECT_EQ(board->boardData, &MapData::main->CurrentMapBoardData());
  ASSERT_NE(At(2, 0), nullptr);
  EXPECT_EQ(At(3, 0), nullptr);
  // The next board is a board and a pitch above; the camera came with it.
  const Vec3 up{0, 680, 0};
  EXPECT_EQ(board->slotGroup.Get()->Position(), oldAt + up);
  EXPECT_EQ(CameraAt(), cameraFrom + up);
  EXPECT_GT(cameraHalfway.y, cameraFrom.y + 68);
  EXPECT_LT(cameraHalfway.y, cameraFrom.y + 680 - 68);
  EXPECT_FALSE(board->oldSlotGroup);
  Engine::Step();
  EXPECT_FALSE(oldRef);  // the old board is gone
}

TEST_F(SubBoardChangeTest, ALevelLeftDuringAChangeEndsItAndTakesTheOldBoardAlong) {
  struct Case {
    const char* when;
    int framesAfterStart;
    bool slid;
  };
  // The change begins 7 frames after the start; the old board is put aside 38 frames later.
  const Case cases[] = {{"in the first wait", 20, false}, {"in the slide", 60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Engine::Reset();
    SetUp();
    BuildRoadLevel({{{"N1 N2 N3"}, "00:20"}, {{"N4 N5"}, "00:20"}});
    int unmasked = 0;
    BoardManager::subBoardHooks.disableGameCameraMasking = [&unmasked] { ++unmasked; };
    const engine::WeakRef<engine::GameObject> oldRef = board->slotGroup;
    StartChange();
    Engine::StepFrames(c.framesAfterStart);
    ASSERT_TRUE(game->IsMovingNextMap);
    ASSERT_EQ(static_cast<bool>(board->oldSlotGroup), c.slid);

    // As the level's quit does: every routine stops, the board goes.
    engine::Scheduler::Shared().StopAll();
    board->RemoveBoard();
    Engine::Step();
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(board->oldSlotGroup);
    EXPECT_FALSE(game->IsMovingNextMap);
    EXPECT_EQ(unmasked, c.slid ? 1 : 0);
    EXPECT_EQ(engine::Pools::Get("Blocks").SpawnedCount(), 0);
  }
}

TEST_F(SubBoardChangeTest, TheNextBoardLiesBeyondTheOldExitGate) {
  struct Case {
    const char* exit;
    Vec3 direction;
  };
  const Case cases[] = {
      {"48", {0, 1, 0}},   // top row: above
      {"40", {0, -1, 0}},  // bottom row: below
      {"03", {-1, 0, 0}},  // left column: to the left
      {"83", {1, 0, 0}},   // right column: to the right
      {"44", {1, 0, 0}},   // inside the board: to the right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit);
    Engine::Reset();
    SetUp();
    BuildRoadLevel({{FullBoard(), std::string("00:") + c.exit}, {{"E E E"}, "00:20"}});
    const Vec3 oldAt = board->slotGroup.Get()->Position();
    const Vec3 cameraFrom = CameraAt();
    ASSERT_TRUE(Change());
    EXPECT_EQ(board->slotGroup.Get()->Position(), oldAt + c.direction * 680);
    EXPECT_EQ(CameraAt(), cameraFrom + c.direction * 680);
  }
}

TEST_F(SubBoardChangeTest, ThreeSubBoardsChangeTwiceAndTheLastConnectionChangesNothing) {
  // Each exit lies on the bottom row: each board comes in below the last.
  BuildRoadLevel({{{"E E E"}, "00:20"}, {{"E E E"}, "00:20"}, {{"E E E"}, "00:20"}});
  const Vec3 cameraFrom = CameraAt();
  ASSERT_TRUE(Change());
  ASSERT_TRUE(Change());
  EXPECT_EQ(board->CurrentMapIndex, 2);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 2);
  EXPECT_EQ(CameraAt(), cameraFrom + Vec3({0, -1360, 0}));

  engine::GameObject* last = board->slotGroup.Get();
  engine::RoutineHandle h = StartChange();
  EXPECT_FALSE(h.IsRunning());  // over at once
  Engine::StepFrames(3 * kFramesPerSecond);
  EXPECT_EQ(board->CurrentMapIndex, 3);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 2);
  EXPECT_EQ(board->slotGroup.Get(), last);
  EXPECT_FALSE(game->IsMovingNextMap);
  EXPECT_EQ(CameraAt(), cameraFrom + Vec3({0, -1360, 0}));
}

TEST_F(SubBoardChangeTest, TheOldBoardsPooledPiecesGoBackAndTheNewGridKeepsItsChips) {
  BuildRoadLevel({{{"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"}, "00:22"}, {{"N4 N5 E"}, "00:20"}});
  engine::SpawnPool& blocks = engine::Pools::Get("Blocks");
  std::vector<engine::GameObject*> oldChips;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) oldChips.push_back(ChipAt(x, y)->gameObject());
  EXPECT_EQ(blocks.SpawnedCount(), 9);

  // The old board goes while the old cells still stand until the frame's end.
  engine::RoutineHandle h = StartChange();
  ASSERT_GE(Engine::StepUntil([this] { return board->oldSlotGroup && board->slotGroup; }, 200), 0);
  board->ReleaseOldSlotGroup();
  EXPECT_EQ(blocks.SpawnedCount(), 2);
  for (engine::GameObject* chip : oldChips) EXPECT_FALSE(blocks.IsSpawned(chip));
  EXPECT_EQ(Board(3, 1), (Rows{"N4 N5 E"}));
  const MapBoardData& grid = *board->boardData;
  EXPECT_EQ(grid.chips.At(0, 0), 3);
  EXPECT_EQ(grid.chips.At(1, 0), 4);
  EXPECT_EQ(grid.chips.At(2, 0), -1);
  // The old chips come out of the pool again for the new board at once,
  // and leave its grid as it is.
  for (int i = 0; i < 9; ++i) {
    Chip* chip = board->GetNewSimpleChip(2, 0, board->GetSlotPosition(2, 0), i % 6);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(grid.chips.At(0, 0), 3) << i;
    EXPECT_EQ(grid.chips.At(1, 0), 4) << i;
  }
  EXPECT_GE(Engine::StepUntil([&h] { return !h.IsRunning(); }, 200), 0);
  EXPECT_FALSE(game->IsMovingNextMap);
}

// The level ends there (the alarm and the way out are the level start's);
// nothing of the old board goes.
TEST_F(SubBoardChangeTest, ANextSubBoardThatCannotBeBuiltEndsPlayWithTheOldBoardInView) {
  BuildRoadLevel({{{"N1 N2 N3"}, "00:20"}, {{"E E E"}, "00:20"}});
  MapBoardData& next = *MapData::main->listBoardData[1];
  for (int x = 0; x < 3; ++x) next.yarn.At(x, 5) = true;
  next.clothButton.At(0, 5) = next.clothButton.At(2, 5) = 1;
  engine::GameObject* group = board->slotGroup.Get();
  const Vec3 cameraFrom = CameraAt();

  tests::ExpectErrorLog expect("next sub-board cannot be built");
  ASSERT_TRUE(Change());
  Engine::StepFrames(3 * kFramesPerSecond);
  EXPECT_EQ(board->CurrentMapIndex, 0);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 0);
  EXPECT_EQ(board->slotGroup.Get(), group);
  EXPECT_FALSE(game->IsMovingNextMap);
  EXPECT_EQ(CameraAt(), cameraFrom);
  EXPECT_EQ(Board(3, 1), (Rows{"N1 N2 N3"}));
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(expect.Seen(), 1);
}

// One pitch takes movingTime; the cube root makes long moves relatively quicker.
TEST_F(SubBoardChangeTest, ACellMoveTakesTheCubeRootOfItsPitchesTimesTheMovingTime) {
  struct Case {
    int toX;
    float factor;
  };
  const Case cases[] = {{1, 1.0f}, {2, std::cbrt(2.0f)}, {8, 2.0f}};
  constexpr float kMovingTime = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toX);
    Engine::Reset();
    SetUp();
    Build({"N1 0 0 0 0 0 0 0 0"});
    Slot* cell = At(0, 0);
    const Vec3 target = board->GetSlotPosition(c.toX, 0);
    const float t = board->MoveSlot(0, 0, c.toX, 0, kMovingTime, engine::Ease::Linear);
    EXPECT_NEAR(t, c.factor * kMovingTime, 1e-5f);
    EXPECT_EQ(At(c.toX, 0), cell);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(board->boardData->chips.At(c.toX, 0), 0);
    EXPECT_FALSE(board->boardData->slots.At(0, 0));

    const int frames = static_cast<int>(std::ceil(t * kFramesPerSecond - 1e-3f));
    Engine::StepFrames(frames - 1);
    EXPECT_LT(cell->gameObject()->Position().x, target.x - 0.5f);
    Engine::Step();
    EXPECT_EQ(cell->gameObject()->Position(), target);
    EXPECT_EQ(ChipAt(c.toX, 0)->ParentCell(), cell);
  }
  // No cell to move: nothing moves and the time comes back unchanged.
  EXPECT_EQ(board->MoveSlot(0, 0, 1, 0, kMovingTime, engine::Ease::Linear), kMovingTime);
}

// The board through the HUD's layout, the camera and the pointer.
class SubBoardChangeInputTest : public InputTest {};

TEST_F(SubBoardChangeInputTest, AfterTheSlideTheHudInputAndEffectsAgreeOnTheNewBoard) {
  InGameHudView::Build(*hud);
  engine::Canvas::ForceUpdateCanvases();
  PacketGameMapData first = BoardRow(FullBoard());
  first.road = "00:48";
  PacketGameMapData second = BoardRow({"E E E", "E E E"});
  second.road = "00:20";
  BuildLevel({first, second}, GoalTarget::Pennivale);
  board->slotGroup.Get()->SetPosition(hud->GetBoardPosition());
  const Vec3 offsetFromHud = board->slotGroup.Get()->Position() - hud->GetBoardPosition();
  const engine::Vec2 screenOfCell = ScreenOf(1, 1);
  engine::GameObject* backdrop = camera->gameObject()->FindChild("Background");
  ASSERT_NE(backdrop, nullptr);
  const Vec3 backdropOnScreen = camera->WorldToScreenPoint(backdrop->Position());

  engine::RoutineHandle h = engine::Scheduler::Shared().Start(board->GoNextMapOrClear());
  ASSERT_GE(Engine::StepUntil([&h] { return !h.IsRunning(); }, 500), 0);
  for (const auto& [key, ref] : board->slots)
    if (Slot* cell = ref.Get()) cell->gameObject()->AddComponent<engine::Collider2D>(engine::Vec2{68, 68});
  engine::Canvas::ForceUpdateCanvases();

  // The HUD rode along with the camera: the board keeps its place on it.
  const Vec3 fromHud = board->slotGroup.Get()->Position() - hud->GetBoardPosition();
  EXPECT_NEAR(fromHud.x, offsetFromHud.x, 0.01f);
  EXPECT_NEAR(fromHud.y, offsetFromHud.y, 0.01f);
  // The cell of the new board shows where the old one's did, and a press there takes it.
  EXPECT_NEAR(ScreenOf(1, 1).x, screenOfCell.x, 0.01f);
  EXPECT_NEAR(ScreenOf(1, 1).y, screenOfCell.y, 0.01f);
  Down(screenOfCell);
  EXPECT_EQ(control->GetSlotFromTouch(), At(1, 1));
  // The backdrop came along.
  EXPECT_NEAR(camera->WorldToScreenPoint(backdrop->Position()).y, backdropOnScreen.y, 0.01f);
  // Effects drawn by the effect camera land on the same spot.
  const Vec3 cell = At(1, 1)->gameObject()->Position();
  const Vec3 byEffects = game->GameEffectCamera->WorldToScreenPoint(cell);
  EXPECT_NEAR(byEffects.x, screenOfCell.x, 0.01f);
  EXPECT_NEAR(byEffects.y, screenOfCell.y, 0.01f);
}

}  // namespace
