// The swap: 0.2 s over (ten frames at 50 a second), kept and paid for with a
// move when it matches, else 0.2 s back for free; refusals change nothing;
// specials that pair are handed to the mix; a chip lost on the way never
// leaves the board's counters held.
#include "board/InputFixture.h"
#include "board/Lightning.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using Rows = std::vector<std::string>;

namespace {

// (2, 1) down makes a row of three; (0, 1) right makes nothing.
const Rows kOneMatch{"N3 N4 N1", "N1 N1 N2"};

}  // namespace

// Drives swaps through Chip::Swap, or the swapper directly, then steps the engine by hand and
// judges the result from the board text, the counters on game and the swapper's Swaping flag.
// Tests with a case table call Engine::Reset and SetUp again for each row, so a row starts from a
// newly built board, and chip or slot pointers must be fetched anew after each BuildPlayable. In
// board text the first string is the highest row, so (2, 1) in kOneMatch is the N1 at the end of
// the first string.
class SwapTest : public InputTest {
 protected:
  // Frames until the swap routine lets go, or -1 after `limit`.
  int FramesUntilReleased(int limit = 100) {
    // The flag is read after the step, so a swap that ends in the very next frame gives 1.
    for (int frame = 1; frame <= limit; ++frame) {
      engine::Engine::Step();
      if (!swapper->Swaping()) return frame;
    }
    // No expected frame count is negative, so a swap that never lets go fails the comparison and
    // does not hang the test.
    return -1;
  }
};

