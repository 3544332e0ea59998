// The move finder, the automatic and booster shuffles with their round
// limit, and the idle hint with its delay and its choice.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <tuple>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "board/AnimationAssistant.h"
#include "board/SlotForChip.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "board/LevelEndFixture.h"

namespace {

struct Cells {
  int fromX, fromY, toX, toY;
  bool operator==(const Cells&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cells& c) {
  return out << "(" << c.fromX << "," << c.fromY << ")-(" << c.toX << "," << c.toY << ")";
}

Cells Of(const GameMain::Move& m) { return {m.fromX, m.fromY, m.toX, m.toY}; }

std::vector<Cells> OfAll(const std::vector<GameMain::Move>& moves) {
  std::vector<Cells> out;
  for (const auto& m : moves) out.push_back(Of(m));
  return out;
}

}  // namespace

class ShuffleHintTest : public LevelEndTest {
 protected:
  // No move, two chips of each colour at most: no shuffle can ever make one.
  static std::vector<std::string> Unshufflable() { return {"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"}; }
  // No move, but three chips of two colours: a shuffle can make one.
  static std::vector<std::string> Shufflable() { return {"N1 N2 N1", "N3 N4 N3", "N2 N1 N2"}; }
  // A five (cells (2,0)-(2,1)) and a four (cells (2,3)-(2,4)).
  static std::vector<std::string> FiveAndFour(const std::string& bottomRow = "N1 N1 N2 N1 N1") {
    return {"N5 N5 N6 N5 N3", "N3 N4 N5 N4 N5", "N4 N3 N4 N3 N4", "N4 N3 N1 N3 N4", bottomRow};
  }

  void Settled(const std::vector<std::string>& rows) {
    Build(rows);
    ASSERT_GT(Settle(), 0);
  }

  std::map<int, int> Colours() const {
    std::map<int, int> n;
    for (const auto& [key, ref] : board->slots)
      if (Slot* cell = ref.Get(); cell != nullptr && cell->GetChip() != nullptr) n[cell->GetChip()->id] += 1;
    return n;
  }

  bool ChipsOnTheirCells() const {
    for (const auto& [key, ref] : board->slots)
      if (Slot* cell = ref.Get(); cell != nullptr && cell->GetChip() != nullptr)
        if (cell->GetChip()->gameObject()->Position() != cell->gameObject()->Position()) return false;
    return true;
  }

  // Each chip's local place, angles and scale as bits, its place among its
  // cell's children and its chip grid entry, in key order.
  using ChipsLeft = std::vector<uint32_t>;
  ChipsLeft ChipsAsLeft() const {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    ChipsLeft left;
    for (const auto& [key, ref] : board->slots) {
      Slot* cell = ref.Get();
      const Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
      if (chip == nullptr) continue;
      const engine::GameObject* go = chip->gameObject();
      for (const engine::Vec3 v : {go->LocalPosition(), go->LocalEulerAngles(), go->LocalScale()})
        left.insert(left.end(), {bits(v.x), bits(v.y), bits(v.z)});
      left.push_back(static_cast<uint32_t>(go->SiblingIndex()));
      left.push_back(static_cast<uint32_t>(board->boardData->chips.Get(cell->x, cell->y, 0)));
    }
    return left;
  }

  // A move as found: its cells, its weight and its kept solution's potential.
  using Found = std::tuple<Cells, int, int>;
  static std::vector<Found> FoundBy(const std::vector<GameMain::Move>& moves) {
    std::vector<Found> found;
    for (const auto& m : moves) found.emplace_back(Of(m), m.potencial, m.solution->potential);
    return found;
  }

