// Chips: the fall (speed cap, snapping, landing, passing through free cells),
// when a chip may match, the destroy protocol, taps, hint gestures, the
// protection time, and the board-wide counters on every way a chip can go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/AnimationAssistant.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/SimpleChip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "support/BoardFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using engine::Engine;
using engine::Vec3;

namespace {

// The case tables hand their lambdas a ChipTest&, and a test class derived from ChipTest may not
// reach protected members through a reference to its base. The using lines make those three names
// public for that reason; RestingOnTopOfColumn can stay protected because tests call it on
// themselves.
class ChipTest : public BoardTest {
 public:
  // For the tables of cases.
  using BoardTest::At;
  using BoardTest::board;
  using BoardTest::game;

 protected:
  // A column of five cells with a red chip resting on the top one, held there
  // by a pause of the cell below until the test lets it go.
  Chip* RestingOnTopOfColumn() {
    // Rows are listed from the top, so the chip starts at (0, 4) with four free cells below it.
    Build({"N1", "E", "E", "E", "E"});
    // The pause has to be in place before the first frame, or the chip would already be falling
    // when the helper returns. A pause of 0 has no end, so a test must call ResumeGravity on (0,
    // 3) to start the fall.
    At(0, 3)->PauseGravity(0);
    Engine::Step();
    Chip* chip = ChipAt(0, 4);
    EXPECT_NE(chip, nullptr);
    EXPECT_FALSE(chip->move);
    // Tests built on this helper start from a fall count of zero, so a later 1 or 0 can be put
    // down to this one chip.
    EXPECT_EQ(game->gravity, 0);
    return chip;
  }
};

TEST_F(ChipTest, FallFromRestIsCappedAtTheSpeedLimitAndPassesThroughFreeCells) {
  Chip* chip = RestingOnTopOfColumn();
  At(0, 3)->ResumeGravity();
  std::vector<float> speeds;
  int frames = 0;
  while (frames < 100) {
    Engine::Step();
    ++frames;
    // The frame is counted before this check but its speed is not stored, so the landing frame
    // adds to frames only: 27 frames, 26 speeds.
    if (!chip->move) break;
    speeds.push_back(chip->velocity);
    // The count stays at 1 for the whole fall: passing from one free cell to the next must not
    // count the chip again.
    EXPECT_EQ(game->gravity, 1);
  }
  // 2 + 2000 x 0.02 per frame: 42, 82, ..., 962 after 24 frames, then the cap.
  ASSERT_GE(speeds.size(), 26u);
  EXPECT_FLOAT_EQ(speeds[0], 42);
  // Index 23 is the 24th frame: 2 + 24 x 40 = 962. One more step would give 1002, which is where
  // the cap takes over.
  EXPECT_FLOAT_EQ(speeds[23], 962);
  EXPECT_FLOAT_EQ(speeds[24], Chip::velocityLimit);
  for (float v : speeds) EXPECT_LE(v, Chip::velocityLimit);
  // 272 units: 261 in 25 frames, the rest snaps in the 26th; it lands the frame after.
  EXPECT_EQ(frames, 27);
  EXPECT_EQ(ChipAt(0, 0), chip);
  EXPECT_EQ(chip->gameObject()->Position(), At(0, 0)->gameObject()->Position());
  EXPECT_EQ(game->gravity, 0);
  EXPECT_EQ(chip->velocity, 0);
  EXPECT_EQ(chip->gameObject()->LocalScale(), Chip::baseScale);
  EXPECT_TRUE(chip->isBouncePlaying);
  // The board model has to follow the chip as well: -1 marks the cell it left, and 0 is the colour
  // id that N1 stands for.
  EXPECT_EQ(board->boardData->chips.At(0, 4), -1);
  EXPECT_EQ(board->boardData->chips.At(0, 0), 0);
}

TEST_F(ChipTest, ChipSpawnedOnItsCellLandsOnTheNextFrame) {
  Build({"E"});
  Chip* chip = board->GetNewSimpleChip(0, 0, At(0, 0)->gameObject()->Position(), 2);
  ASSERT_NE(chip, nullptr);
  // A new chip starts out as falling and counted even when it is created exactly on its cell. The
  // next frame lands it, which takes the count back and starts the bounce.
  EXPECT_TRUE(chip->move);
  EXPECT_EQ(game->gravity, 1);
  Engine::Step();
  EXPECT_FALSE(chip->move);
  EXPECT_EQ(game->gravity, 0);
  EXPECT_TRUE(chip->isBouncePlaying);
  EXPECT_TRUE(game->soundBlockDropCap);
  Engine::StepFrames(15);
  EXPECT_FALSE(chip->isBouncePlaying);  // the bounce lasts 0.3 s
}

TEST_F(ChipTest, ChipWithinATenthOfItsCellMovesThereUncounted) {
  Build({"N1"});
  Settle();
  Chip* chip = ChipAt(0, 0);
  const Vec3 cell = At(0, 0)->gameObject()->Position();
  // An offset of 0.08 is under the 0.1 threshold, so one frame puts the chip back exactly on its
  // cell without setting move, raising the fall count or giving it the falling scale.
  chip->gameObject()->SetPosition(cell + Vec3{0, 0.08f, 0});
  Engine::Step();
  EXPECT_FALSE(chip->move);
  EXPECT_EQ(game->gravity, 0);
  EXPECT_NE(chip->gameObject()->LocalScale(), Chip::dropScale);
  EXPECT_EQ(chip->gameObject()->Position(), cell);
}

TEST_F(ChipTest, NothingFallsWhileDropsAreLocked) {
  Chip* chip = RestingOnTopOfColumn();
  At(0, 3)->ResumeGravity();
  game->isLockDrop = true;
  Engine::StepFrames(10);
  EXPECT_EQ(chip->gameObject()->Position(), At(0, 4)->gameObject()->Position());
  game->isLockDrop = false;
  // The ten locked frames moved nothing, so nearly the whole 27-frame fall is still to come once
  // the lock is lifted.
  EXPECT_GT(Settle(), 20);
  EXPECT_EQ(ChipAt(0, 0), chip);
}

// One row of the table: arrange changes a resting red chip at (0, 0), or the board around it, and
// matchable is the answer expected straight afterwards.
struct MatchableCase {
  const char* name;
  std::function<void(ChipTest&, Chip&)> arrange;
  bool matchable;
};

// The rows show two groups of conditions. Colour, destruction, combining and canMove count at any
// time, while speed, position and the empty neighbour are tried with the fall count raised. The
// neighbour is also tried with the count at zero, where it does not matter.
TEST_F(ChipTest, WhenAChipMayMatch) {
  const std::vector<MatchableCase> cases{
      {"at rest, nothing falls", [](ChipTest&, Chip&) {}, true},
      {"colourless", [](ChipTest&, Chip& c) { c.id = -1; }, false},
      {"being destroyed", [](ChipTest&, Chip& c) { c.destroing = true; }, false},
      {"flying into a special", [](ChipTest&, Chip& c) { c.isCombineBomb = true; }, false},
      {"held", [](ChipTest&, Chip& c) { c.canMove = false; }, false},
      {"something falls, it rests", [](ChipTest& t, Chip&) { t.game->gravity = 1; }, true},
      {"something falls, it falls too",
       [](ChipTest& t, Chip& c) {
         // Both values are set by hand: the count says that something on the board falls, and move
         // says that this chip is part of it.
         t.game->gravity = 1;
         c.move = true;
       },
       false},
      {"something falls, it is off its cell",
       [](ChipTest& t, Chip& c) {
         t.game->gravity = 1;
         c.gameObject()->SetPosition(c.gameObject()->Position() + Vec3{0, 1, 0});
       },
       false},
      {"something falls, it still has speed",
       [](ChipTest& t, Chip& c) {
         t.game->gravity = 1;
         c.velocity = 5;
       },
       false},
      {"something falls, an empty unshaded cell beside it",
       [](ChipTest& t, Chip&) {
         t.game->gravity = 1;
         // With the count at 1 and this flag left alone the chip may match, as an earlier row
         // shows, so clearing the shadow is what turns the answer to false.
         t.At(1, 0)->slotGravity->shadow = false;
       },
       false},
      {"nothing falls, an empty unshaded cell beside it",
       [](ChipTest& t, Chip&) { t.At(1, 0)->slotGravity->shadow = false; }, true},
      {"something falls, the empty cell beside it takes no gravity",
       [](ChipTest& t, Chip&) {
         t.game->gravity = 1;
         t.At(1, 0)->slotGravity->shadow = false;
         // Same setup as the failing row above, except that the neighbour takes no gravity, so its
         // missing shadow no longer holds the match back.
         t.At(1, 0)->gravity = false;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A full restart of the fixture for each row, so that a fall count or flag set by hand in one
    // row cannot leak into the next.
    TearDown();
    SetUp();
    Build({"N1 E"});
    Settle();
    Chip* chip = ChipAt(0, 0);
    ASSERT_NE(chip, nullptr);
    // No frame runs between arrange and the check, so the values set by hand cannot be corrected
    // by the chip's own update first.
    c.arrange(*this, *chip);
    EXPECT_EQ(chip->IsMatchable(), c.matchable);
  }
}

TEST_F(ChipTest, PotentialByStrength) {
  // The score does not rise with the id: 3 gives 5, less than the 7 of 1. Ids outside 0 to 3, here
  // 4 and -1, give 0.
  const std::vector<std::pair<int, int>> table{{0, 1}, {1, 7}, {2, 12}, {3, 5}, {4, 0}, {-1, 0}};
  for (auto [powerId, potential] : table) EXPECT_EQ(Chip::GetPotential(powerId), potential) << powerId;
}

TEST_F(ChipTest, DestroyedChipHoldsTheMatchCountUntilItIsBackInThePool) {
  Build({"N3 N5"});
  Settle();
  SetGoal(CollectBlockType::NormalYellow, 4);
  Chip* chip = ChipAt(0, 0);
  engine::GameObject* go = chip->gameObject();
  chip->DestroyChip(-1, Side::Null, false);
  EXPECT_TRUE(chip->destroing);
  EXPECT_EQ(game->matching, 1);
  EXPECT_FALSE(chip->canMove);
  // The pre-counter is claimed as soon as destruction starts, 4 to 3, while the goal itself stays
  // at 4 until the trail lands.
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::NormalYellow)], 3);
  chip->DestroyChip(-1, Side::Null, false);  // a destroying chip is not destroyed again
  EXPECT_EQ(game->matching, 1);
  // Seven frames are 0.14 s, just short of the 0.15 s the destruction takes; the eighth reaches
  // 0.16 s. Until then the chip still holds its cell.
  Engine::StepFrames(7);
  EXPECT_EQ(ChipAt(0, 0), chip);
  Engine::Step();  // 0.15 s
  EXPECT_EQ(game->matching, 0);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(go));
  // The yellow trail flies to the goal icon and counts on landing.
  EXPECT_EQ(Goal(CollectBlockType::NormalYellow), 4);
  EXPECT_GT(Settle(), 0);
  EXPECT_EQ(Goal(CollectBlockType::NormalYellow), 3);
}

