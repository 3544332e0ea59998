// Mixes: the pair table both ways round, the cells each mix clears with the
// pace it clears them at, and the board counters and holds let go after each.
#include <gtest/gtest.h>

#include "board/pieces/BombMixEffect.h"
#include "board/pieces/RainbowRainbowMixEffect.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/Engine.h"
#include "foundation/PoolExtension.h"
#include "board/SpecialBoardTest.h"

using engine::Engine;

namespace {

class MixEffectTest : public SpecialBoardTest {
 protected:
  // Swaps the chip at `moved` onto `onto` as a mixing swap does; the frame it happened in.
  BombMixEffect* Swap(Cell moved, Cell onto) {
    if (ChipAt(moved.first, moved.second) == nullptr || ChipAt(onto.first, onto.second) == nullptr) {
      ADD_FAILURE() << "no chip to swap";
      return nullptr;
    }
    crushes.clear();
    mixFrame = engine::Time::FrameCount();
    BombMixEffect* mix =
        BombMixEffect::MixChips(ChipAt(moved.first, moved.second), ChipAt(onto.first, onto.second), Side::Null);
    mixObject = mix != nullptr ? mix->gameObject() : nullptr;
    return mix;
  }
  int64_t mixFrame = 0;
  engine::WeakRef<engine::GameObject> mixObject;

  // Counters at rest, no drop lock held, the mix object back in its pool.
  void ExpectAllLetGo() const {
    ExpectCountersAtRest();
    EXPECT_EQ(BombMixEffect::DropHolders(), 0);
    ASSERT_TRUE(mixObject);
    EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(mixObject.Get()));
  }

  // The cells a crush colour hit that exist on the board.
  std::set<Cell> OnBoard(const std::vector<Crush>& list) const {
    std::set<Cell> out;
    for (const Crush& c : list)
      if (At(c.x, c.y) != nullptr) out.insert({c.x, c.y});
    return out;
  }
  static std::set<Cell> Square(int cx, int cy, int r) {
    std::set<Cell> out;
    for (int x = std::max(0, cx - r); x <= std::min(8, cx + r); ++x)
      for (int y = std::max(0, cy - r); y <= std::min(8, cy + r); ++y) out.insert({x, y});
    return out;
  }
};

TEST_F(MixEffectTest, PairTableIsTheSameBothWaysRound) {
  using C = ChipType;
  const std::vector<std::pair<C, C>> mixing{
      {C::SimpleBomb, C::SimpleBomb}, {C::VBomb, C::VBomb},         {C::HBomb, C::HBomb},
      {C::HBomb, C::VBomb},           {C::VBomb, C::SimpleBomb},    {C::HBomb, C::SimpleBomb},
      {C::RainbowBomb, C::SimpleChip}, {C::RainbowBomb, C::RainbowBomb}, {C::RainbowBomb, C::SimpleBomb},
      {C::RainbowBomb, C::HBomb},     {C::RainbowBomb, C::VBomb},   {C::CandyChip, C::CandyChip},
      {C::CandyChip, C::HBomb},       {C::CandyChip, C::VBomb},     {C::CandyChip, C::SimpleBomb},
      {C::CandyChip, C::RainbowBomb}};
  for (const auto& [a, b] : mixing) {
    EXPECT_TRUE(BombMixEffect::ContainsPair(a, b)) << static_cast<int>(a) << "+" << static_cast<int>(b);
    EXPECT_TRUE(BombMixEffect::ContainsPair(b, a)) << static_cast<int>(b) << "+" << static_cast<int>(a);
  }
  EXPECT_EQ(BombMixEffect::data.size(), mixing.size());
  EXPECT_EQ(BombMixEffect::data.at(BombPair(C::VBomb, C::HBomb)), SpawnStringBlockType::HVBombMixEffect);
  EXPECT_EQ(BombMixEffect::data.at(BombPair(C::SimpleBomb, C::RainbowBomb)),
            SpawnStringBlockType::RainbowSimpleMixEffect);
  for (const auto& [a, b] : std::vector<std::pair<C, C>>{{C::HBomb, C::SimpleChip},
                                                         {C::SimpleChip, C::SimpleChip},
                                                         {C::BringDown, C::RainbowBomb},
                                                         {C::OreoCracker, C::HBomb},
                                                         {C::None, C::SimpleBomb}}) {
    EXPECT_FALSE(BombMixEffect::ContainsPair(a, b));
    EXPECT_FALSE(BombMixEffect::ContainsPair(b, a));
  }
}