  // The real swap and back on a 5 x 5 board, pair by pair in the finder's
  // order: the moves it makes.
  std::vector<Found> SwapAndBackEverywhere() {
    std::vector<Found> expected;
    std::vector<std::array<int, 4>> pairs;
    for (int x = 0; x + 1 < 5; ++x)
      for (int y = 0; y < 5; ++y) pairs.push_back({x, y, x + 1, y});
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y + 1 < 5; ++y) pairs.push_back({x, y, x, y + 1});
    for (const auto& [x, y, tx, ty] : pairs) {
      if (board->boardData->GetChip(x, y) == board->boardData->GetChip(tx, ty)) continue;
      const GameMain::Move move{x, y, 0, std::nullopt, tx, ty};
      game->AnalizSwap(move);
      const auto sa = board->GetSlot(x, y)->slotForChip->MatchAnaliz(false);
      const auto sb = board->GetSlot(tx, ty)->slotForChip->MatchAnaliz(false);
      game->AnalizSwap(move);
      if (!sa && !sb) continue;
      const int weight = (sa ? sa->potential : 0) + (sb ? sb->potential : 0);
      const int kept = sa && !(sb && sa->potential < sb->potential) ? sa->potential : sb->potential;
      if (weight != 0) expected.emplace_back(Cells{x, y, tx, ty}, weight, kept);
    }
    return expected;
  }

  // Frames until the hint picks a move, or -1.
  int FramesUntilHint(int frames) {
    return engine::Engine::StepUntil([this] { return game->bestMove.has_value(); }, frames);
  }
};

TEST_F(ShuffleHintTest, MovesNeverPairSameColoursObstaclesTunnelsOrCellsAcrossWalls) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<Cells> moves;
  };
  const std::vector<Cells> none;
  const Case cases[] = {
      {{"N1 N1 N2 N1"}, {{2, 0, 3, 0}}},
      {{"N1 N1 N2:WV N1"}, none},
      {{"N1 N1 N2 N1:O1"}, none},
      {{"N1 N1 N2 N1:TN1"}, none},
      {{"N1", "N2", "N1", "N1"}, {{0, 2, 0, 3}}},
      {{"N1", "N2:WH", "N1", "N1"}, none},
  };
  for (const Case& c : cases) {
    Settled(c.rows);
    const auto before = Board(4, 4);
    EXPECT_EQ(OfAll(game->FindMoves(false)), c.moves) << c.rows.front();
    EXPECT_EQ(Board(4, 4), before);  // every trial swap was undone
  }
}

TEST_F(ShuffleHintTest, TwoNeighbouringSpecialsAreAMixMove) {
  Settled({"N1 N2 N3"});
  board->AddPowerup(0, 0, Powerup::ColorHBomb, -1);
  board->AddPowerup(1, 0, Powerup::ColorVBomb, -1);
  const auto moves = game->FindMoves(false);
  ASSERT_EQ(OfAll(moves), (std::vector<Cells>{{0, 0, 1, 0}}));
  EXPECT_FALSE(moves[0].solution.has_value());
  EXPECT_TRUE(game->IsCanMixMoves());
  // A table that knows no such pair leaves no move.
  AnimationAssistant::mixHooks.containsPairHook = [](ChipType, ChipType) { return false; };
  EXPECT_TRUE(game->FindMoves(false).empty());
  EXPECT_FALSE(game->IsCanMixMoves());
  AnimationAssistant::mixHooks = {};
}

TEST_F(ShuffleHintTest, NoAutomaticShuffleWhileAMoveOrAMixablePairExists) {
  for (bool mixable : {false, true}) {
    if (mixable) {
      Settled(Unshufflable());
      board->AddPowerup(0, 0, Powerup::ColorHBomb, -1);
      board->AddPowerup(1, 0, Powerup::SimpleBomb, -1);
    } else {
      Settled({"N1 N1 N2 N1"});
    }
    const auto before = Board(3, 3);
    const int32_t stamp = game->eventCount;
    game->StartRoutine(game->Shuffle(false));
    engine::Engine::StepFrames(100);
    EXPECT_EQ(Board(3, 3), before) << mixable;
    EXPECT_EQ(game->eventCount, stamp);
    EXPECT_EQ(game->shuffleOccurredCount, 0);
    EXPECT_TRUE(game->isPlaying);
    EXPECT_FALSE(game->isGameResult);
  }
}