// Three reasons for DestroyChip to do nothing: the chip is not destroyable, it is of the BringDown
// type, or it has no cell. A refusal must leave the match count alone too, since no destruction
// would follow to lower it again.
TEST_F(ChipTest, ChipsThatAreNotDestroyed) {
  Build({"N1 N2 N4"});
  Settle();
  ChipAt(0, 0)->destroyable = false;
  ChipAt(1, 0)->chipType = ChipType::BringDown;
  ChipAt(0, 0)->DestroyChip(-1, Side::Null, false);
  ChipAt(1, 0)->DestroyChip(-1, Side::Null, false);
  EXPECT_FALSE(ChipAt(0, 0)->destroing);
  EXPECT_FALSE(ChipAt(1, 0)->destroing);
  Chip* loose = ChipAt(2, 0);
  loose->ParentRemove();
  loose->DestroyChip(-1, Side::Null, false);  // no cell
  EXPECT_FALSE(loose->destroing);
  EXPECT_EQ(game->matching, 0);
}

TEST_F(ChipTest, ChipUnderAnObstacleLetsTheObstacleTakeTheHit) {
  Build({"N2:O1 N2"});
  Settle();
  Chip* jailed = ChipAt(0, 0);
  auto* jail = dynamic_cast<ChocolateJail*>(At(0, 0)->GetBlock());
  ASSERT_NE(jail, nullptr);
  game->EventCounter();
  // The hit reaches the chip first and is passed to the block on its cell: the jail starts to go
  // while the chip is left as it was.
  jailed->DestroyChip(1, Side::Null, false);
  EXPECT_FALSE(jailed->destroing);
  EXPECT_TRUE(jail->destroying);
  // A block on its way out lets the hit through.
  jailed->DestroyChip(1, Side::Null, false);
  EXPECT_TRUE(jailed->destroing);
}