TEST_F(MixEffectTest, PairsOutsideTheTableOrWithoutAnObjectMixNothingAndHoldNoCell) {
  Build(Plain(9, 9, {{{3, 4}, "N1H"}, {{2, 2}, "N0W"}, {{3, 2}, "N1B"}}));
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(BombMixEffect::MixChips(ChipAt(3, 4), ChipAt(4, 4), Side::Right), nullptr);
  EXPECT_NE(ChipAt(3, 4), nullptr);  // nothing was hidden
  // A candy pair is in the table but its mix has no object.
  EXPECT_EQ(BombMixEffect::Mix(ChipType::CandyChip, ChipType::SimpleBomb, At(3, 2)->slotForChip,
                               At(2, 2)->slotForChip, 0, 0, Side::Right),
            nullptr);
  EXPECT_FALSE(At(3, 2)->isPausingGravity);
  EXPECT_FALSE(At(2, 2)->isPausingGravity);
}

TEST_F(MixEffectTest, TwoAreaBombsClearTheirFiveByFiveSquareInOneFrame) {
  struct Case {
    const char* name;
    Cell moved, onto;
  };
  const Case cases[] = {{"in the middle: 25 cells", {3, 4}, {4, 4}}, {"in a corner: the 9 on the board", {1, 0}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Plain(9, 9, {{c.moved, "N1B"}, {c.onto, "N2B"}}));
    ASSERT_GT(Settle(), 0);
    ASSERT_NE(Swap(c.moved, c.onto), nullptr);
    ASSERT_GT(Settle(), 0);
    const std::vector<Crush> own = From(0);  // the moved chip's colour
    EXPECT_EQ(OnBoard(own), Square(c.onto.first, c.onto.second, 2));
    for (const Crush& k : own) EXPECT_EQ(k.frame, mixFrame + Frames(0.45));
    EXPECT_EQ(crushes.back().from, -1);  // the centre, a second later
    EXPECT_EQ(crushes.back().frame, mixFrame + Frames(0.45) + Frames(1.0));
    ExpectAllLetGo();
  }
}

TEST_F(MixEffectTest, TwoLineBombsSweepTheRowAndTheColumnTogether) {
  // At the left edge: the row only to the right, the column both ways.
  Build(Plain(9, 9, {{{1, 4}, "N1H"}, {{0, 4}, "N2V"}}));
  ASSERT_GT(Settle(), 0);
  ASSERT_NE(Swap({1, 4}, {0, 4}), nullptr);
  ASSERT_GT(Settle(), 0);
  const std::vector<Crush> own = From(0);
  std::set<Cell> cross;
  for (int i = 0; i < 9; ++i) {
    if (i != 0) cross.insert({i, 4});
    if (i != 4) cross.insert({0, i});
  }
  EXPECT_EQ(Cells(own), cross);
  const int64_t start = mixFrame + Frames(0.15);
  for (const Crush& k : own) {
    const int step = k.y == 4 ? k.x - 1 : std::abs(k.y - 4) - 1;  // one cell each way per step
    EXPECT_EQ(k.frame, start + Frames(0.04) * step) << k.x << "," << k.y;
    EXPECT_EQ(k.dir, k.y == 4 ? Side::Right : (k.y > 4 ? Side::Top : Side::Bottom));
  }
  // The end waits for the longer sweep (the row), then 0.12 s.
  const int64_t rowEnd = start + Frames(0.04) * 7;
  ASSERT_EQ(crushes.back().from, -1);
  EXPECT_GE(crushes.back().frame, rowEnd + Frames(0.04) + Frames(0.12));
  EXPECT_LE(crushes.back().frame, rowEnd + Frames(0.04) + Frames(0.12) + 1);
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, LineBombWithAreaBombSweepsThreeLinesOutwards) {
  struct Case {
    const char* name;
    const char* line;
    Cell moved;
    bool vertical;
  };
  const Case cases[] = {{"row bomb: the rows 3 to 5", "N1H", {3, 4}, false},
                        {"column bomb: the columns 3 to 5", "N1V", {4, 3}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Plain(9, 9, {{c.moved, c.line}, {{4, 4}, "N2B"}}));
    ASSERT_GT(Settle(), 0);
    ASSERT_NE(Swap(c.moved, {4, 4}), nullptr);
    ASSERT_GT(Settle(), 0);
    const std::vector<Crush> own = From(0);
    std::set<Cell> band;
    for (int a = 0; a < 9; ++a)
      for (int b = 3; b <= 5; ++b)
        if (!(a == 4 && b == 4)) band.insert(c.vertical ? Cell{b, a} : Cell{a, b});
    EXPECT_EQ(Cells(own), band);
    // Step i reaches i cells out from the mix; at step 0 only the cells beside it.
    std::map<int, std::set<int64_t>> framesByStep;
    for (const Crush& k : own) {
      const int i = c.vertical ? std::abs(k.y - 4) : std::abs(k.x - 4);
      framesByStep[i].insert(k.frame);
      const Side out = c.vertical ? (k.y >= 4 ? Side::Top : Side::Bottom) : (k.x <= 4 ? Side::Left : Side::Right);
      EXPECT_EQ(k.dir, out) << k.x << "," << k.y;
    }
    ASSERT_EQ(framesByStep.size(), 5u);
    EXPECT_EQ(*framesByStep[0].begin(), mixFrame + Frames(0.3));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(framesByStep[i].size(), 1u) << i;
    // Outwards, one step every 0.05 s (three frames at 50 a second).
    for (int i = 1; i < 5; ++i) EXPECT_EQ(*framesByStep[i].begin() - *framesByStep[i - 1].begin(), 3) << i;
    ExpectAllLetGo();
  }
}