TEST_F(ShuffleHintTest, ShuffleLeavesAMoveAndNoReadyMatch) {
  Settled(Shufflable());
  ASSERT_TRUE(game->FindMoves(false).empty());
  const auto colours = Colours();
  game->StartRoutine(game->Shuffle(false));
  engine::Engine::StepFrames(15);
  EXPECT_FALSE(game->isPlaying);  // no input while chips gather and spread
  ASSERT_TRUE(StepUntil([&] { return game->shuffleOccurredCount == 1; }, 200));
  EXPECT_TRUE(game->isPlaying);
  EXPECT_FALSE(game->FindMoves(false).empty());
  EXPECT_TRUE(game->FindSolutions().empty());
  EXPECT_EQ(Colours(), colours);
  EXPECT_TRUE(ChipsOnTheirCells());
}

TEST_F(ShuffleHintTest, ShuffleGivesUpAfterItsRoundLimitAndTheLevelIsLost) {
  Settled(Unshufflable());
  const int32_t stamp = game->eventCount;
  game->StartRoutine(game->Shuffle(false));
  ASSERT_TRUE(StepUntil([&] { return game->isGameResult; }, 200));
  EXPECT_EQ(game->eventCount - stamp, GameMain::kShuffleRoundLimit);
  EXPECT_EQ(game->failReason, GameFailResultReason::ShuffleLimit);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameOver});
  EXPECT_EQ(game->shuffleOccurredCount, 0);
}

TEST_F(ShuffleHintTest, BoosterShuffleAlwaysShufflesAndSettlesTheChips) {
  Settled({"N1 N1 N2 N1", "N3 N4 N3 N4", "N5 N6 N5 N6"});
  game->bestMove = game->FindMoves(false).front();
  const int32_t stamp = game->eventCount;
  game->StartRoutine(game->ShuffleBooster());
  ASSERT_TRUE(StepUntil([&] { return game->eventCount > stamp; }, 50));
  EXPECT_FALSE(game->isPlaying);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying; }, 200));
  EXPECT_FALSE(game->bestMove.has_value());
  EXPECT_FALSE(game->FindMoves(false).empty());
  EXPECT_TRUE(game->FindSolutions().empty());
  EXPECT_TRUE(ChipsOnTheirCells());
  EXPECT_EQ(game->shuffleOccurredCount, 0);  // only the automatic shuffle is counted

  // A board no shuffle can help ends the level as the automatic shuffle would.
  Settled(Unshufflable());
  game->StartRoutine(game->ShuffleBooster());
  ASSERT_TRUE(StepUntil([&] { return game->isGameResult; }, 200));
  EXPECT_EQ(game->failReason, GameFailResultReason::ShuffleLimit);
}

TEST_F(ShuffleHintTest, ShufflesNeverMoveAJailedChipNorPutOneInAJail) {
  const std::vector<std::pair<int, int>> jailed{{0, 2}, {2, 2}, {1, 1}, {2, 0}};
  for (bool booster : {false, true}) {
    SCOPED_TRACE(booster ? "booster shuffle" : "automatic shuffle");
    Settled({"N1 N2 N3 N4", "N3:O1 N4 N1:O1 N2", "N2 N1:O1 N4 N3", "N4 N3 N2:O1 N1"});
    std::vector<Chip*> before;
    for (auto [x, y] : jailed) {
      ASSERT_NE(At(x, y)->GetBlock(), nullptr);
      before.push_back(ChipAt(x, y));
    }
    const int32_t stamp = game->eventCount;
    game->StartRoutine(booster ? game->ShuffleBooster() : game->Shuffle(true));
    ASSERT_TRUE(StepUntil([&] { return game->eventCount > stamp && game->isPlaying; }, 300));
    for (size_t i = 0; i < jailed.size(); ++i)
      EXPECT_EQ(ChipAt(jailed[i].first, jailed[i].second), before[i]) << jailed[i].first << "," << jailed[i].second;
    EXPECT_TRUE(ChipsOnTheirCells());
  }
}