TEST_F(SwapTest, AMatchIsKeptAfterTenFramesAndAMissGoesBackAfterTwentyForFree) {
  struct Case {
    const char* what;
    int x, y;
    Side side;
    int frames;
    Rows after;
    int moves, unmatched, swapEvent;
  };
  // Both rows use the same board. Moving (2, 1) down puts its N1 beside the two in the lower row
  // and sends the N2 up. Moving (0, 1) right would give N4 N3 N1, which lines up nothing, so the
  // board must read as it did at the start.
  const Case cases[] = {
      {"match", 2, 1, Side::Bottom, 10, {"N3 N4 N2", "N1 N1 N1"}, kMoves - 1, 0, 1},
      {"no match", 0, 1, Side::Right, 20, kOneMatch, kMoves, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable(kOneMatch);
    Chip* a = ChipAt(c.x, c.y);
    Slot* from = At(c.x, c.y);
    Slot* to = (*from)[c.side];
    Chip* b = to->GetChip();
    const int events = game->eventCount;
    a->Swap(c.side);
    EXPECT_TRUE(swapper->Swaping());
    EXPECT_EQ(game->animate, 1);
    EXPECT_EQ(game->eventCount, events + 1);  // the turn starts before the judgement
    // Half-way over, both chips are between the cells.
    StepFrames(4);
    // Four frames of the ten have passed. Adding the x and y distances lets one check serve both
    // the vertical and the horizontal swap.
    const engine::Vec3 mid = a->gameObject()->Position();
    const engine::Vec3 fromPos = from->gameObject()->Position(), toPos = to->gameObject()->Position();
    EXPECT_GT(std::abs(mid.x - fromPos.x) + std::abs(mid.y - fromPos.y), 20);
    EXPECT_GT(std::abs(mid.x - toPos.x) + std::abs(mid.y - toPos.y), 20);
    // The four frames already stepped are added back: 6 + 4 for the match, 16 + 4 for the miss.
    EXPECT_EQ(FramesUntilReleased() + 4, c.frames);
    EXPECT_EQ(game->animate, 0);
    EXPECT_EQ(Board(3, 2), c.after);
    EXPECT_EQ(game->MoveCount(), c.moves);
    EXPECT_EQ(game->swapEvent, c.swapEvent);
    EXPECT_EQ(AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount, c.unmatched);
    // Only the miss has swapEvent 0. Its chips must stand exactly on their old cells again, not
    // merely be linked to them.
    if (c.swapEvent == 0) {
      EXPECT_EQ(a->gameObject()->Position(), fromPos);
      EXPECT_EQ(b->gameObject()->Position(), toPos);
      EXPECT_TRUE(game->isTurnResultEnd);
    }
  }
}

TEST_F(SwapTest, AForcedSwapStaysAndSpendsAMove) {
  BuildPlayable(kOneMatch);
  // This is the pair that goes back in the miss case above. With the flag set it takes ten frames
  // and not twenty, the N3 and N4 stay exchanged, and the unmatched counter does not rise.
  swapper->forceSwap = true;
  ChipAt(0, 1)->Swap(Side::Right);
  EXPECT_EQ(FramesUntilReleased(), 10);
  EXPECT_EQ(Board(3, 2), (Rows{"N4 N3 N1", "N1 N1 N2"}));
  EXPECT_EQ(game->MoveCount(), kMoves - 1);
  EXPECT_EQ(AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount, 0);
}

TEST_F(SwapTest, RefusedSwapsChangeNothing) {
  struct Case {
    const char* what;
    Rows rows;
    // The game and board come in as arguments, so a row acts on the objects in place after its own
    // reset and not on ones captured when the table was built.
    std::function<void(GameMain&, BoardManager&)> prepare;
  };
  const auto none = [](GameMain&, BoardManager&) {};
  const Case cases[] = {
      {"towards an empty cell", {"N1 E"}, none},
      {"towards no cell", {"N1 0"}, none},
      {"towards an obstacle", {"N1 N2:O1"}, none},
      {"from under an obstacle", {"N1:O1 N2"}, none},
      {"while chips fall", {"N1 N2"}, [](GameMain& g, BoardManager&) { g.gravity = 1; }},
      {"while chips are matched", {"N1 N2"}, [](GameMain& g, BoardManager&) { g.matching = 1; }},
      {"without moves", {"N1 N2"}, [](GameMain& g, BoardManager&) { g.SetMoveCount(0); }},
      {"when not playing", {"N1 N2"}, [](GameMain& g, BoardManager&) { g.isPlaying = false; }},
      {"with a popup open", {"N1 N2"},
       [](GameMain&, BoardManager&) { PopupManager::Instance()->Open(PopupType::PopupGameQuit); }},
      {"a locked cell", {"N1 N2"}, [](GameMain&, BoardManager& b) { b.GetSlot(1, 0)->IsControlLock = true; }},
      {"a mouse chip", {"N1 N2"},
       [](GameMain&, BoardManager& b) { b.GetSlot(1, 0)->GetChip()->chipType = ChipType::MouseChip; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable(c.rows);
    c.prepare(*game, *board);
    // Read after prepare, so the expected values include what the row itself changed, such as zero
    // moves.
    const int events = game->eventCount, moves = game->MoveCount(), gravity = game->gravity;
    const Rows before = Board(2, 1);
    ChipAt(0, 0)->Swap(Side::Right);
    // Checked before any frame runs: a refusal must not even take the animate counter for a
    // moment.
    EXPECT_FALSE(swapper->Swaping());
    EXPECT_EQ(game->animate, 0);
    EXPECT_EQ(game->eventCount, events);
    // Puts back the value read after prepare, 1 in the falling row, so the frames below begin
    // under the same condition. Comparing the board after them also catches a swap that only
    // starts late.
    game->gravity = gravity;
    StepFrames(3);
    EXPECT_EQ(Board(2, 1), before);
    EXPECT_EQ(game->MoveCount(), moves);
  }
}

TEST_F(SwapTest, AChipLostOnTheWayReleasesTheSwapAndSpendsNoMove) {
  struct Case {
    const char* what;
    bool loseMoved;   // else its partner
    bool stopSwapper; // the animator itself goes away
  };
  // In the last row no chip is lost, so loseMoved false makes the moved chip the survivor, and it
  // is expected back at (0, 1).
  const Case cases[] = {
      {"the moved chip goes", true, false},
      {"the partner goes", false, false},
      {"the animator goes", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable(kOneMatch);
    Chip* a = ChipAt(0, 1);
    Chip* b = ChipAt(1, 1);
    a->Swap(Side::Right);
    // Five of the ten frames, so the loss falls in the middle of the way over.
    StepFrames(5);
    Chip* survivor = c.loseMoved ? b : a;
    // The survivor belongs in the column it started from: 1 for the partner, 0 for the moved chip.
    const int home = c.loseMoved ? 1 : 0;
    // Switches off the object that carries the swapper while the swap is still under way; the
    // checks below want the same end state as for a lost chip.
    if (c.stopSwapper)
      swapper->gameObject()->SetActive(false);
    else
      (c.loseMoved ? a : b)->HideChip(false);
    ASSERT_GT(Settle(), 0);
    EXPECT_FALSE(swapper->Swaping());
    // A swap raises animate while it runs, and a raised gravity makes later swaps refuse, so
    // either one left above zero would go on holding the board.
    EXPECT_EQ(game->animate, 0);
    EXPECT_EQ(game->gravity, 0);
    EXPECT_EQ(game->MoveCount(), kMoves);
    EXPECT_EQ(ChipAt(home, 1), survivor);
    EXPECT_EQ(survivor->gameObject()->Position(), At(home, 1)->gameObject()->Position());
  }
}

TEST_F(SwapTest, TheFirstSwapOfALevelTellsWhetherItFollowedTheTutorial) {
  struct Case {
    const char* what;
    int tutorial[4];
    int expected;
  };
  // The swap below joins (0, 1) and (1, 1). The second row names those two cells in the opposite
  // order and must still give 1; the third names two cells of the lower row and gives -1.
  const Case cases[] = {
      {"no tutorial pair", {-1, -1, -1, -1}, 0},
      {"the tutorial pair, either way round", {1, 1, 0, 1}, 1},
      {"another pair", {1, 0, 2, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable(kOneMatch);
    MapBoardData* data = board->boardData;
    data->tutorial1X = c.tutorial[0];
    data->tutorial1Y = c.tutorial[1];
    data->tutorial2X = c.tutorial[2];
    data->tutorial2Y = c.tutorial[3];
    // 7 is none of the expected results, so a swap that writes nothing fails here, even in the row
    // that expects 0.
    AppEventManager::m_TempBox.didAreaTutorialPlay = 7;
    ChipAt(0, 1)->Swap(Side::Right);
    EXPECT_EQ(AppEventManager::m_TempBox.didAreaTutorialPlay, c.expected);
    ASSERT_GT(Settle(), 0);
    // Later swaps leave it alone.
    game->SetMoveCount(kMoves - 1);
    // The first swap was a miss and cost nothing, so the count is lowered by hand above. The miss
    // also put the chips back, which makes this the same swap again; only the count differs.
    AppEventManager::m_TempBox.didAreaTutorialPlay = 7;
    ChipAt(0, 1)->Swap(Side::Right);
    EXPECT_EQ(AppEventManager::m_TempBox.didAreaTutorialPlay, 7);
  }
}

TEST_F(SwapTest, TwoSpecialsThatPairGoToTheMixWithTheRainbowTakingThePartnersColour) {
  // The fields follow the argument order of mixHook, where the partner's slot comes before the
  // moved chip's, because push_back fills them by position.
  struct Mixed {
    ChipType a, b;
    Slot *slotB, *slotA;
    int targetId, subId;
    Side side;
  };
  struct Case {
    const char* what;
    bool rainbowMoves;
  };
  // The left chip moves right in both rows; what changes is whether the rainbow stands on the left
  // or on the right.
  for (const Case& c : {Case{"the rainbow moved", true}, Case{"the red chip moved", false}}) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable({"N1 N1"});
    Chip* rainbow = ChipAt(c.rainbowMoves ? 0 : 1, 0);
    rainbow->chipType = ChipType::RainbowBomb;
    // The rainbow has no colour of its own. The mix must get the partner's 0 as targetId and this
    // -1 as subId, whichever of the two moved.
    rainbow->id = -1;
    std::vector<Mixed> mixes;
    AnimationAssistant::mixHooks.containsPairHook = [](ChipType x, ChipType y) {
      return x == ChipType::RainbowBomb || y == ChipType::RainbowBomb;
    };
    // Records the call and returns true without touching the chips. It writes to a vector that
    // lives for one pass of the loop, so each pass installs its own hook.
    AnimationAssistant::mixHooks.mixHook = [&mixes](ChipType x, ChipType y, Slot* sb, Slot* sa, int t, int s, Side d) {
      mixes.push_back({x, y, sb, sa, t, s, d});
      return true;
    };
    Chip* moved = ChipAt(0, 0);
    Chip* partner = ChipAt(1, 0);
    const engine::Vec3 partnerAt = partner->gameObject()->Position();
    moved->Swap(Side::Right);
    StepFrames(5);
    EXPECT_EQ(partner->gameObject()->Position(), partnerAt);  // only the moved chip travels
    ASSERT_EQ(FramesUntilReleased() + 5, 10);
    // Asserted, because the lines below index mixes[0]; it also rules out a second call for the
    // same swap.
    ASSERT_EQ(mixes.size(), 1u);
    EXPECT_EQ(mixes[0].a, c.rainbowMoves ? ChipType::RainbowBomb : ChipType::SimpleChip);
    EXPECT_EQ(mixes[0].slotA, At(0, 0));
    EXPECT_EQ(mixes[0].slotB, At(1, 0));
    EXPECT_EQ(mixes[0].targetId, 0);  // red
    EXPECT_EQ(mixes[0].subId, -1);
    EXPECT_EQ(mixes[0].side, Side::Right);
    // The hook removed nothing, so the two cells must have been emptied outside it.
    EXPECT_EQ(Board(2, 1), (Rows{"E E"}));
    EXPECT_EQ(game->MoveCount(), kMoves - 1);
    EXPECT_EQ(game->animate, 0);
  }
}

TEST_F(SwapTest, AnInstantExchangeSwapsTheLinksAndLetsTheChipsFallThere) {
  BuildPlayable({"N1 N2 N3:O1"});
  Chip* a = ChipAt(0, 0);
  Chip* b = ChipAt(1, 0);
  const engine::Vec3 aAt = a->gameObject()->Position();
  swapper->SwapTwoItemNow(a, b);
  // No frame has run yet. The slots already point to the exchanged chips, while the moved chip
  // still stands at its old position and reaches the new cell only as the board settles.
  EXPECT_EQ(ChipAt(0, 0), b);
  EXPECT_EQ(ChipAt(1, 0), a);
  EXPECT_EQ(a->gameObject()->Position(), aAt);
  EXPECT_EQ(a->movementID, b->movementID);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(a->gameObject()->Position(), At(1, 0)->gameObject()->Position());

  swapper->SwapTwoItemNow(a, ChipAt(2, 0));  // the jailed chip stays
  EXPECT_EQ(ChipAt(1, 0), a);
}

TEST_F(SwapTest, ATeleportJumpsWithALightningUnlessTheTargetFillsMeanwhile) {
  for (bool fills : {false, true}) {
    SCOPED_TRACE(fills ? "the target fills" : "the target stays free");
    engine::Engine::Reset();
    SetUp();
    BuildPlayable({"N1 E"});
    Chip* chip = ChipAt(0, 0);
    const float full = chip->gameObject()->LocalScale().x;
    swapper->TeleportChip(chip, At(1, 0));
    StepFrames(2);
    EXPECT_LT(chip->gameObject()->LocalScale().x, full);
    // Puts another chip into the target cell after the shrinking has begun but before the jump;
    // the teleported chip must then stay at (0, 0) and grow back to full size.
    if (fills) board->GetNewSimpleChip(1, 0, At(1, 0)->gameObject()->Position(), 2);
    bool sawLightning = false;
    for (int i = 0; i < 30; ++i) {
      engine::Engine::Step();
      // Looked for after every frame and remembered, since the lightning may come and fade within
      // the loop.
      sawLightning = sawLightning || !board->slotGroup->GetComponentsInChildren<Lightning>().empty();
    }
    EXPECT_EQ(ChipAt(fills ? 0 : 1, 0), chip);
    EXPECT_EQ(sawLightning, !fills);
    EXPECT_FLOAT_EQ(chip->gameObject()->LocalScale().x, full);
    StepFrames(30);
    EXPECT_TRUE(board->slotGroup->GetComponentsInChildren<Lightning>().empty());  // faded and gone
  }
}

TEST_F(SwapTest, AGoalPieceSwappedOntoAnExitLeavesOnlyWhenTheSwapIsKept) {
  struct Case {
    const char* what;
    const char* code;
    CollectBlockType goal;
    bool kept;  // the chip that comes to (0, 0) makes a column of three
  };
  const Case cases[] = {
      {"bring-down piece, no match", "N0D", CollectBlockType::BringDown, false},
      {"cracker, no match", "N0O", CollectBlockType::OreoCracker, false},
      {"bring-down piece, a match", "N0D", CollectBlockType::BringDown, true},
      {"cracker, a match", "N0O", CollectBlockType::OreoCracker, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    // The piece at (0, 0) swaps right onto the exit at (1, 0).
    const std::string piece0 = c.code;
    // In the kept rows the N2 from (1, 0) lands under two N2 in the first column. In the others an
    // N1 lands under two N3, so the piece stands on the exit only until the swap goes back.
    const Rows rows = c.kept ? Rows{"N2 N4 N5", "N2 N3 N6", piece0 + " N2 N1"}
                             : Rows{"N3 N4 N5", "N3 N6 N2", piece0 + " N1 N2"};
    BuildPlayable(rows, false, GoalTarget::BringDown);
    StartFinder();
    SetGoal(c.goal, 1);
    game->targetBringDownRemainCount = 1;
    // Marked before the swap, so the piece really passes over an exit in the rows where it must
    // not be collected.
    At(1, 0)->bringDownEndSlot = true;
    Chip* piece = ChipAt(0, 0);
    Chip* other = ChipAt(1, 0);
    ASSERT_TRUE(piece != nullptr && other != nullptr);
    piece->Swap(Side::Right);
    // Without this a refused swap would pass the rows without a match, as they expect everything
    // unchanged.
    ASSERT_TRUE(swapper->Swaping());
    ASSERT_GT(Settle(), 0);
    if (c.kept) {
      EXPECT_EQ(Goal(c.goal), 0);
      EXPECT_EQ(game->targetBringDownRemainCount, 0);
      EXPECT_EQ(game->MoveCount(), kMoves - 1);
    } else {
      EXPECT_EQ(ChipAt(0, 0), piece);
      EXPECT_EQ(ChipAt(1, 0), other);
      EXPECT_FALSE(piece->destroing);
      EXPECT_EQ(Goal(c.goal), 1);
      EXPECT_EQ(game->targetBringDownRemainCount, 1);
      EXPECT_EQ(game->MoveCount(), kMoves);
    }
  }
}

TEST_F(SwapTest, ASpecialMadeByThePlayersSwapIsCountedForAnalytics) {
  // (2, 1) down makes a row of four: a line bomb, on the moved chip.
  BuildPlayable({"N3 N4 N1 N5", "N1 N1 N2 N1"});
  StartFinder();
  ChipAt(2, 1)->Swap(Side::Bottom);
  ASSERT_GT(Settle(), 0);
  // The bomb counts once, under four in a row, and must not be counted as a 3x3 as well.
  EXPECT_EQ(AppEventManager::m_TempBox.howManyMakeBlock4x1, 1);
  EXPECT_EQ(AppEventManager::m_TempBox.howManyMakeBlock3x3, 0);
}