TEST_F(ChipTest, IsMatchingFalseLowersOncePerCallNeverBelowZero) {
  Build({"N1 N2"});
  Settle();
  ChipAt(0, 0)->SetIsMatching(true);
  ChipAt(1, 0)->SetIsMatching(true);
  EXPECT_EQ(game->matching, 2);
  ChipAt(0, 0)->SetIsMatching(false);
  // The count is not tied to the chip that raised it. The second call on the same chip takes away
  // the other chip's share, 2 to 1 to 0, so callers must pair each true with one false; the third
  // call finds 0 and stops there.
  ChipAt(0, 0)->SetIsMatching(false);
  EXPECT_EQ(game->matching, 0);
  ChipAt(0, 0)->SetIsMatching(false);
  EXPECT_EQ(game->matching, 0);
}

TEST_F(ChipTest, CountersBalanceWhenAFallingChipIsReturnedToItsPool) {
  Chip* chip = RestingOnTopOfColumn();
  At(0, 3)->ResumeGravity();
  Engine::StepFrames(5);
  ASSERT_TRUE(chip->move);
  EXPECT_EQ(game->gravity, 1);
  PoolExtension::PoolGameBlocks().Despawn(chip->gameObject());
  // Returning the chip to its pool gives back its fall count at once, without waiting for a frame.
  EXPECT_EQ(game->gravity, 0);
  // Thirty frames are more than the rest of the fall would have taken, so a landing still pending
  // on the pooled chip would show up here as a second lowering.
  Engine::StepFrames(30);
  EXPECT_EQ(game->gravity, 0);
  // Handed out again, it counts once more and lands once.
  Chip* again = board->GetNewSimpleChip(0, 4, At(0, 4)->gameObject()->Position(), 0);
  // The pool hands out the same object, so anything left over from the broken-off fall would carry
  // into its new use.
  EXPECT_EQ(again, chip);
  EXPECT_EQ(game->gravity, 1);
  EXPECT_GT(Settle(), 0);
  EXPECT_EQ(game->gravity, 0);
}