TEST_F(MixEffectTest, ColourBombWithAPlainChipClearsThatChipsColour) {
  Build(Plain(9, 9, {{{3, 4}, "N0W"}}));
  ASSERT_GT(Settle(), 0);
  const int colour = ChipAt(4, 4)->id;
  std::set<Cell> ofColour;
  for (const auto& [key, cell] : board->slots)
    if (Chip* chip = cell->GetChip(); chip != nullptr && chip->id == colour) ofColour.insert({cell->x, cell->y});
  ASSERT_NE(Swap({3, 4}, {4, 4}), nullptr);
  EXPECT_TRUE(game->isLockDrop);
  EXPECT_EQ(game->matching, 0);  // this mix holds the drops, not the turn
  ASSERT_GT(Settle(), 0);
  // The mix takes the plain chip's cell and colour, so that cell is one of them.
  EXPECT_EQ(Cells(From(colour)), ofColour);
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, ColourBombMixWithNoChipOfItsColourThrowsNothingAndEndsAfterASecond) {
  Build({"N0W N1 N2 N3"});
  ASSERT_GT(Settle(), 0);
  crushes.clear();
  const int64_t hit = engine::Time::FrameCount();
  board->SlotCrush(0, 0, false, ScoreType::ChipCrushByItemBlock, true, 0, 5, Side::Null, false, -1);
  ASSERT_TRUE(game->isLockDrop);
  ASSERT_GT(Engine::StepUntil([this] { return !game->isLockDrop; }, 200), 0);
  EXPECT_EQ(engine::Time::FrameCount(), hit + Frames(0.1) + Frames(1.0));
  EXPECT_EQ(Cells(crushes), (std::set<Cell>{{0, 0}}));  // the hit, then the centre only
}

