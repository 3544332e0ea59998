// Pointer input: a drag of 30 pixels towards a straight side swaps (the
// first side in the order Top, Bottom, Right, Left wins a tie), a shorter one
// taps, a second tap on a neighbour within a second swaps, and every gate of
// the board stops it and forgets the press.
#include <cmath>

#include "board/InputFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using Rows = std::vector<std::string>;

namespace {

// No exchange of two cells here makes a run, and every swap is kept, so the
// board after a drag shows where the centre chip went.
const Rows kDistinct{"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"};

// A drag is given in screen pixels from the centre of the middle cell, with y growing upwards. The
// expected board lists its rows top first; rows equal to kDistinct mean that the drag counts as a
// tap.
struct DragCase {
  const char* what;
  float dx, dy;
  Rows after;
};

}  // namespace

TEST_F(InputTest, DragsOfThirtyPixelsSwapWithinFortyFiveDegreesFirstSideWinning) {
  // The slanted drags are 40 pixels long, yet neither part reaches 30: at 44 degrees from Top they
  // are about 27.8 across and 28.8 up. They still have to swap, so it is the length of the drag
  // that counts, not its larger part.
  const float r = 40, rad = 3.14159265f / 180;
  const DragCase cases[] = {
      {"29 px is a tap", 29, 0, kDistinct},
      {"30 px right", 30, 0, {"N1 N2 N3", "N4 N6 N5", "N2 N3 N1"}},
      {"30 px left", -30, 0, {"N1 N2 N3", "N5 N4 N6", "N2 N3 N1"}},
      {"30 px up", 0, 30, {"N1 N5 N3", "N4 N2 N6", "N2 N3 N1"}},
      {"30 px down", 0, -30, {"N1 N2 N3", "N4 N3 N6", "N2 N5 N1"}},
      {"44 degrees from Top, 46 from Right: up", r * std::sin(44 * rad), r * std::cos(44 * rad),
       {"N1 N5 N3", "N4 N2 N6", "N2 N3 N1"}},
      {"46 degrees from Top, 44 from Right: right", r * std::sin(46 * rad), r * std::cos(46 * rad),
       {"N1 N2 N3", "N4 N6 N5", "N2 N3 N1"}},
      {"exactly between Top and Right: Top", 30, 30, {"N1 N5 N3", "N4 N2 N6", "N2 N3 N1"}},
      {"exactly between Bottom and Left: Bottom", -30, -30, {"N1 N2 N3", "N4 N3 N6", "N2 N5 N1"}},
      {"exactly between Bottom and Right: Bottom", 30, -30, {"N1 N2 N3", "N4 N3 N6", "N2 N5 N1"}},
  };
  for (const DragCase& c : cases) {
    for (bool mobile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (mobile ? " (finger)" : " (mouse)"));
      // The fixture's SetUp has already run once for the test. Each round starts from a fresh
      // engine, and SetUp must follow the reset because it fetches the camera, swapper and control
      // of the new scene.
      engine::Engine::Reset();
      SetUp();
      BuildPlayable(kDistinct, mobile);
      swapper->forceSwap = true;
      // Taken before the drag, since after a swap cell (1, 1) holds another chip.
      Chip* centre = ChipAt(1, 1);
      Drag(1, 1, c.dx, c.dy);
      const bool swapped = c.after != kDistinct;
      // Drag steps just three frames (press, move, release), so a swap is still running here.
      // After Settle this check would come too late.
      EXPECT_EQ(swapper->Swaping(), swapped);
      // A short press plays the tap reaction and keeps the chip pressed.
      EXPECT_TRUE(centre->isPlayingClickAnimation);
      EXPECT_EQ(control->PressedChip() == centre, !swapped);
      ASSERT_GT(Settle(), 0);
      EXPECT_EQ(Board(3, 3), c.after);
      // A swap costs one move even when it is forced and matches nothing: 20 becomes 19. A tap
      // costs none.
      EXPECT_EQ(game->MoveCount(), swapped ? kMoves - 1 : kMoves);
      // A count left above zero would stop the next swipe, as the gate test below shows.
      EXPECT_EQ(game->animate, 0);
    }
  }
}

TEST_F(InputTest, DiagonalSwipesPickTheNearestOfAllEightSides) {
  BuildPlayable(kDistinct);
  ControlAssistant::EnableDiagonicSwap = true;
  swapper->forceSwap = true;
  // This is about 44 degrees from Top but only 1 from TopRight. With four sides to choose from,
  // the centre chip would go up and trade with N2; with eight it trades with N3 in the corner.
  Drag(1, 1, 30, 31);  // nearer TopRight than Top
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(3, 3), (Rows{"N1 N2 N5", "N4 N3 N6", "N2 N3 N1"}));
}