TEST_F(ChipTest, CountersBalanceWhenAFallingChipIsDestroyed) {
  Chip* chip = RestingOnTopOfColumn();
  At(0, 3)->ResumeGravity();
  // After five frames the chip has covered about 12 units, (42 + 82 + 122 + 162 + 202) x 0.02, so
  // it is still well inside the first 68-unit step between cells.
  Engine::StepFrames(5);
  ASSERT_TRUE(chip->move);
  engine::GameObject::Destroy(chip->gameObject());
  Engine::Step();
  EXPECT_EQ(game->gravity, 0);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_EQ(ChipAt(0, 3), nullptr);
}

// Four chips raise the match count to 4, and each leaves in a different way. Every way must lower
// the count by exactly one, whether or not the destruction routine gets to its end.
TEST_F(ChipTest, CountersBalanceWhenAChipGoesDuringItsDestruction) {
  Build({"N1 N2 N3 N4"});
  Settle();
  Chip* pooled = ChipAt(0, 0);
  Chip* destroyed = ChipAt(1, 0);
  Chip* stopped = ChipAt(2, 0);
  Chip* normal = ChipAt(3, 0);
  for (Chip* c : {pooled, destroyed, stopped, normal}) c->DestroyChip(-1, Side::Null, false);
  EXPECT_EQ(game->matching, 4);
  Engine::StepFrames(2);
  PoolExtension::PoolGameBlocks().Despawn(pooled->gameObject());
  EXPECT_EQ(game->matching, 3);
  engine::GameObject::Destroy(destroyed->gameObject());
  // Switching the object off ends the routine that would have lowered the count, so the chip has
  // to give its share back when it is disabled.
  stopped->gameObject()->SetActive(false);  // its destruction routine stops
  Engine::Step();
  // The destroyed and the disabled chip have both given back their share, 3 to 1. The normal one
  // is only three frames into its eight.
  EXPECT_EQ(game->matching, 1);
  Engine::StepFrames(10);
  EXPECT_EQ(game->matching, 0);  // the last one finished its own way, once
  EXPECT_EQ(game->gravity, 0);
}

