// Slimes breeding over chips and being cleared, the candy factory filling
// with hits and spraying its colour once a burst is granted, and the layers
// of rock candy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/pieces/CandyFactory.h"
#include "board/pieces/GreenSlimeChild.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/RainbowRainbowMixEffect.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "support/BoardFixture.h"

using engine::Engine;

namespace {

class SlimeFactoryTest : public BoardTest {
 public:
  // One hit from the crush service with a fresh board change before it.
  void Hit(int x, int y) {
    game->EventCounter();
    board->BlockCrush(x, y, false, -1, -1);
  }

 protected:
  static int Frames(double seconds) { return static_cast<int>(seconds * 50 + 0.5); }
  template <class T>
  T* BlockAt(int x, int y) const {
    Slot* cell = At(x, y);
    return cell != nullptr ? dynamic_cast<T*>(cell->GetBlock()) : nullptr;
  }
  // The cells that hold a slime child, as "x,y".
  std::vector<std::string> Children(int columns, int rows) const {
    std::vector<std::string> out;
    for (int x = 0; x < columns; ++x)
      for (int y = 0; y < rows; ++y)
        if (BlockAt<GreenSlimeChild>(x, y) != nullptr) out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
  }
  // The between-turn slime step, played out: it starts the breedings and
  // ends; each takes about 1.2 s.
  void BreedingTurn() {
    game->StartRoutine(game->DoBreedingSlime());
    Engine::StepFrames(Frames(2.0));
  }
  int Count(int columns, int rows, const std::string& code) const {
    int n = 0;
    for (const std::string& line : Board(columns, rows)) {
      for (size_t at = line.find(code); at != std::string::npos; at = line.find(code, at + 1)) ++n;
    }
    return n;
  }
};

// In a row the colony can only grow one way, so each turn's child stands
// next to the last one, over its chip; a full row breeds nothing and frees
// the board at once.
TEST_F(SlimeFactoryTest, SlimeBreedsOneChildATurnAlongItsColony) {
  Build({"O9 N1 N2 N3"});
  auto* parent = BlockAt<GreenSlimeParent>(0, 0);
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(board->listSlime.size(), 1u);
  EXPECT_TRUE(game->HasSlime());
  const std::vector<std::vector<std::string>> expected{{"1,0"}, {"1,0", "2,0"}, {"1,0", "2,0", "3,0"}};
  for (const auto& children : expected) {
    BreedingTurn();
    EXPECT_EQ(Children(4, 1), children);
    EXPECT_TRUE(game->isPlaying);
    EXPECT_FALSE(game->isLockDrop);
  }
  // The chips stay under the children, and their cells hold no falls.
  EXPECT_EQ(Board(4, 1), (std::vector<std::string>{"E N1 N2 N3"}));
  EXPECT_FALSE(At(2, 0)->gravity);
  EXPECT_EQ(parent->listSimeChild.size(), 3u);

  BreedingTurn();
  EXPECT_EQ(Children(4, 1).size(), 3u);
  EXPECT_FALSE(game->isLockDrop);
  EXPECT_TRUE(game->isPlaying);
}

// The turn loop breeds after every move, once the board has settled; the
// slime step starts the breeding without waiting for it, and the breeding
// frees the board again when its child stands.
TEST_F(SlimeFactoryTest, EveryMoveEndsWithABreeding) {
  Build({"O9 N1 N2 N3"});
  game->SetMoveCount(10);
  for (size_t turn = 1; turn <= 2; ++turn) {
    game->TurnStart();
    game->TurnEnd();
    ASSERT_GT(Engine::StepUntil([&] { return game->isTurnResultEnd; }, 300), 0);
    ASSERT_GT(Engine::StepUntil([&] { return Children(4, 1).size() == turn; }, 200), 0);
    EXPECT_GT(Engine::StepUntil([&] { return game->isPlaying && !game->isLockDrop; }, 200), -1);
  }
}

// The board is locked from the start of the breeding until the child
// stands: the body's show (0.5 s), then the spread from its source (0.667 s).
TEST_F(SlimeFactoryTest, BreedingLocksTheBoardUntilTheChildStands) {
  Build({"N1 N2", "O9 N3"});
  game->StartRoutine(game->DoBreedingSlime());
  ASSERT_GT(Engine::StepUntil([&] { return game->isLockDrop; }, 50), 0);
  EXPECT_FALSE(game->isPlaying);
  Engine::StepFrames(Frames(0.5 + 0.667) - 1);
  EXPECT_TRUE(Children(2, 2).empty());
  EXPECT_TRUE(game->isLockDrop);
  EXPECT_FALSE(game->isPlaying);
  Engine::StepFrames(3);
  const std::vector<std::string> children = Children(2, 2);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_TRUE(children[0] == "0,1" || children[0] == "1,0") << children[0];
  EXPECT_FALSE(game->isLockDrop);
  EXPECT_TRUE(game->isPlaying);
}

// A board taken down amid a breeding or a spray leaves neither the board
// lock nor the spray count held.
TEST_F(SlimeFactoryTest, BoardTakenDownMidActionLetsGo) {
  Build({"O9 N1 N2"});
  game->StartRoutine(game->DoBreedingSlime());
  ASSERT_GT(Engine::StepUntil([&] { return game->isLockDrop; }, 50), 0);
  board->RemoveBoard();
  Engine::Step();
  EXPECT_FALSE(game->isLockDrop);
  EXPECT_TRUE(game->isPlaying);

  TearDown();
  SetUp();
  Build({"O3.6 N1 N2 N3"});
  BlockAt<CandyFactory>(0, 0)->SpewCandyByBooster(1);
  game->StartRoutine(game->DoBombCandyFactory());
  ASSERT_GT(Engine::StepUntil([&] { return game->SpewingCandyFactoryCount == 1; }, 100), 0);
  board->RemoveBoard();
  Engine::Step();
  EXPECT_EQ(game->SpewingCandyFactoryCount, 0);
}

// A cell beside two members of the colony is listed once for each, so it is
// drawn twice as often as a cell beside one.
TEST_F(SlimeFactoryTest, CellBesideTwoOfTheColonyIsTwiceAsLikely) {
  // Body at (0, 0), children at (1, 0) and (1, 1): (0, 1) borders the body
  // and the upper child, (2, 0) and (2, 1) one child each.
  int corner = 0, right = 0, upperRight = 0;
  constexpr int kTurns = 80;
  for (int i = 0; i < kTurns; ++i) {
    TearDown();
    SetUp();
    Build({"N1 N2 N3", "O9 N4 N5"});
    auto* parent = BlockAt<GreenSlimeParent>(0, 0);
    ASSERT_NE(parent, nullptr);
    for (auto [x, y] : {std::pair{1, 0}, std::pair{1, 1}}) {
      Slot* cell = At(x, y);
      engine::GameObject* item = ContentAssistant::main->GetItem("Obstacle_Slime_idle", cell->gameObject()->Position());
      auto* child = item != nullptr ? item->GetComponent<GreenSlimeChild>() : nullptr;
      ASSERT_NE(child, nullptr);
      item->SetParent(cell->gameObject());
      cell->SetBlock(child);
      child->slot = cell;
      child->Initialize(parent);
    }
    engine::Random::Gameplay().Seed(static_cast<uint64_t>(i) + 1);
    BreedingTurn();
    ASSERT_EQ(Children(3, 2).size(), 3u);
    corner += BlockAt<GreenSlimeChild>(0, 1) != nullptr;
    right += BlockAt<GreenSlimeChild>(2, 0) != nullptr;
    upperRight += BlockAt<GreenSlimeChild>(2, 1) != nullptr;
  }
  EXPECT_EQ(corner + right + upperRight, kTurns);
  EXPECT_GT(corner, 28);
  EXPECT_LT(corner, 52);
  EXPECT_GT(right, 8);
  EXPECT_GT(upperRight, 8);
}

// A hit on the body, or popping one of its children, costs the parent its
// next breeding; the turn after, it breeds again.
TEST_F(SlimeFactoryTest, HitOnTheColonySkipsOneBreeding) {
  struct Case {
    const char* name;
    std::function<void(SlimeFactoryTest&)> hit;
  };
  const std::vector<Case> cases{
      {"the body", [](SlimeFactoryTest& t) { t.Hit(0, 0); }},
      {"a child", [](SlimeFactoryTest& t) { t.Hit(1, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build({"O9 N1 N2 N3"});
    BreedingTurn();
    ASSERT_EQ(Children(4, 1).size(), 1u);
    c.hit(*this);
    Engine::StepFrames(Frames(0.5));
    const size_t before = Children(4, 1).size();
    BreedingTurn();
    EXPECT_EQ(Children(4, 1).size(), before);
    BreedingTurn();
    EXPECT_EQ(Children(4, 1).size(), before + 1);
  }
}

// One counted hit pops a child after a third of a second: its chip is free
// to fall again and was not crushed with it.
TEST_F(SlimeFactoryTest, PoppedChildLeavesItsChip) {
  Build({"O9 N1 N2"});
  BreedingTurn();
  ASSERT_NE(BlockAt<GreenSlimeChild>(1, 0), nullptr);
  game->EventCounter();
  board->SlotCrush(1, 0, false, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  Engine::StepFrames(Frames(0.333) - 1);
  EXPECT_NE(BlockAt<GreenSlimeChild>(1, 0), nullptr);
  Engine::StepFrames(2);
  EXPECT_EQ(At(1, 0)->GetBlock(), nullptr);
  EXPECT_TRUE(At(1, 0)->gravity);
  EXPECT_TRUE(At(1, 0)->slotGravity->Enabled());
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"E N1 N2"}));
}

// The hammer kills the body: it stays, breeds no more, and neither hits
// nor the hammer reach it again; its children stay.
TEST_F(SlimeFactoryTest, HammeredSlimeStaysDeadAndBreedsNoMore) {
  Build({"O9 N1 N2"});
  BreedingTurn();
  auto* parent = BlockAt<GreenSlimeParent>(0, 0);
  ASSERT_NE(parent, nullptr);
  EXPECT_TRUE(parent->EnableBoosterHammer());
  parent->CrushByBooster(1);  // the candy pack: nothing
  EXPECT_FALSE(parent->isCrushed);
  parent->CrushByBooster(0);
  EXPECT_TRUE(parent->isCrushed);
  EXPECT_FALSE(parent->EnableBoosterHammer());
  Hit(0, 0);
  EXPECT_TRUE(parent->CanBreeding);
  for (int turn = 0; turn < 2; ++turn) BreedingTurn();
  EXPECT_EQ(Children(3, 1), (std::vector<std::string>{"1,0"}));
  EXPECT_EQ(BlockAt<GreenSlimeParent>(0, 0), parent);
}

// Three hits fill the bottle (one per board change, from its own cell or a
// neighbour's); full, it waits for a burst that play never grants, so no
// chip changes; later hits change nothing.
TEST_F(SlimeFactoryTest, FactoryFillsWithHitsAndHoldsItsSpray) {
  Build({"N1 N2 N3", "O3.6 N4 N1"});
  auto* factory = BlockAt<CandyFactory>(0, 0);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->SpewCandyID, 5);
  ASSERT_EQ(board->listCandyFactory.size(), 1u);
  EXPECT_EQ(factory->needCreateCandyCount, 3);
  Hit(0, 0);
  board->BlockCrush(0, 0, false, -1, -1);  // the same board change
  EXPECT_EQ(factory->needCreateCandyCount, 2);
  game->EventCounter();
  board->BlockCrush(1, 0, true, -1, -1);  // a crush next door reaches it
  EXPECT_EQ(factory->needCreateCandyCount, 1);
  EXPECT_TRUE(factory->completeBombCandyFactory);
  Hit(0, 0);
  EXPECT_EQ(factory->needCreateCandyCount, 0);
  EXPECT_FALSE(factory->completeBombCandyFactory);
  const std::vector<std::string> before = Board(3, 2);
  Engine::StepFrames(Frames(5));
  EXPECT_EQ(Board(3, 2), before);
  EXPECT_TRUE(factory->gameObject()->GetComponent<engine::Animator>()->IsInState("Full"));
  EXPECT_TRUE(game->completeBombCandyFactory);
  Hit(0, 0);
  EXPECT_EQ(factory->needCreateCandyCount, -1);
  EXPECT_EQ(BlockAt<CandyFactory>(0, 0), factory);
}

// Once the burst is granted, a full factory throws its drops: each lands a
// second after it flies and turns a chip of another colour into its own;
// cells with obstacles are left alone. A booster's spray turns twice as many.
TEST_F(SlimeFactoryTest, GrantedBurstTurnsChipsIntoTheFactorysColour) {
  struct Case {
    const char* name;
    std::function<void(SlimeFactoryTest&, CandyFactory&)> fill;
    int turned;
  };
  const std::vector<Case> cases{
      {"three hits",
       [](SlimeFactoryTest& t, CandyFactory&) {
         for (int i = 0; i < 3; ++i) t.Hit(0, 0);
       },
       3},
      {"the hammer", [](SlimeFactoryTest&, CandyFactory& f) { f.SpewCandyByBooster(0); }, 6},
      {"the candy pack", [](SlimeFactoryTest&, CandyFactory& f) { f.SpewCandyByBooster(1); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build({"N1 N2 N3 N1 N2", "N3 N4 N1:O1 N2 N3", "O3.6 N1 N2 N3 N4"});
    auto* factory = BlockAt<CandyFactory>(0, 0);
    ASSERT_NE(factory, nullptr);
    c.fill(*this, *factory);
    EXPECT_FALSE(factory->completeBombCandyFactory);
    game->StartRoutine(game->DoBombCandyFactory());
    EXPECT_TRUE(game->canBombCandyFactory);
    EXPECT_FALSE(game->completeBombCandyFactory);
    ASSERT_GT(Engine::StepUntil([&] { return game->SpewingCandyFactoryCount == 1; }, 100), 0);
    // The first drop flies after a short random pause and lands a second later.
    Engine::StepFrames(Frames(1.0) - 1);
    EXPECT_EQ(Count(5, 3, "N6"), 0);
    ASSERT_GT(Engine::StepUntil([&] { return game->completeBombCandyFactory; }, 300), 0);
    EXPECT_EQ(Count(5, 3, "N6"), c.turned);
    EXPECT_FALSE(game->canBombCandyFactory);
    EXPECT_EQ(game->SpewingCandyFactoryCount, 0);
    EXPECT_TRUE(factory->completeBombCandyFactory);
    EXPECT_EQ(factory->needCreateCandyCount, factory->CreateCount);
    EXPECT_EQ(Board(5, 3)[1].substr(6, 2), "N1");  // the jailed chip
    EXPECT_TRUE(factory->listObjDropEffect.size() <= static_cast<size_t>(c.turned));
    // Empty again, the bottle stops glowing.
    Engine::StepFrames(Frames(1.2));
    EXPECT_TRUE(factory->gameObject()->GetComponent<engine::Animator>()->IsInState("Idle"));
  }
}

// The drop flies from just above its thrower along a high curve and is at
// its target when it lands.
TEST_F(SlimeFactoryTest, DropFlightArcsOverTheBoardAndLandsAfterASecond) {
  Build({"N1"});
  engine::GameObject* thrower = engine::GameObject::Create("thrower");
  thrower->SetPosition({0, 0, 0});
  engine::GameObject* drop = engine::GameObject::Create("drop");
  bool landed = false;
  const engine::Vec3 target{200, 0, 0};
  engine::Scheduler::Shared().Start(CandyFactory::DropFlight(thrower, drop, target, [&] { landed = true; }));
  Engine::StepFrames(Frames(0.5));
  EXPECT_FALSE(landed);
  // Halfway, the curve is at its top: a quarter of the way up to 300 above.
  EXPECT_NEAR(drop->Position().x, 100, 6);
  EXPECT_GT(drop->Position().y, 140);
  Engine::StepFrames(Frames(0.5) + 1);
  EXPECT_TRUE(landed);
  EXPECT_NEAR(drop->Position().x, target.x, 8);
}

// The candy pack's discs set off a factory they crush at once, as the
// pack's own spray (twice the drops); it then waits for its burst.
TEST_F(SlimeFactoryTest, CandyPackDiscsSetOffTheFactory) {
  Build({"N1 N2 N3", "N2 O3.2 N1", "N3 N1 N2"});
  auto* factory = BlockAt<CandyFactory>(1, 1);
  ASSERT_NE(factory, nullptr);
  engine::GameObject* go = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixEffect);
  auto* mix = go != nullptr ? go->GetComponent<RainbowRainbowMixEffect>() : nullptr;
  ASSERT_NE(mix, nullptr);
  At(0, 0)->SetChip(mix);
  game->EventCounter();
  mix->StartRoutine(mix->BoosterKingCandyEffect());
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(factory->needCreateCandyCount, 0);
  EXPECT_FALSE(factory->completeBombCandyFactory);
  EXPECT_EQ(BlockAt<CandyFactory>(1, 1), factory);
}

// Rock candy of two layers: the first crush takes one layer and counts
// nothing, the second empties it and counts the goal once; further crushes
// count nothing. The pictures follow over half a second.
TEST_F(SlimeFactoryTest, RockCandyBreaksLayerByLayerAndCountsOnce) {
  Build({"N1:B2 N2:B1"});
  SetGoal(CollectBlockType::RockCandy, 3);
  Engine::StepFrames(Frames(0.5) + 1);
  RockCandy* rock = At(0, 0)->rockCandy.Get();
  ASSERT_NE(rock, nullptr);
  ASSERT_EQ(rock->Level(), 2);
  ASSERT_NE(rock->effSr, nullptr);
  EXPECT_EQ(rock->mainRenderer->Sprite(), rock->sprites[1]);

  At(0, 0)->RockCandyCrush();
  EXPECT_EQ(rock->Level(), 1);
  EXPECT_EQ(Goal(CollectBlockType::RockCandy), 3);
  EXPECT_EQ(rock->mainRenderer->Sprite(), rock->sprites[0]);
  EXPECT_TRUE(rock->effSr->Enabled());  // the broken layer fades away
  Engine::StepFrames(Frames(0.5) + 1);
  EXPECT_FALSE(rock->effSr->Enabled());

  At(0, 0)->RockCandyCrush();
  EXPECT_EQ(rock->Level(), 0);
  EXPECT_FALSE(At(0, 0)->IsExistRockCandy());
  EXPECT_EQ(Goal(CollectBlockType::RockCandy), 2);
  EXPECT_TRUE(rock->mainRenderer->Enabled());  // shrinking
  Engine::StepFrames(Frames(0.5) + 1);
  EXPECT_FALSE(rock->mainRenderer->Enabled());
  EXPECT_FLOAT_EQ(rock->gameObject()->LocalScale().x, 1);
  At(0, 0)->RockCandyCrush();
  EXPECT_EQ(Goal(CollectBlockType::RockCandy), 2);

  RockCandy* other = At(1, 0)->rockCandy.Get();
  ASSERT_NE(other, nullptr);
  other->Remove();
  EXPECT_EQ(other->Level(), 0);
  EXPECT_EQ(Goal(CollectBlockType::RockCandy), 2);
  // Filling grows a layer back from nothing; the level is capped by the pictures.
  other->Fill();
  EXPECT_EQ(other->Level(), 1);
  EXPECT_FLOAT_EQ(other->gameObject()->LocalScale().x, 0);
  Engine::StepFrames(Frames(0.5) + 1);
  EXPECT_FLOAT_EQ(other->gameObject()->LocalScale().x, 1);
  other->SetLevel(9);
  EXPECT_EQ(other->Level(), 2);
}

}  // namespace
