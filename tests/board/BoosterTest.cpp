// The level bar's boosters played through the real pointer path: a booster
// is armed, the next tap on a cell applies it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/InputFixture.h"
#include "board/boosters/BoosterHBomb.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "board/boosters/BoosterShuffle.h"
#include "board/boosters/BoosterVBomb.h"
#include "board/boosters/ButtonBooster.h"
#include "data/PlayerDataManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

class BoosterTest : public InputTest {
 protected:
  PlayerDataManager* profile = nullptr;
  std::vector<std::string> opened;

  void SetUp() override {
    InputTest::SetUp();
    profile = PlayerDataManager::Instance();
    Booster::hooks.netStatus = [] { return 1; };
    Booster::hooks.openConnectionLost = [this] { opened.push_back("lost"); };
    Booster::hooks.openBoosterPack = [this](BoosterType t) { opened.push_back("pack" + std::to_string(int(t))); };
    Booster::hooks.openItemStore = [this](BoosterType t) { opened.push_back("store" + std::to_string(int(t))); };
    Booster::hooks.openShopCoin = [this] { opened.push_back("coins"); };
  }

  Booster* Make(BoosterType type, int stock) {
    profile->BoosterCount[static_cast<size_t>(type)] = stock;
    auto* button = engine::GameObject::Create("ButtonBooster")->AddComponent<ButtonBooster>();
    button->ForceStart(type);
    button->booster->ForceStart();
    return button->booster;
  }
  int Stock(BoosterType type) const { return profile->BoosterCount[static_cast<size_t>(type)]; }
  void TapCell(int x, int y) { Tap(ScreenOf(x, y)); }
  // Arms the booster and steps past its idle wait (0.1 s idle on end).
  void Arm(Booster* booster, bool isTutorial = false) {
    booster->UseBooster(isTutorial);
    engine::Engine::StepFrames(10);
  }
};