TEST_F(ChipTest, TapIsRefusedWhileAPopupIsOpenAndDuringItsAnimation) {
  Build({"N1"});
  Settle();
  Chip* chip = ChipAt(0, 0);
  const int32_t events = game->eventCount;
  PopupManager::Instance()->Open(PopupType::PopupGameQuit);
  chip->OnClick();
  EXPECT_FALSE(chip->isPlayingClickAnimation);
  EXPECT_EQ(game->eventCount, events);
  PopupManager::Instance()->Close();
  // The tap is accepted right after Close, with no frame in between.
  chip->OnClick();
  EXPECT_TRUE(chip->isPlayingClickAnimation);
  EXPECT_EQ(game->eventCount, events + 1);
  EXPECT_EQ(game->shuffleOrder, 1);
  chip->OnClick();  // within 0.5 s
  EXPECT_EQ(game->eventCount, events + 1);
  Engine::StepFrames(25);
  EXPECT_FALSE(chip->isPlayingClickAnimation);
  chip->OnClick();
  EXPECT_EQ(game->eventCount, events + 2);
  // A tap never moves or fires a chip.
  EXPECT_FALSE(chip->destroing);
  EXPECT_EQ(ChipAt(0, 0), chip);
}

TEST_F(ChipTest, HintGesturesEndWithTheBoardChange) {
  Build({"N1 N2"});
  Settle();
  Chip* looking = ChipAt(0, 0);
  Chip* flashing = ChipAt(1, 0);
  const Vec3 scale = looking->gameObject()->LocalScale();
  // Each gesture is given the event count it belongs to and runs only while the board still has
  // that count, so EventCounter ends both on the next frame.
  looking->LookAtMe(game->eventCount);
  flashing->Flashing(game->eventCount);
  Engine::StepFrames(20);
  EXPECT_NE(looking->gameObject()->LocalScale(), scale);
  EXPECT_TRUE(flashing->aniController->GetBool("isHint"));
  game->EventCounter();
  Engine::Step();
  // The gesture must put back the scale and rotation it found. The later check after 100 frames
  // makes sure that nothing starts it again.
  EXPECT_EQ(looking->gameObject()->LocalScale(), scale);
  EXPECT_EQ(looking->gameObject()->LocalEulerAngles(), Vec3{});
  EXPECT_FALSE(flashing->aniController->GetBool("isHint"));
  Engine::StepFrames(100);
  EXPECT_EQ(looking->gameObject()->LocalScale(), scale);
}