TEST_F(ShuffleHintTest, HintComesAfterSevenSecondsOfIdleBoardOncePerBoardChange) {
  Settled({"N1 N1 N2 N1"});
  game->EventCounter();
  game->StartRoutine(game->ShowingHintRoutine());
  // A settled half second, then seven seconds of idle board.
  const int first = FramesUntilHint(1000);
  EXPECT_GE(first, 375);
  EXPECT_LE(first, 378);
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 0, 3, 0}));

  game->SetBestMovesNull();
  EXPECT_EQ(FramesUntilHint(1000), -1);  // the same board is not hinted again

  // A busy moment starts the count again.
  const auto busyMoment = [this] {
    game->animate += 1;
    engine::Engine::StepFrames(5);
    game->animate -= 1;
  };
  game->EventCounter();
  busyMoment();
  EXPECT_EQ(FramesUntilHint(300), -1);  // six seconds
  busyMoment();
  const int after = FramesUntilHint(1000);
  EXPECT_GE(after, 375);
  EXPECT_LE(after, 378);
}

TEST_F(ShuffleHintTest, HintPrefersAFiveThenAShapeThenTheHeaviestMove) {
  Settled(FiveAndFour());
  const auto moves = game->FindMoves(false);
  const auto find = [&moves](Cells c) {
    return std::find_if(moves.begin(), moves.end(), [c](const GameMain::Move& m) { return Of(m) == c; });
  };
  const auto five = find({2, 0, 2, 1}), four = find({2, 3, 2, 4}), rich = find({0, 3, 1, 3});
  ASSERT_TRUE(five != moves.end() && four != moves.end() && rich != moves.end());
  ASSERT_GT(five->solution->itemBlock51Count, 0);
  ASSERT_GT(four->solution->itemBlock41Count, 0);
  ASSERT_GT(rich->potencial, five->potencial);  // two threes at once: more in all
  game->ShowHint();
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 0, 2, 1}));
  // A hint kept for this board is shown again as it was.
  game->bestMove = *four;
  game->ShowHint();
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 3, 2, 4}));

  // Without the five, the four.
  Settled(FiveAndFour("N1 N1 N2 N6 N1"));
  game->SetBestMovesNull();
  game->ShowHint();
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 3, 2, 4}));

  // The level's tutorial swap comes first while its outline shows.
  Settled(FiveAndFour());
  board->boardData->tutorial1X = 2;
  board->boardData->tutorial1Y = 4;
  board->boardData->tutorial2X = 2;
  board->boardData->tutorial2Y = 3;
  board->enabledTutorialOutlineEffect = true;
  game->SetBestMovesNull();
  game->ShowHint();
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 3, 2, 4}));
}

TEST_F(ShuffleHintTest, HintWeighsAMixMoveAgainstPlainThrees) {
  Settled({"N5 N6 N5 N6", "N1 N1 N2 N1"});
  Chip* h = board->AddPowerup(0, 1, Powerup::ColorHBomb, -1);
  Chip* v = board->AddPowerup(1, 1, Powerup::ColorVBomb, -1);
  ASSERT_TRUE(h != nullptr && v != nullptr);
  h->powerId = v->powerId = 1;  // weight 7 x 7 against a plain three's 3
  game->ShowHint();
  ASSERT_TRUE(game->bestMove.has_value());
  EXPECT_EQ(Of(*game->bestMove), (Cells{0, 1, 1, 1}));
  EXPECT_FALSE(game->bestMove->solution.has_value());
}