TEST_F(BoosterTest, HammerCrushesItsCellHalfASecondAfterTheTapAndCostsNoMove) {
  BuildPlayable({"N1 N2 N3 N4"});
  Booster* hammer = Make(BoosterType::Hammer, 2);
  Arm(hammer);
  EXPECT_TRUE(hammer->onSelect);
  EXPECT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
  std::vector<std::pair<int, int>> crushed;
  int frame = 0;
  board->onSlotCrush = [&](int x, int y, int, Side) {
    if (crushed.empty()) frame = static_cast<int>(engine::Time::FrameCount());
    crushed.push_back({x, y});
  };
  const int tapFrame = static_cast<int>(engine::Time::FrameCount()) + 1;
  TapCell(1, 0);  // down, up: two frames, the tap on the first
  engine::Engine::StepFrames(30);
  board->onSlotCrush = {};
  ASSERT_FALSE(crushed.empty());
  EXPECT_EQ(crushed.front(), std::make_pair(1, 0));
  EXPECT_EQ(frame - tapFrame, 25);  // 0.5 s at 50 frames a second
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(4, 1), (std::vector<std::string>{"N1 E N3 N4"}));
  EXPECT_EQ(game->MoveCount(), kMoves);
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
  EXPECT_EQ(std::string(hammer->ShownCount()), "1");
  EXPECT_FALSE(hammer->onSelect);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(BoosterTest, HammerRefusesCellsItCannotHitAndStaysArmed) {
  BuildPlayable({"N1 E N3"});
  Booster* hammer = Make(BoosterType::Hammer, 1);
  Arm(hammer);
  TapCell(1, 0);                // a cell without a chip
  Tap({700, 20});               // off the board
  engine::Engine::StepFrames(50);
  EXPECT_TRUE(hammer->onSelect);
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 E N3"}));

  // A second tap on the button disarms it; nothing is paid.
  hammer->UseBooster(false);
  engine::Engine::StepFrames(5);
  EXPECT_FALSE(hammer->onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  TapCell(0, 0);
  engine::Engine::StepFrames(50);
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 E N3"}));
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
}

TEST_F(BoosterTest, TheUiRootsCancelDisarmsAnArmedBooster) {
  BuildPlayable({"N1 N2 N3"});
  UIManager* ui = UIManager::Instance();
  ASSERT_EQ(UIManager::Live(), ui);
  Booster* hammer = Make(BoosterType::Hammer, 1);
  Arm(hammer);
  ASSERT_TRUE(hammer->onSelect);
  ui->CancelBooster();
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(hammer->onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  TapCell(0, 0);
  engine::Engine::StepFrames(40);
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 N2 N3"}));
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
}

TEST_F(BoosterTest, EveryResultCancelsTheBoostersTheEditorsTestPlayToo) {
  for (bool testPlay : {false, true})
    for (bool win : {false, true}) {
      SCOPED_TRACE(std::string(testPlay ? "test play " : "level ") + (win ? "won" : "lost"));
      BuildPlayable({"N1 N2 N3"});
      SceneControlManager::OldSceneType = testPlay ? SceneType::MapTool : SceneType::Game;
      int cancels = 0;
      GameMain::resultHooks.cancelBooster = [&cancels] { ++cancels; };
      game->isGameResult = false;
      if (win)
        game->ResultGameWin();
      else
        game->ResultGameLose(GameFailResultReason::NoMoreMoveCount);
      EXPECT_EQ(cancels, 1);
      GameMain::resultHooks.cancelBooster = {};
    }
}

TEST_F(BoosterTest, CandyPackHitsTheJailAndPutsItsChipBack) {
  BuildPlayable({"N1 N2 N4", "N4 N3:O1 N5", "N5 N6 N1"});
  Booster* pack = Make(BoosterType::CandyPack, 1);
  Chip* jailed = ChipAt(1, 1);
  ASSERT_NE(At(1, 1)->GetBlock(), nullptr);
  Arm(pack);
  TapCell(1, 1);
  engine::Engine::StepFrames(100);  // 2.0 s: the pack is still falling
  EXPECT_EQ(Stock(BoosterType::CandyPack), 1);
  ASSERT_GE(engine::Engine::StepUntil([&] { return Stock(BoosterType::CandyPack) == 0; }, 600), 0);
  EXPECT_EQ(ChipAt(1, 1), jailed);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->MoveCount(), kMoves);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(BoosterTest, APaidUseNeverTakesTheStockBelowZero) {
  BuildPlayable({"N1 N2 N3"});
  Booster* hammer = Make(BoosterType::Hammer, 0);
  hammer->CompleteUseBooster();
  EXPECT_EQ(Stock(BoosterType::Hammer), 0);
  EXPECT_TRUE(hammer->BuyBadgeShown());
  EXPECT_EQ(std::string(hammer->ShownCount()), "0");
}

struct LineBombCase {
  BoosterType type;
  ChipType bomb;
};

class LineBombTest : public BoosterTest, public ::testing::WithParamInterface<LineBombCase> {};

TEST_P(LineBombTest, TakesTheColourOfTheRemovedChip) {
  {
    const LineBombCase& c = GetParam();
    BuildPlayable({"N4 N5 N6", "N2 N3 N1", "N5 N6 N4"});
    Booster* booster = Make(c.type, 1);
    std::set<std::pair<int, int>> crushed;
    board->onSlotCrush = [&](int x, int y, int, Side) { crushed.insert({x, y}); };
    Arm(booster);
    TapCell(1, 1);
    ASSERT_GT(Settle(), 0);
    board->onSlotCrush = {};
    EXPECT_EQ(booster->lastBombType, c.bomb);
    EXPECT_EQ(booster->lastBombColour, 2);  // the N3 it replaced
    EXPECT_EQ(Stock(c.type), 0);
    EXPECT_EQ(game->MoveCount(), kMoves);
    // The whole grid line through (1, 1) was crushed, nothing else.
    std::set<std::pair<int, int>> line;
    for (int i = 0; i < 9; ++i) line.insert(c.type == BoosterType::HBomb ? std::make_pair(i, 1) : std::make_pair(1, i));
    EXPECT_EQ(crushed, line);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineBombTest,
                         ::testing::Values(LineBombCase{BoosterType::HBomb, ChipType::HBomb},
                                           LineBombCase{BoosterType::VBomb, ChipType::VBomb}));

TEST_F(BoosterTest, ShuffleBoughtForCoinsIsUsedAtOnce) {
  BuildPlayable({"N1 N1 N2 N1", "N3 N4 N3 N4", "N5 N6 N5 N6"});
  Booster* shuffle = Make(BoosterType::Shuffle, 0);
  profile->SetCoin(5);
  shuffle->UseBooster(false);
  ASSERT_GT(Settle(), 0);
  ASSERT_TRUE(engine::Engine::StepUntil([&] { return !static_cast<BoosterShuffle*>(shuffle)->usingBooster; }, 500) >= 0);
  EXPECT_EQ(game->boosterShuffleCount, 1);
  EXPECT_EQ(Stock(BoosterType::Shuffle), 0);
  EXPECT_EQ(profile->Coin(), 2);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(game->MoveCount(), kMoves);
}

TEST_F(BoosterTest, ShuffleThatFindsNoArrangementEndsTheLevelUnpaid) {
  BuildPlayable({"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"});
  auto* shuffle = static_cast<BoosterShuffle*>(Make(BoosterType::Shuffle, 1));
  shuffle->UseBooster(false);
  ASSERT_GE(engine::Engine::StepUntil([&] { return game->isGameResult && !shuffle->usingBooster; }, 500), 0);
  EXPECT_EQ(game->failReason, GameFailResultReason::ShuffleLimit);
  EXPECT_EQ(Stock(BoosterType::Shuffle), 1);
  EXPECT_FALSE(shuffle->onSelect);
}

TEST_F(BoosterTest, OutOfStockOpensThePurchaseRouting) {
  struct Case {
    BoosterType type;
    int net;
    bool packBought;
    int coins;
    std::string opened;
  };
  const std::vector<Case> cases{
      {BoosterType::Hammer, 0, false, 0, "lost"},
      {BoosterType::Hammer, 1, false, 0, "pack0"},
      {BoosterType::Hammer, 1, true, 0, "store0"},
      {BoosterType::HBomb, 1, false, 0, "pack3"},
      {BoosterType::Shuffle, 0, false, 9, "lost"},
      {BoosterType::Shuffle, 1, false, 2, "coins"},
  };
  BuildPlayable({"N1 N2 N3"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened + " " + std::to_string(static_cast<int>(c.type)));
    opened.clear();
    Booster::hooks.netStatus = [&c] { return c.net; };
    engine::Prefs::SetInt("BuyBoosterV2Hammer", c.packBought ? 1 : 0);
    profile->SetCoin(c.coins);
    Booster* booster = Make(c.type, 0);
    booster->UseBooster(false);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    EXPECT_FALSE(booster->onSelect);
    EXPECT_EQ(profile->Coin(), c.coins);
  }
}

}  // namespace