struct TapCase {
  const char* what;
  // A frame lasts 0.02 s, so 25 frames are 0.5 s.
  int waitFrames;  // between the two taps
  int secondX, secondY;
  bool swaps;
};

TEST_F(InputTest, SecondTapOnANeighbourWithinOneSecondSwaps) {
  const TapCase cases[] = {
      {"right neighbour after 0.5 s", 25, 2, 1, true},
      {"upper neighbour after 0.9 s", 45, 1, 2, true},
      {"right neighbour after 1.1 s", 55, 2, 1, false},
      {"a chip two cells away", 10, 1, 1, false},
  };
  for (const TapCase& c : cases) {
    for (bool mobile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (mobile ? " (finger)" : " (mouse)"));
      engine::Engine::Reset();
      SetUp();
      BuildPlayable({"N1 N2 N3 N4", "N4 N5 N6 N1", "N2 N3 N1 N2"}, mobile);
      swapper->forceSwap = true;
      // The first tap falls on (1, 1), unless the second is meant for that cell; then it falls on
      // (3, 1), two cells to the right. That case waits just 10 frames, so the distance, not the
      // time, must prevent the swap.
      const int firstX = c.secondX == 1 && c.secondY == 1 ? 3 : 1;
      Chip* first = ChipAt(firstX, 1);
      Chip* second = ChipAt(c.secondX, c.secondY);
      Tap(ScreenOf(firstX, 1));
      EXPECT_EQ(control->PressedChip(), first);
      StepFrames(c.waitFrames);
      Tap(ScreenOf(c.secondX, c.secondY));
      EXPECT_EQ(swapper->Swaping(), c.swaps);
      ASSERT_GT(Settle(), 0);
      // Compares the chip object, not its colour: after a swap the first chip itself lies in the
      // second cell.
      EXPECT_EQ(ChipAt(c.secondX, c.secondY) == first, c.swaps);
      if (!c.swaps) {
        // A second tap that does not swap is a new press, so its own chip is now held in place of
        // the first.
        EXPECT_EQ(control->PressedChip(), second);
      }
    }
  }
}

TEST_F(InputTest, TheTapWindowForgetsThePressAfterOneSecond) {
  BuildPlayable(kDistinct);
  Tap(ScreenOf(1, 1));
  ASSERT_TRUE(control->firstTap);
  // The tap itself takes two frames. Counted from the frame of the press, the chip is still held
  // after 46 frames (0.92 s) and forgotten after 51 (1.02 s).
  StepFrames(45);
  EXPECT_NE(control->PressedChip(), nullptr);
  StepFrames(5);
  EXPECT_EQ(control->PressedChip(), nullptr);
  EXPECT_FALSE(control->firstTap);
}

struct GateCase {
  const char* what;
  std::function<void(GameMain&)> close;
};

// The gate closes between press and move, so there is a press to forget. The move is 40 pixels to
// the right with forceSwap on, which would swap if the gate were open.
TEST_F(InputTest, EveryGateStopsTheSwipeAndForgetsThePress) {
  const GateCase cases[] = {
      {"paused control", [](GameMain& g) { g.PauseControl = true; }},
      {"not playing", [](GameMain& g) { g.isPlaying = false; }},
      {"something animates", [](GameMain& g) { g.animate = 1; }},
      {"milk still fills", [](GameMain& g) { g.fillingMilkEffectCount = 1; }},
      {"the last turn has not settled", [](GameMain& g) { g.isTurnResultEnd = false; }},
      {"no moves left", [](GameMain& g) { g.SetMoveCount(0); }},
      {"the road is connected", [](GameMain& g) { g.isConnectedPennivale = true; }},
      {"the candy factory is about to blow", [](GameMain& g) { g.canBombCandyFactory = true; }},
      {"the first jelly is still flying", [](GameMain&) { Slot::isFirstJellyComplete = false; }},
      {"every goal is claimed", [](GameMain& g) { g.isCollectMode = true; }},
      {"a popup is open", [](GameMain&) { PopupManager::Instance()->Open(PopupType::PopupGameQuit); }},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable(kDistinct);
    swapper->forceSwap = true;
    const engine::Vec2 from = ScreenOf(1, 1);
    Down(from);
    c.close(*game);
    // Read after the gate has closed, so that an event raised by closing it is not put down to the
    // swipe.
    const int events = game->eventCount;
    MoveTo({from.x + 40, from.y});
    EXPECT_FALSE(swapper->Swaping());
    EXPECT_EQ(control->PressedChip(), nullptr);
    EXPECT_EQ(game->eventCount, events);
    Up({from.x + 40, from.y});
    EXPECT_EQ(Board(3, 3), kDistinct);
  }
}