TEST_F(ChipTest, CloseToYouLocksDropsUntilTheBoardChangesOrTheChipGoes) {
  Build({"N1 N2"});
  Settle();
  Chip* chip = ChipAt(0, 0);
  chip->CloseToYou(game->eventCount, {1, 0, 0});
  EXPECT_TRUE(game->isLockDrop);
  Engine::StepFrames(10);
  EXPECT_TRUE(game->isLockDrop);
  game->EventCounter();
  Engine::Step();
  EXPECT_FALSE(game->isLockDrop);

  Chip* other = ChipAt(1, 0);
  other->CloseToYou(game->eventCount, {-1, 0, 0});
  EXPECT_TRUE(game->isLockDrop);
  // The chip that set the lock must release it as it leaves, here without a frame passing.
  // Otherwise the board-wide flag would stay set and nothing would fall any more.
  PoolExtension::PoolGameBlocks().Despawn(other->gameObject());
  EXPECT_FALSE(game->isLockDrop);
}

TEST_F(ChipTest, CombinedChipFliesIntoTheNewSpecialAndLeaves) {
  Build({"N1 N1 E"});
  Settle();
  SetGoal(CollectBlockType::NormalRed, 5);
  Chip* chip = ChipAt(0, 0);
  chip->CombineBomb(2, 0);
  EXPECT_TRUE(chip->isCombineBomb);
  EXPECT_FALSE(chip->IsMatchable());
  Engine::StepFrames(8);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(chip->gameObject()));
  Settle();
  // Only one of the two red chips was combined, so the goal drops by one, 5 to 4.
  EXPECT_EQ(Goal(CollectBlockType::NormalRed), 4);
}

TEST_F(ChipTest, ProtectionEndsWithItsTimeOrWhenTheBoardMayMatch) {
  Build({"N1"});
  Settle();
  Chip* chip = ChipAt(0, 0);
  // Protection also ends when the board may match, so matching is held off here to let the timer
  // be measured by itself.
  game->animate = 1;  // the board may not match
  chip->SetMutekiTime(0.4f);
  EXPECT_TRUE(chip->IsMuteki());
  // Twenty frames are exactly 0.4 s and the chip is still protected; the end is only checked two
  // frames later, clear of rounding at the limit.
  Engine::StepFrames(20);
  EXPECT_TRUE(chip->IsMuteki());
  Engine::StepFrames(2);
  EXPECT_FALSE(chip->IsMuteki());
  chip->SetMutekiTime(0.4f);
  game->animate = 0;
  // Nearly all of the 0.4 s is left, so it is the board being free to match again that ends the
  // protection.
  Engine::Step();
  EXPECT_FALSE(chip->IsMuteki());
}