TEST_F(ShuffleHintTest, TwoColourBombsWeighTheirHundredAndTwoLineBombsMore) {
  Settled({"N5 N6 N5 N6", "N1 N2 N3 N4"});
  Chip* r1 = board->AddPowerup(0, 0, Powerup::RainbowBomb, -1);
  Chip* r2 = board->AddPowerup(1, 0, Powerup::RainbowBomb, -1);
  Chip* h = board->AddPowerup(2, 1, Powerup::ColorHBomb, -1);
  Chip* v = board->AddPowerup(3, 1, Powerup::ColorVBomb, -1);
  ASSERT_TRUE(r1 != nullptr && r2 != nullptr && h != nullptr && v != nullptr);
  // The strengths the templates give: colour bomb 5, line bombs 12, area bomb 7.
  EXPECT_EQ(r1->GetPotential(), 5);
  EXPECT_EQ(h->GetPotential(), 12);
  EXPECT_EQ(v->GetPotential(), 12);
  Chip* area = board->AddPowerup(3, 0, Powerup::SimpleBomb, -1);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetPotential(), 7);
  // The colour bombs' 25 counts as 100, below the line bombs' 144; the
  // line bomb over the area bomb weighs 84, a colour bomb by a chip only 5.
  game->ShowHint();
  ASSERT_TRUE(game->bestMove.has_value());
  EXPECT_EQ(Of(*game->bestMove), (Cells{2, 1, 3, 1}));
  EXPECT_FALSE(game->bestMove->solution.has_value());
}

TEST_F(ShuffleHintTest, NoHintWhileTheLevelIsNotPlaying) {
  Settled({"N1 N1 N2 N1"});
  game->isPlaying = false;
  game->ShowHint();
  EXPECT_FALSE(game->bestMove.has_value());
  EXPECT_FALSE(game->IsExistCandyChipOrRainbowChip());
  board->AddPowerup(3, 0, Powerup::RainbowBomb, -1);
  EXPECT_EQ(game->IsExistCandyChipOrRainbowChip(), ChipAt(3, 0) != nullptr);
}

// The finder tries each swap on the cells' links. It must answer as the real
// swap and back did, and leave every chip where that left it: its local
// place, angles and scale to the bit, last among its cell's children, and
// the chip grid. The scaled board is one where the trip does not come back
// to the same bits.
TEST_F(ShuffleHintTest, TheMoveFinderAnswersAndLeavesTheChipsAsASwapAndBackDoes) {
  const auto prepare = [&](float groupScale) {
    Settled(FiveAndFour());
    board->slotGroup->SetLocalScale({groupScale, groupScale, 1});
    // Something placed on a cell after its chip: the chip comes back after it.
    engine::GameObject::Create("Decoy", board->GetSlot(2, 1)->gameObject());
  };
  for (const float groupScale : {1.0f, 0.7f}) {
    prepare(groupScale);
    const std::vector<Found> expected = SwapAndBackEverywhere();
    const ChipsLeft swapped = ChipsAsLeft();

    prepare(groupScale);
    EXPECT_EQ(FoundBy(game->FindMoves(false)), expected) << "scale " << groupScale;
    EXPECT_EQ(ChipsAsLeft(), swapped) << "scale " << groupScale;
  }
}

// The finder keeps what it learnt of each pair's trip from one search to the
// next. Once the board turns or is scaled, or one cell turns, so that the
// trip no longer comes back to the same bits, it must not answer from before.
TEST_F(ShuffleHintTest, TheMoveFinderLearnsAnewWhenTheBoardOrACellTurnsOrIsScaled) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"board scaled", [&] { board->slotGroup->SetLocalScale({0.7f, 0.7f, 1}); }},
      {"board turned", [&] { board->slotGroup->SetLocalEulerAngles({0, 0, 30}); }},
      {"cell turned", [&] { board->GetSlot(2, 3)->gameObject()->SetLocalEulerAngles({0, 0, 30}); }},
  };
  for (const auto& [what, change] : changes) {
    Settled(FiveAndFour());
    change();
    const std::vector<Found> expected = SwapAndBackEverywhere();
    const ChipsLeft swapped = ChipsAsLeft();

    Settled(FiveAndFour());
    game->FindMoves(false);
    change();
    EXPECT_EQ(FoundBy(game->FindMoves(false)), expected) << what;
    EXPECT_EQ(ChipsAsLeft(), swapped) << what;
  }
}