// A board without popups (the bare level scene) has none open: its presses
// and swipes go on as ever, and asking makes no popup manager.
TEST_F(InputTest, ABoardWithoutAPopupManagerPlaysWithoutMakingOne) {
  BuildPlayable(kDistinct);
  ASSERT_EQ(PopupManager::Existing(), nullptr);
  swapper->forceSwap = true;
  Drag(1, 1, 30, 0);
  EXPECT_TRUE(swapper->Swaping());
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(3, 3), (Rows{"N1 N2 N3", "N4 N6 N5", "N2 N3 N1"}));
  EXPECT_EQ(PopupManager::Existing(), nullptr);
}

TEST_F(InputTest, AResultStopsTheHandlerAltogether) {
  BuildPlayable(kDistinct);
  // Set before the press, unlike the gates above: here the press is not even taken up.
  game->isGameResult = true;
  Down(ScreenOf(1, 1));
  EXPECT_EQ(control->PressedChip(), nullptr);
}

TEST_F(InputTest, ACellOutOfControlPlaysNoTapAndForgetsThePress) {
  BuildPlayable(kDistinct);
  At(1, 1)->canBeControl = false;
  Down(ScreenOf(1, 1));
  EXPECT_EQ(control->PressedChip(), nullptr);
  EXPECT_FALSE(ChipAt(1, 1)->isPlayingClickAnimation);
}

TEST_F(InputTest, APressedChipShakesEveryFrameThePointerRestsOverAnObstacle) {
  BuildPlayable({"N4:O1 N2", "N1 N3"});
  // Pressed near the top of its cell, the pointer crosses into the jail's
  // cell 20 pixels on: too short for a swipe, so it rests there.
  Chip* pressed = ChipAt(0, 0);
  const engine::Vec2 from = ScreenOf(0, 0);
  // The collider is 68 pixels high, so 20 above the centre is still inside the cell, while 40 is
  // beyond its edge at 34. The pointer travels 20 pixels between them, less than the 30 of a
  // swipe.
  Down({from.x, from.y + 20});
  EXPECT_EQ(control->PressedChip(), pressed);
  EXPECT_EQ(pressed->gameObject()->LocalEulerAngles().z, 0);
  // The same point is sent three times: the shake must go on while the pointer rests, not just
  // when it enters the obstacle's cell.
  for (int i = 0; i < 3; ++i) MoveTo({from.x, from.y + 40});
  EXPECT_LT(pressed->gameObject()->LocalEulerAngles().z, 0);
  EXPECT_EQ(control->PressedChip(), pressed);
  EXPECT_FALSE(swapper->Swaping());
  EXPECT_EQ(Board(2, 2), (Rows{"N4 N2", "N1 N3"}));
}

TEST_F(InputTest, SlotFromTouchIsTheCellUnderThePointer) {
  BuildPlayable(kDistinct);
  // No button is down: with the mouse, hovering is enough to find a cell. The queued move takes
  // effect in the next step.
  engine::Input::QueueMouseMove(ScreenOf(2, 1));
  engine::Engine::Step();
  EXPECT_EQ(control->GetSlotFromTouch(), At(2, 1));
  engine::Input::QueueMouseMove({1, 1});
  engine::Engine::Step();
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);

  // The controller picks mouse or touch when it wakes, so the finger half needs a newly built
  // board.
  engine::Engine::Reset();
  SetUp();
  BuildPlayable(kDistinct, true);
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);  // no finger down
  Down(ScreenOf(0, 2));
  EXPECT_EQ(control->GetSlotFromTouch(), At(0, 2));
  control->ReleasePressedChip();
  EXPECT_EQ(control->PressedChip(), nullptr);
}

TEST_F(InputTest, AMatchingDragIsResolvedByTheFinderAndSpendsOneMove) {
  BuildPlayable({"N3 N4 N1", "N1 N1 N2"}, true);
  StartFinder();
  // forceSwap stays off, so the match itself has to keep this swap. N1 moves down from the top
  // right and completes N1 N1 N1 below; the run clears, and N3 N4 N2 fall into its place with
  // nothing refilling the top row.
  Drag(2, 1, 0, -40);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(3, 2), (Rows{"E E E", "N3 N4 N2"}));
  EXPECT_EQ(game->MoveCount(), kMoves - 1);
  EXPECT_GT(game->Score(), 0);
  EXPECT_EQ(game->animate, 0);
  StepFrames(10);
  EXPECT_TRUE(game->isTurnResultEnd);  // the next move is allowed
}