// A chip at rest leaves the update walk; whatever moves it, its cell or
// pushes it must bring it back to its cell.
TEST_F(ChipTest, AChipAtRestGoesBackToItsCellWhenItOrItsCellIsMovedOrItIsPushed) {
  // A way to disturb a sleeping chip. leavesItsCell tells whether the chip should be seen away
  // from its cell after at least one frame; it is false where chip and cell move together.
  struct Case {
    const char* name;
    std::function<void(ChipTest&, Chip&)> disturb;
    bool leavesItsCell = true;
  };
  const std::vector<Case> cases{
      {"lifted off its cell",
       [](ChipTest& t, Chip& c) {
         c.gameObject()->SetPosition(t.At(0, 0)->gameObject()->Position() + Vec3{0, 40, 0});
       }},
      {"its group moved",
       [](ChipTest& t, Chip&) {
         engine::GameObject* group = t.board->slotGroup.Get();
         // The chip hangs below its cell's object, which hangs below the group, so both shift by
         // the same amount and the chip is never off its cell.
         group->SetLocalPosition(group->LocalPosition() + Vec3{3, -2, 0});
       },
       false},
      {"its cell moved, the chip hung elsewhere",
       [](ChipTest& t, Chip& c) {
         // Hung under the group, world place kept: still at rest, asleep again.
         c.gameObject()->SetParent(t.board->slotGroup.Get());
         // Changing the parent may wake the chip, so it gets two frames to fall asleep again. The
         // cell's move is then the only thing left that can wake it.
         Engine::StepFrames(2);
         engine::GameObject* cell = t.At(0, 0)->gameObject();
         cell->SetLocalPosition(cell->LocalPosition() + Vec3{0, 30, 0});
       }},
      {"pushed by an explosion",
       [](ChipTest&, Chip& c) {
         AnimationAssistant::main->Explode(c.gameObject()->Position() + Vec3{5, 5, 0}, 100, 50);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Build({"N1"});
    Settle();
    Chip* chip = ChipAt(0, 0);
    ASSERT_NE(chip, nullptr);
    Engine::StepFrames(3);  // long at rest
    k.disturb(*this, *chip);
    bool leftItsCell = false;
    // Runs a fixed 100 frames so that positions can be compared after each one; a single check at
    // the end would miss that the chip had been away.
    for (int i = 0; i < 100; ++i) {
      Engine::Step();
      leftItsCell |= chip->gameObject()->Position() != At(0, 0)->gameObject()->Position();
    }
    EXPECT_EQ(chip->gameObject()->Position(), At(0, 0)->gameObject()->Position());
    EXPECT_FALSE(chip->move);
    EXPECT_EQ(game->gravity, 0);
    EXPECT_EQ(leftItsCell, k.leavesItsCell);
  }
}

TEST_F(ChipTest, AChipAsleepOnACellThatGoesOrIsTakenWakesWithoutIt) {
  Build({"N1", "N2"});
  Settle();
  Chip* chip = ChipAt(0, 1);
  Chip* other = ChipAt(0, 0);
  // Hung outside its cell's object, so the cell can go without it.
  chip->gameObject()->SetParent(board->slotGroup.Get());
  Engine::StepFrames(2);
  // The cell goes at once, while the chip, now hanging under the group, lives on. The chip must
  // drop its link to the cell, because the move below wakes it and it must not read a cell that is
  // gone.
  engine::GameObject::DestroyImmediate(At(0, 1)->gameObject());
  const Vec3 lifted = chip->gameObject()->Position() + Vec3{0, 10, 0};
  chip->gameObject()->SetPosition(lifted);
  Engine::StepFrames(3);
  EXPECT_EQ(chip->gameObject()->Position(), lifted);  // held by no cell, it stays
  // Another chip taking a cell whose chip sleeps there: the first is woken, the cell's mark goes.
  other->gameObject()->SetParent(board->slotGroup.Get());
  Engine::StepFrames(2);
  // The rest of the test means something only if the cell really holds a sleeping chip at this
  // point, hence the assert.
  ASSERT_TRUE(At(0, 0)->ChipAsleepHere());
  At(0, 0)->slotForChip->SetChip(chip);
  // The mark is cleared by the link change itself, before any frame runs. If it stayed, the cell
  // would count the new chip as asleep although it still has to travel there.
  EXPECT_FALSE(At(0, 0)->ChipAsleepHere());
  EXPECT_GT(Settle(), 0);
  EXPECT_EQ(chip->gameObject()->Position(), At(0, 0)->gameObject()->Position());
}

TEST_F(ChipTest, HiddenChipLeavesAtOnceWithoutAnEffect) {
  Build({"N6"});
  Settle();
  SetGoal(CollectBlockType::NormalPurple, 2);
  Chip* chip = ChipAt(0, 0);
  // Unlike DestroyChip, hiding finishes within the call: with no frame run, the cell is empty and
  // the chip is back in its pool. It neither claims the goal's pre-counter, which stays at 2, nor
  // raises the match count.
  chip->HideChip(false);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(chip->gameObject()));
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::NormalPurple)], 2);
  EXPECT_EQ(game->matching, 0);
}

}  // namespace