TEST_F(MixEffectTest, ColourBombWithALineBombMakesEveryChipOfTheColourALineBombAndFiresThem) {
  Build(Plain(9, 9, {{{3, 4}, "N0W"}, {{4, 4}, "N2H"}}));
  ASSERT_GT(Settle(), 0);
  std::vector<Cell> targets;
  for (const auto& [key, cell] : board->slots)
    if (Chip* chip = cell->GetChip(); chip != nullptr && chip->id == 1 && chip->chipType == ChipType::SimpleChip)
      targets.push_back({cell->x, cell->y});
  ASSERT_GT(targets.size(), 4u);
  ASSERT_NE(Swap({3, 4}, {4, 4}), nullptr);
  // One chip a tenth of a second; the firing starts 0.3 s after the last.
  Engine::StepFrames(Frames(0.1 * static_cast<double>(targets.size()) + 0.15));
  std::set<ChipType> made;
  for (const Cell& t : targets) {
    Chip* chip = ChipAt(t.first, t.second);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->id, 1);
    made.insert(chip->chipType);
  }
  EXPECT_EQ(made, (std::set<ChipType>{ChipType::HBomb, ChipType::VBomb}));  // drawn per chip
  ASSERT_GT(Settle(), 0);
  // Each went off: its centre crush scored it.
  const std::set<Cell> fired = Cells(From(-1));
  for (const Cell& t : targets) EXPECT_TRUE(fired.contains(t)) << t.first << "," << t.second;
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, TwoColourBombsCrushEveryCellInGrowingDiscs) {
  // From a corner every cell is reached by radius 12; discs 13 to 17 add no wait.
  Build(Plain(9, 9, {{{1, 0}, "N0W"}, {{0, 0}, "N0W"}}));
  ASSERT_GT(Settle(), 0);
  ASSERT_NE(Swap({1, 0}, {0, 0}), nullptr);
  int64_t lockOpened = -1;
  for (int f = 0; f < 400 && lockOpened < 0; ++f) {
    Engine::Step();
    if (!game->isLockDrop) lockOpened = engine::Time::FrameCount();
  }
  const int64_t first = mixFrame + Frames(2.5) + Frames(0.12);
  std::map<Cell, int> hits;
  for (const Crush& k : From(-1)) {
    hits[{k.x, k.y}] += 1;
    const int d2 = k.x * k.x + k.y * k.y;
    const int r = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(d2))));
    EXPECT_EQ(k.frame, first + Frames(0.1) * std::max(0, r - 1)) << k.x << "," << k.y;
  }
  EXPECT_EQ(hits.size(), 81u);
  for (const auto& [cell, n] : hits) EXPECT_EQ(n, 1);
  EXPECT_EQ(lockOpened, first + Frames(0.1) * 12);
  ASSERT_GT(Settle(), 0);
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, TwoMixesNeverShareOneHold) {
  // A short colour-bomb mix and a long one: the drops stay locked until both end.
  Build(Plain(9, 9, {{{0, 8}, "N0W"}, {{7, 0}, "N0W"}, {{8, 0}, "N0W"}}));
  ASSERT_GT(Settle(), 0);
  BombMixEffect* shortMix = Swap({0, 8}, {1, 8});
  BombMixEffect* longMix = BombMixEffect::MixChips(ChipAt(7, 0), ChipAt(8, 0), Side::Right);
  ASSERT_NE(shortMix, nullptr);
  ASSERT_NE(longMix, nullptr);
  engine::WeakRef<engine::GameObject> longObject(longMix->gameObject());
  ASSERT_GT(Engine::StepUntil([&] { return !PoolExtension::PoolGameBlocks().IsSpawned(mixObject.Get()); }, 200), 0);
  EXPECT_TRUE(game->isLockDrop);
  EXPECT_EQ(BombMixEffect::DropHolders(), 1);
  // Each mix lets go of its own cells only.
  EXPECT_TRUE(At(8, 0)->isPausingGravity);
  ASSERT_GT(Settle(), 0);
  EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(longObject.Get()));
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, ACellHeldByTwoMixesFallsOnlyOnceBothLetGo) {
  Build(Plain(9, 9, {{{0, 4}, "N1B"}, {{1, 4}, "N2B"}, {{6, 4}, "N1B"}, {{7, 4}, "N2B"}}));
  ASSERT_GT(Settle(), 0);
  BombMixEffect* a = Swap({0, 4}, {1, 4});
  BombMixEffect* b = BombMixEffect::MixChips(ChipAt(6, 4), ChipAt(7, 4), Side::Right);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Slot* shared = At(4, 8);
  a->HoldGravity(shared);
  b->HoldGravity(shared);
  a->ReleaseAllGravity();
  EXPECT_TRUE(shared->isPausingGravity);
  EXPECT_TRUE(At(7, 4)->isPausingGravity);  // b's own cell
  b->ReleaseGravity(shared);
  EXPECT_FALSE(shared->isPausingGravity);
  ASSERT_GT(Settle(), 0);
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, CandyPackPlaysTheDiscsAtOnceWithoutTheBuildUp) {
  Build(Plain(9, 9, {}));
  ASSERT_GT(Settle(), 0);
  engine::GameObject* go = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixEffect);
  auto* mix = go->GetComponent<RainbowRainbowMixEffect>();
  ASSERT_NE(mix, nullptr);
  mixObject = go;
  At(4, 4)->SetChip(mix);
  crushes.clear();
  mixFrame = engine::Time::FrameCount();
  mix->StartRoutine(mix->BoosterKingCandyEffect());
  ASSERT_GT(Settle(), 0);
  ASSERT_FALSE(crushes.empty());
  EXPECT_EQ(crushes.front().frame, mixFrame + Frames(0.12));
  EXPECT_EQ(Cells(crushes).size(), 81u);
  ExpectAllLetGo();
}

TEST_F(MixEffectTest, MixCutShortByTheBoardGoingLetsGoOfEverything) {
  Build(Plain(9, 9, {{{3, 4}, "N0W"}, {{4, 4}, "N0W"}}));
  ASSERT_GT(Settle(), 0);
  ASSERT_NE(Swap({3, 4}, {4, 4}), nullptr);
  Engine::StepFrames(Frames(2.9));  // amid the discs
  ASSERT_TRUE(game->isLockDrop);
  ASSERT_GT(game->matching, 0);
  board->RemoveBoard();
  EXPECT_FALSE(game->isLockDrop);
  EXPECT_EQ(game->matching, 0);
  EXPECT_EQ(BombMixEffect::DropHolders(), 0);
  EXPECT_FALSE(PoolExtension::PoolGameBlocks().IsSpawned(mixObject.Get()));
}

}  // namespace
