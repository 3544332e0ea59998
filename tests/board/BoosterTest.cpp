// The level bar's boosters played through the real pointer path: a booster
// is armed, the next tap on a cell applies it.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/InputFixture.h"
#include "board/boosters/BoosterCandyPack.h"
#include "board/boosters/BoosterHBomb.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "board/boosters/BoosterResources.h"
#include "board/boosters/BoosterShuffle.h"
#include "board/boosters/BoosterVBomb.h"
#include "board/boosters/ButtonBooster.h"
#include "data/PlayerDataManager.h"
#include "level/BoardCodeTable.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/GreenSlimeChild.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/Ribbon.h"
#include "board/pieces/SpriteDrink.h"
#include "board/pieces/Yarn.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/PopupProbe.h"
#include "ui/InGameHudView.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/ItemsInGameStore.h"
#include "ui/PopupGameQuit.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"

namespace {

// Fixture for playing boosters on a built board. A test builds the board, calls Make for a booster
// with a given stock, arms it and taps a cell, then reads the stock from the profile and the chips
// from the board. Stock and coins live in the PlayerDataManager singleton, so tests set the
// amounts they depend on themselves.
class BoosterTest : public InputTest {
 protected:
  // Borrowed from the singleton and never deleted here; it is null until SetUp has run.
  PlayerDataManager* profile = nullptr;
  // The kinds of the popups open, bottom first.
  static std::vector<PopupType> Opened() {
    std::vector<PopupType> kinds;
    for (Popup* popup : PopupManager::Instance()->OpenedPopups()) kinds.push_back(popup->m_PopupType);
    return kinds;
  }

  void SetUp() override {
    InputTest::SetUp();
    profile = PlayerDataManager::Instance();
    // The hook is static and outlives a test, so every test starts by putting back an answer of 1.
    // An answer of 0 leads to the connection-lost popup in the purchase test below.
    Booster::hooks.netStatus = [] { return 1; };
  }

  // Sets the stock in the profile before the button is built and started, so the badges can show
  // it from the start. The button is started before its booster, because the booster is reached
  // through the button's field afterwards.
  Booster* Make(BoosterType type, int stock) {
    profile->BoosterCount[static_cast<size_t>(type)] = stock;
    // The bar's own button resource, with the parts the booster finds.
    BoosterResources::Register();
    auto* button = engine::Templates::Instantiate("ButtonBooster")->AddComponent<ButtonBooster>();
    button->ForceStart(type);
    button->booster->ForceStart();
    return button->booster;
  }
  int Stock(BoosterType type) const { return profile->BoosterCount[static_cast<size_t>(type)]; }
  void TapCell(int x, int y) { Tap(ScreenOf(x, y)); }
  // Arms the booster and steps past its idle wait (0.1 s idle on end).
  void Arm(Booster* booster, bool isTutorial = false) {
    booster->UseBooster(isTutorial);
    // Ten frames are 0.2 s at 50 frames a second, twice the idle wait.
    engine::Engine::StepFrames(10);
  }
};

// Follows one use in time: tap, crush after 25 frames, effect gone 40 frames later, then the
// bookkeeping. Moves stay as they were and the stock falls by one.
TEST_F(BoosterTest, HammerCrushesItsCellHalfASecondAfterTheTapAndCostsNoMove) {
  BuildPlayable({"N1 N2 N3 N4"});
  Booster* hammer = Make(BoosterType::Hammer, 2);
  Arm(hammer);
  EXPECT_TRUE(hammer->onSelect);
  EXPECT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
  std::vector<std::pair<int, int>> crushed;
  int frame = 0;
  board->onSlotCrush = [&](int x, int y, int, Side) {
    // Only the first crush sets the frame; later ones would overwrite the moment being measured.
    if (crushed.empty()) frame = static_cast<int>(engine::Time::FrameCount());
    crushed.push_back({x, y});
  };
  // The press is handled in the next frame, not the current one, hence the added 1.
  const int tapFrame = static_cast<int>(engine::Time::FrameCount()) + 1;
  TapCell(1, 0);  // down, up: two frames, the tap on the first
  // The hammer shows over its cell from the tap and goes 0.8 s after the crush.
  const engine::WeakRef<engine::GameObject> effect(static_cast<BoosterMagicHammer*>(hammer)->hammerEffect);
  ASSERT_NE(effect.Get(), nullptr);
  EXPECT_EQ(effect.Get()->Name(), "Eff_item_hammer");
  EXPECT_EQ(effect.Get()->Position(), At(1, 0)->gameObject()->Position());
  // Thirty frames go past the crush at 25 but end well before the effect disappears.
  engine::Engine::StepFrames(30);
  // The callback refers to local variables of this test, so it is detached before they go out of
  // scope.
  board->onSlotCrush = {};
  ASSERT_FALSE(crushed.empty());
  EXPECT_EQ(crushed.front(), std::make_pair(1, 0));
  EXPECT_EQ(frame - tapFrame, 25);  // 0.5 s at 50 frames a second
  // StepUntil returns the number of frames stepped, or a negative number if the limit was reached
  // first, which is why the result is checked against zero below.
  const int lingered = engine::Engine::StepUntil([&] { return effect.Get() == nullptr; }, 100);
  // Forty frames are 0.8 s, counted from the crush and not from the tap.
  EXPECT_EQ(static_cast<int>(engine::Time::FrameCount()) - frame, 40);
  ASSERT_GE(lingered, 0);
  ASSERT_GT(Settle(), 0);
  // Only the chip of the struck cell is gone; its neighbours keep their places and the cell reads
  // E.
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
  // One second, twice the hammer's delay, so a strike that was wrongly accepted would have landed
  // by now.
  engine::Engine::StepFrames(50);
  EXPECT_TRUE(hammer->onSelect);
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 E N3"}));

  // A second tap on the button disarms it; nothing is paid.
  hammer->UseBooster(false);
  engine::Engine::StepFrames(5);
  EXPECT_FALSE(hammer->onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  // With the hammer disarmed, a tap on a cell that holds a chip must do nothing, whereas the same
  // tap would have crushed N1 while it was armed.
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
  // The cancel goes through the UI root and not through the hammer, so this covers the link
  // between the two. The stock checked at the end shows that a cancelled booster is not charged.
  ui->CancelBooster();
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(hammer->onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  TapCell(0, 0);
  // Forty frames are 0.8 s, longer than the half second a strike would need.
  engine::Engine::StepFrames(40);
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 N2 N3"}));
  EXPECT_EQ(Stock(BoosterType::Hammer), 1);
}

// Runs all four combinations of normal or test play and win or loss, and expects exactly one
// cancel event from each.
TEST_F(BoosterTest, EveryResultCancelsTheBoostersTheEditorsTestPlayToo) {
  for (bool testPlay : {false, true})
    for (bool win : {false, true}) {
      SCOPED_TRACE(std::string(testPlay ? "test play " : "level ") + (win ? "won" : "lost"));
      BuildPlayable({"N1 N2 N3"});
      // The previous scene is what marks a run as the editor's test play, so it is set before the
      // result is raised.
      SceneControlManager::OldSceneType = testPlay ? SceneType::MapTool : SceneType::Game;
      int cancels = 0;
      UIManager* ui = UIManager::Instance();
      const int listener = ui->eventCancelBooster.AddListener([&cancels] { ++cancels; });
      // Each round has to start without a recorded result, since the round before it ended in one.
      game->isGameResult = false;
      if (win)
        game->ResultGameWin();
      else
        game->ResultGameLose(GameFailResultReason::NoMoreMoveCount);
      EXPECT_EQ(cancels, 1);
      // The listener captures a counter that lives for one round only, so it is removed before the
      // next round adds its own.
      ui->eventCancelBooster.RemoveListener(listener);
    }
}

TEST_F(BoosterTest, CandyPackHitsTheJailAndPutsItsChipBack) {
  BuildPlayable({"N1 N2 N4", "N4 N3:O1 N5", "N5 N6 N1"});
  Booster* pack = Make(BoosterType::CandyPack, 1);
  // The chip is remembered by address, so the check at the end can tell this very chip from a new
  // one of the same colour.
  Chip* jailed = ChipAt(1, 1);
  ASSERT_NE(At(1, 1)->GetBlock(), nullptr);
  Arm(pack);
  TapCell(1, 1);
  // The pack falls from 107 units above the cell and stays a second past the explosion.
  const engine::WeakRef<engine::GameObject> effect(static_cast<BoosterCandyPack*>(pack)->candyPackEffect);
  ASSERT_NE(effect.Get(), nullptr);
  EXPECT_EQ(effect.Get()->Name(), "Eff_item_candypack_bomb");
  EXPECT_EQ(effect.Get()->Position(), At(1, 1)->gameObject()->Position() + engine::Vec3(0, 107, 0));
  // Taken right after the tap, as the resting place the camera has to return to.
  const engine::Vec3 cameraAt = camera->gameObject()->Position();
  engine::Engine::StepFrames(100);  // 2.0 s: the pack is still falling
  EXPECT_EQ(Stock(BoosterType::CandyPack), 1);
  EXPECT_EQ(camera->gameObject()->Position(), cameraAt);  // the shake is over and left the camera in place
  // The drop in stock marks the end of the fall. Waiting for it, with a limit of 600 frames,
  // avoids fixing the exact length of the fall.
  ASSERT_GE(engine::Engine::StepUntil([&] { return Stock(BoosterType::CandyPack) == 0; }, 600), 0);
  // The same chip object is back in the cell after the hit on its jail.
  EXPECT_EQ(ChipAt(1, 1), jailed);
  // Fifty frames are the one second the effect stays, counted from the frame in which the stock
  // dropped.
  EXPECT_EQ(engine::Engine::StepUntil([&] { return effect.Get() == nullptr; }, 100), 50);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->MoveCount(), kMoves);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(BoosterTest, APaidUseNeverTakesTheStockBelowZero) {
  BuildPlayable({"N1 N2 N3"});
  Booster* hammer = Make(BoosterType::Hammer, 0);
  // Called directly, because UseBooster with an empty stock would go to the purchase popups and
  // never reach the payment.
  hammer->CompleteUseBooster();
  EXPECT_EQ(Stock(BoosterType::Hammer), 0);
  EXPECT_TRUE(hammer->BuyBadgeShown());
  EXPECT_EQ(std::string(hammer->ShownCount()), "0");
}

// Pairs a booster with the chip kind it must create, so that one test body serves both directions.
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
    // A set, because only the cells reached matter here, not how often or in which order they were
    // crushed.
    std::set<std::pair<int, int>> crushed;
    board->onSlotCrush = [&](int x, int y, int, Side) { crushed.insert({x, y}); };
    Arm(booster);
    TapCell(1, 1);
    ASSERT_GT(Settle(), 0);
    board->onSlotCrush = {};
    EXPECT_EQ(booster->lastBombType, c.bomb);
    // The remembered colour counts from zero while board codes count from one, so N3 is colour 2.
    EXPECT_EQ(booster->lastBombColour, 2);  // the N3 it replaced
    EXPECT_EQ(Stock(c.type), 0);
    EXPECT_EQ(game->MoveCount(), kMoves);
    // The whole grid line through (1, 1) was crushed, nothing else.
    std::set<std::pair<int, int>> line;
    // The line runs over nine cells although the board text fills only three by three, so crushes
    // are expected on cells outside that text too. HBomb varies x at y = 1, and VBomb varies y at
    // x = 1.
    for (int i = 0; i < 9; ++i) line.insert(c.type == BoosterType::HBomb ? std::make_pair(i, 1) : std::make_pair(1, i));
    EXPECT_EQ(crushed, line);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineBombTest,
                         ::testing::Values(LineBombCase{BoosterType::HBomb, ChipType::HBomb},
                                           LineBombCase{BoosterType::VBomb, ChipType::VBomb}));

// A shuffle needs no cell: UseBooster alone runs it, and with no stock it pays three coins
// straight away.
TEST_F(BoosterTest, ShuffleBoughtForCoinsIsUsedAtOnce) {
  BuildPlayable({"N1 N1 N2 N1", "N3 N4 N3 N4", "N5 N6 N5 N6"});
  Booster* shuffle = Make(BoosterType::Shuffle, 0);
  // Out of stock it offers itself for its coins instead of a count or a buy badge.
  engine::GameObject* price = shuffle->gameObject()->FindChild("Button_buy_bg");
  EXPECT_TRUE(price->ActiveSelf());
  EXPECT_EQ(price->FindChild("Text")->GetComponent<engine::Text>()->text, "x 3");
  EXPECT_FALSE(shuffle->buttonNumberObj->ActiveSelf());
  EXPECT_FALSE(shuffle->buttonBuy->ActiveSelf());
  // Five coins cover the price of three and leave two, which the coin check below expects.
  profile->SetCoin(5);
  shuffle->UseBooster(false);
  ASSERT_GT(Settle(), 0);
  // Settling covers the board, while this waits for the booster's own run to finish, which is
  // tracked by a separate flag.
  ASSERT_TRUE(engine::Engine::StepUntil([&] { return !static_cast<BoosterShuffle*>(shuffle)->usingBooster; }, 500) >= 0);
  EXPECT_EQ(game->boosterShuffleCount, 1);
  EXPECT_EQ(Stock(BoosterType::Shuffle), 0);
  EXPECT_EQ(profile->Coin(), 2);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(game->MoveCount(), kMoves);
}

// No colour occurs more than twice among the nine chips, so no arrangement can put three of one
// colour in a line. The shuffle has to give up, the level is lost with ShuffleLimit and the stock
// stays at 1.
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
  // One row gives the state before the button is pressed and the single popup that must follow. A
  // missing connection wins over everything else, even over nine coins. After that, hammer and
  // line bomb depend on whether their pack was bought, and shuffle on whether the coins reach its
  // price of three.
  struct Case {
    BoosterType type;
    int net;
    bool packBought;
    int coins;
    PopupType opened;
  };
  const std::vector<Case> cases{
      {BoosterType::Hammer, 0, false, 0, PopupType::PopupConnectionLost},
      {BoosterType::Hammer, 1, false, 0, PopupType::PopupBoosterPackHammer},
      {BoosterType::Hammer, 1, true, 0, PopupType::PopupInGameItemStore},
      {BoosterType::HBomb, 1, false, 0, PopupType::PopupBoosterPackHBomb},
      {BoosterType::HBomb, 1, true, 0, PopupType::PopupInGameItemStore},
      {BoosterType::Shuffle, 0, false, 9, PopupType::PopupConnectionLost},
      {BoosterType::Shuffle, 1, false, 2, PopupType::PopupShopCoin},
  };
  BuildPlayable({"N1 N2 N3"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.opened)) + " " + std::to_string(static_cast<int>(c.type)));
    // Popups from the previous row would otherwise still be in the list compared below; the extra
    // step lets the closing take effect.
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    Booster::hooks.netStatus = [&c] { return c.net; };
    // Both keys are written for every row, so no row inherits the purchase state of the one before
    // it.
    engine::Prefs::SetInt("BuyBoosterV2Hammer", c.packBought ? 1 : 0);
    engine::Prefs::SetInt("BuyBoosterV2HBomb", c.packBought ? 1 : 0);
    profile->SetCoin(c.coins);
    Booster* booster = Make(c.type, 0);
    booster->UseBooster(false);
    engine::Engine::StepFrames(3);
    // The whole list of open popups is compared, so a second popup opened along with the expected
    // one also fails.
    EXPECT_EQ(Opened(), std::vector<PopupType>{c.opened});
    // The store is set up for the booster's kind.
    if (const auto* store = dynamic_cast<PopupInGameItemStore*>(popuptest::Find(PopupType::PopupInGameItemStore))) {
      ASSERT_EQ(store->listItems.size(), 4u);
      for (const auto& row : store->listItems) EXPECT_EQ(row.Get()->boosterType, c.type);
    }
    EXPECT_FALSE(booster->onSelect);
    // Opening a popup must not arm the booster or spend coins.
    EXPECT_EQ(profile->Coin(), c.coins);
  }
}

TEST_F(BoosterTest, AHammerOutOfStockOffersItsPackAndClosedUnboughtTheHammerStore) {
  BuildPlayable({"N1 N2 N3"});
  // Without the key the pack counts as not yet bought, whatever an earlier test stored.
  engine::Prefs::DeleteKey("BuyBoosterV2Hammer");
  Booster* hammer = Make(BoosterType::Hammer, 0);
  hammer->UseBooster(false);
  engine::Engine::StepFrames(3);
  ASSERT_EQ(Opened(), std::vector<PopupType>{PopupType::PopupBoosterPackHammer});
  // Closing the pack offer without buying leads on to the item store, which must then be the only
  // popup open.
  ASSERT_TRUE(popuptest::Press(PopupType::PopupBoosterPackHammer, "ButtonClose"));
  ASSERT_EQ(Opened(), std::vector<PopupType>{PopupType::PopupInGameItemStore});
  const auto* store = dynamic_cast<PopupInGameItemStore*>(popuptest::Find(PopupType::PopupInGameItemStore));
  ASSERT_NE(store, nullptr);
  std::vector<std::string> offers;
  for (const auto& row : store->listItems) {
    bool badge = false;
    for (const auto& mark : row->ObjsMark) badge = badge || mark->ActiveSelf();
    // Each row is flattened to count, slash and cost, with a star if any of its marks is visible;
    // 6/70* is six pieces for 70 with a mark showing.
    offers.push_back(row->TextCount->text + "/" + row->TextCost->text + (badge ? "*" : ""));
  }
  EXPECT_EQ(offers, (std::vector<std::string>{"1/12*", "3/35", "6/70*", "10/116"}));
  // Seeing and closing the offer must not be recorded as a purchase.
  EXPECT_EQ(engine::Prefs::GetInt("BuyBoosterV2Hammer", 0), 0);
}

TEST_F(BoosterTest, TheHammerKillsASlimeBodyOrAPastryBagWithoutStunningItFirst) {
  // A plain hit stuns either one; the hammer's own strike takes it down
  // at once, and the dead piece never shows a stun.
  struct Case {
    // The two block classes keep their death and stun state in different members, so each row
    // brings its own functions to read it. Their casts are unchecked and rely on the code in the
    // same row producing that class.
    const char* code;
    std::function<bool(BlockInterface*)> dead;
    std::function<bool(BlockInterface*)> stunned;
  };
  const std::vector<Case> cases{
      {"O9", [](BlockInterface* b) { return static_cast<GreenSlimeParent*>(b)->isCrushed; },
       [](BlockInterface* b) {
         auto* slime = static_cast<GreenSlimeParent*>(b);
         return slime->IsStunShowing() || !slime->CanBreeding;
       }},
      {"O6", [](BlockInterface* b) { return static_cast<PastryBag*>(b)->isCrushed; },
       [](BlockInterface* b) {
         auto* bag = static_cast<PastryBag*>(b);
         return bag->IsShowingStun() || bag->isStunned;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    BuildPlayable({"N1 N2 N3", std::string("N4 ") + c.code + " N5", "N5 N6 N1"});
    BlockInterface* block = At(1, 1)->GetBlock();
    ASSERT_NE(block, nullptr);
    // Watches the block's object, so the test can confirm that it still exists before reading the
    // dead state through the plain pointer.
    const engine::WeakRef<engine::GameObject> alive(block->gameObject());
    EXPECT_FALSE(c.dead(block));
    Booster* hammer = Make(BoosterType::Hammer, 1);
    Arm(hammer);
    TapCell(1, 1);
    // The tap itself takes two frames and the crush comes 25 frames after the first, so 26 more
    // frames end just past it.
    engine::Engine::StepFrames(26);  // the crush comes 0.5 s after the tap
    // The dead piece stays around for a moment after the strike, and the next check depends on
    // that.
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_TRUE(c.dead(block));
    EXPECT_EQ(Stock(BoosterType::Hammer), 0);
    EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
    engine::Engine::StepFrames(50);  // past the longest stun start, 0.583 s
    EXPECT_FALSE(c.stunned(block));
    Settle();
    EXPECT_FALSE(c.stunned(block));
  }
}

// The flag for a hammer in use is static and so outlives the hammer. An armed hammer that is
// destroyed has to clear it, or later hits on the next board would be treated as the hammer's.
TEST_F(BoosterTest, AnArmedHammerGoneWithItsLevelLeavesNoHammerInUse) {
  BuildPlayable({"N1 N2 N3", "N4 O6 N5", "N5 N6 N1"});
  auto* bag = dynamic_cast<PastryBag*>(At(1, 1)->GetBlock());
  ASSERT_NE(bag, nullptr);
  Booster* hammer = Make(BoosterType::Hammer, 1);
  Arm(hammer);
  ASSERT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
  // Destroyed while armed and without a cancel, as happens when a level is torn down; the step
  // after it lets the destruction run.
  engine::GameObject::Destroy(hammer->gameObject());
  engine::Engine::Step();
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  // So a plain hit stuns a bag again.
  game->EventCounter();
  // An ordinary hit with no booster involved. It should stun the bag and not kill it, unlike the
  // hammer's strike in the test above.
  board->BlockCrush(1, 1, false, -1, -1);
  EXPECT_TRUE(bag->isStunned);
}

// Every kind of the obstacle catalogue, fresh on the middle cell of a small
// board, struck by the hammer through the pointer: either the hammer refuses
// it (nothing paid, the hammer still armed) or the use is paid and the board
// shows it (the obstacle gone, its hit points, death or knots, a chip, a goal,
// the moves or the milk).
TEST_F(BoosterTest, NoHammerIsPaidForNothingOnAnyObstacleKind) {
  for (int level = 1; level <= 3; ++level) {
    const std::string knot = "Obstacle_Knot_" + std::to_string(level);
    // Registers a plain sprite object for a knot level only if that name is still free, so an
    // existing template is kept.
    if (!engine::Templates::IsRegistered(knot))
      engine::Templates::Register(knot, [](engine::GameObject& go) { go.AddComponent<engine::SpriteRenderer>("block/knot"); });
  }
  for (const ObstacleRow& row : ObstacleCatalogue::Rows()) {
    SCOPED_TRACE(row.className + " " + std::to_string(static_cast<int>(row.kind)));
    // The kinds a level writes are read from their code; the others are laid
    // on a plain cell as their own build step lays them.
    const std::string code = BoardCodeTable::BlockCode(row.kind);
    // Builds the middle row for this kind. A plain kind keeps N3 in the middle, a kind on layer 2
    // is written over the chip, as in N3:O1, and the other coded kinds replace the chip, as in O9.
    std::string middle = "N4 N3 N5";
    if (row.family == ObstacleFamily::Yarn) middle = "N4 N3:YARN.1 N5:YARN.1";  // a button needs a run
    else if (row.family == ObstacleFamily::NumberChocolate) middle = "N4 " + code + ":2 N5";  // opens second
    else if (!code.empty()) middle = "N4 " + (BoardCodeTable::BlockLayer(row.kind) == 2 ? "N3:" + code : code) + " N5";
    BuildPlayable({"N1 N2 N4", middle, "N5 N6 N1"});
    Slot* cell = At(1, 1);
    // Kinds without a code are placed by hand. Yarn is left out although it has no block code,
    // because its own notation in the row text has already laid it.
    if (code.empty() && row.family != ObstacleFamily::Yarn) {
      ASSERT_EQ(cell->GetBlock(), nullptr);
      engine::GameObject* item = nullptr;
      if (row.family == ObstacleFamily::DigBlank) item = ContentAssistant::main->GetItem("Obstacle_D_Blank");
      else if (row.family == ObstacleFamily::GreenSlimeChild) item = ContentAssistant::main->GetItem("Obstacle_Slime_idle");
      else item = engine::GameObject::Create(row.className);
      ASSERT_NE(item, nullptr);
      // A block component that came with the item is reused. Ribbon adds its own class, and only
      // an item without any block component gets one chosen by kind.
      BlockInterface* block = item->GetComponent<BlockInterface>();
      if (row.family == ObstacleFamily::Ribbon) block = item->AddComponent<Ribbon>();
      else if (block == nullptr) block = BlockInterface::AddBlockComponent(item, row.kind);
      ASSERT_NE(block, nullptr);
      item->SetParent(cell->gameObject());
      item->SetPosition(cell->gameObject()->Position());
      // The cell and the block refer to each other, so both directions are set, and this happens
      // before the block is initialised.
      cell->SetBlock(block);
      block->slot = cell;
      // The three ways to initialise differ: a ribbon also needs a knot to be hit, a slime child
      // is given no parent here, and all other kinds take no arguments.
      if (auto* ribbon = dynamic_cast<Ribbon*>(block)) {
        ribbon->Initialize("SL");
        ribbon->CreateKnot(1, "SL");
      } else if (auto* child = dynamic_cast<GreenSlimeChild*>(block)) {
        child->Initialize(nullptr);
      } else {
        block->Initialize();
      }
      engine::Engine::Step();
    }
    ASSERT_NE(cell->GetBlock(), nullptr);
    // The colourless number chocolate takes the colour drawn for it.
    ASSERT_EQ(ObstacleCatalogue::Find(cell->GetBlock()->blockType)->family, row.family);

    // What the board shows of the struck cell and around it.
    const auto shown = [&] {
      std::string out;
      const BlockInterface* block = cell->GetBlock();
      // The address stands for the block's identity, so a block replaced by another of the same
      // kind also counts as a change.
      out += block == nullptr ? "none" : std::to_string(reinterpret_cast<uintptr_t>(block));
      // With an empty cell the pointer is null, and dynamic_cast of null gives null, so this line
      // and the similar ones below add nothing.
      if (auto* b = dynamic_cast<const Crunky*>(block)) out += " hp" + std::to_string(b->level);
      if (auto* b = dynamic_cast<const Dig*>(block)) out += " hp" + std::to_string(b->level);
      if (auto* b = dynamic_cast<const SpriteDrink*>(block)) out += " hp" + std::to_string(b->Level);
      if (auto* b = dynamic_cast<const Ribbon*>(block)) out += " knot" + std::to_string(b->knotLevel);
      if (auto* b = dynamic_cast<const Yarn*>(block)) out += " button" + std::to_string(b->clothButtonLevel);
      if (auto* b = dynamic_cast<const PastryBag*>(block)) out += b->isCrushed ? " dead" : "";
      if (auto* b = dynamic_cast<const GreenSlimeParent*>(block)) out += b->isCrushed ? " dead" : "";
      for (const std::string& line : Board(3, 3)) out += " | " + line;
      for (int32_t goal : game->countOfEachTargetCount) out += " " + std::to_string(goal);
      out += " moves" + std::to_string(game->MoveCount()) + " milk" + std::to_string(game->curOreoMilkHeight);
      return out;
    };
    // Taken after the block has been set up and before the hammer exists, so that any difference
    // comes from the use.
    const std::string before = shown();
    Booster* hammer = Make(BoosterType::Hammer, 1);
    Arm(hammer);
    TapCell(1, 1);
    engine::Engine::StepFrames(30);
    Settle();
    engine::Engine::StepFrames(150);  // the slowest leaving: a dug block, 2 s
    const bool paid = Stock(BoosterType::Hammer) == 0;
    // Checked in both directions: paying without a visible change fails, and so does a visible
    // change that was not paid for.
    EXPECT_EQ(paid, shown() != before) << "before: " << before << "\nafter:  " << shown();
    if (!paid) {
      EXPECT_TRUE(hammer->onSelect);
      // A refused hammer is still armed, and its flag is shared by all hammers, so it is cancelled
      // before the next kind is built.
      hammer->CancelBooster();
    }
    Settle();
  }
}

TEST_F(BoosterTest, AMissedHammerTapShowsTheFailEffectOnTheCellForHalfASecond) {
  BuildPlayable({"N1 E N3"});
  Booster* hammer = Make(BoosterType::Hammer, 1);
  ASSERT_NE(hammer->selectFail, nullptr);
  EXPECT_FALSE(hammer->selectFail->ActiveSelf());  // the button keeps the one to copy hidden
  Arm(hammer);
  TapCell(1, 0);
  const engine::WeakRef<engine::GameObject> shown(hammer->LastFailEffect());
  ASSERT_NE(shown.Get(), nullptr);
  // The button keeps its hidden original, and the tap shows a copy placed on the cell, so the two
  // objects must differ.
  EXPECT_NE(shown.Get(), hammer->selectFail);
  EXPECT_TRUE(shown.Get()->ActiveInHierarchy());
  EXPECT_EQ(shown.Get()->Position(), At(1, 0)->gameObject()->Position());
  const int frames = engine::Engine::StepUntil([&] { return shown.Get() == nullptr; }, 100);
  // The tap takes two frames and the effect starts on the first, so one of its 25 frames has
  // already passed when the counting begins.
  EXPECT_EQ(frames, 24);  // gone 25 frames (0.5 s) after the tap's frame
  EXPECT_TRUE(hammer->onSelect);
}

TEST_F(BoosterTest, TheButtonShowsTheKindsIconAndItsStockOrTheBuyBadge) {
  BuildPlayable({"N1 N2 N3"});
  // Zero and three cover both looks of the button: the count is written in either case, but the
  // buy badge shows only at zero.
  for (int stock : {0, 3}) {
    SCOPED_TRACE(stock);
    Booster* pack = Make(BoosterType::CandyPack, stock);
    engine::GameObject* go = pack->gameObject();
    ASSERT_EQ(pack->itemImage, go->FindChild("Item"));
    EXPECT_EQ(pack->itemImage->GetComponent<engine::Image>()->sprite, Booster::IconOf(BoosterType::CandyPack));
    EXPECT_FLOAT_EQ(pack->itemImage->LocalScale().x, 0.8f);
    EXPECT_FALSE(go->FindChild("bg")->ActiveSelf());
    EXPECT_TRUE(go->FindChild("Button_number/ImageYellow")->ActiveSelf());
    EXPECT_EQ(engine::RectTransform::Of(pack->buttonNumberObj)->AnchoredPosition(), engine::Vec2(30, -21));
    EXPECT_EQ(go->FindChild("Button_number/Text")->GetComponent<engine::Text>()->text, std::to_string(stock));
    EXPECT_EQ(go->FindChild("Button_buy")->ActiveSelf(), stock == 0);
    // A booster that has not been armed shows neither the selection effect nor its check mark.
    EXPECT_FALSE(pack->selectEffect->ActiveSelf());
    EXPECT_FALSE(pack->selectEffect->FindChild("Check")->ActiveSelf());
    // Off the level screen's layer the sparks grow with the screen's shape: 3 * 720 / 1280.
    EXPECT_NEAR(pack->selectEffect->FindChild("Particle1")->LocalScale().x, 1.6875f, 1e-5f);
  }
  // The lock picture takes the icon's place at its own scale.
  const UIManager* ui = UIManager::Instance();
  Booster* hammer = Make(BoosterType::Hammer, 1);
  // Only the picture changes. The final check shows that a lock image alone does not make the
  // booster locked.
  hammer->SetLockImage();
  EXPECT_EQ(hammer->itemImage->GetComponent<engine::Image>()->sprite, ui->GetLockSprite());
  EXPECT_FLOAT_EQ(hammer->itemImage->LocalScale().x, 1.f);
  EXPECT_FALSE(hammer->IsLocked());
}

TEST_F(BoosterTest, EveryPaidUseIsReportedATutorialUseAlsoAsAFreeOne) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "bought");
    BuildPlayable({"N1 N2 N3 N4"}, false, GoalTarget::Score);
    // Easily recognised values for level and moves left, so that a parameter filled from the wrong
    // source shows up in the report.
    MapData::main->gid = 42;
    game->SetMoveCount(17);
    // Drops events raised while the board was built, so the list compared below holds only those
    // of this use.
    tests::ClearAppEvents();
    Booster* hammer = Make(BoosterType::Hammer, 3);
    Arm(hammer, tutorial);
    TapCell(2, 0);
    // The drop from 3 to 2 marks the moment of payment; the use has been reported by then.
    ASSERT_GE(engine::Engine::StepUntil([&] { return Stock(BoosterType::Hammer) == 2; }, 100), 0);
    std::vector<std::string> names;
    for (const tests::AppEvent& e : tests::AppEvents()) names.push_back(e.name);
    const std::vector<std::string> expected =
        tutorial ? std::vector<std::string>{"ITEM_INGAME_USED_M", "FREE_INGAME_ITEM_USED_M"}
                 : std::vector<std::string>{"ITEM_INGAME_USED_M"};
    ASSERT_EQ(names, expected);
    const platform::AppEventParams& used = *tests::AppEvents()[0].parameters;
    EXPECT_EQ(tests::Text(used.at("LEVEL_NUMBER")), "42");
    EXPECT_EQ(tests::Text(used.at("ITEM_PRICE_IN_COIN")), std::to_string(PopupInGameItemStore::Get1BoosterPrice(BoosterType::Hammer)));
    EXPECT_NE(tests::Text(used.at("ITEM_PRICE_IN_COIN")), "0");
    // The reported stock is the amount left after the use, 2 and not 3.
    EXPECT_EQ(tests::Text(used.at("NUMBER_OF_THIS_ITEM_IN_STOCK")), "2");
    EXPECT_EQ(tests::Text(used.at("ITEM_TYPE")), "Magic Hammer");
    EXPECT_EQ(tests::Text(used.at("NUMBER_OF_MOVES_GIVEN")), std::to_string(kMoves));
    EXPECT_EQ(tests::Text(used.at("NUMBER_OF_MOVES_LEFT")), "17");
    EXPECT_EQ(tests::Text(used.at("LEVEL_OBJECTIVE_LEFT")), "0");
    if (tutorial) {
      // The free-use event comes second. It has no price, and every parameter it does have must
      // match the first event's value.
      const platform::AppEventParams& free = *tests::AppEvents()[1].parameters;
      EXPECT_FALSE(free.contains("ITEM_PRICE_IN_COIN"));
      for (const auto& [key, value] : free) EXPECT_EQ(used.at(key), value) << key;
    }
    Settle();
  }
}

// The quit panel opened over an armed hammer, from the HUD's exit button or
// by the back key (which leaves the hammer armed): a tap on the panel over a
// cell is the panel's. Once the panel is closed the armed hammer takes a cell.
class QuitPanelOverHammerTest : public BoosterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuitPanelOverHammerTest, TakesNoTapThroughThePanel) {
  // No three of a colour in a line anywhere: colour (x + 2y) mod 6.
  std::vector<std::string> rows;
  // Rows are written from the top, so the highest y comes first. At y = 8 and x = 0 the colour is
  // 16 mod 6 + 1 = 5, and that row begins N5 N6 N1. Neighbours differ by one step along a row and
  // by two along a column.
  for (int y = 8; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < 9; ++x) row += (x > 0 ? " N" : "N") + std::to_string((x + 2 * y) % 6 + 1);
    rows.push_back(row);
  }
  const bool byExitButton = GetParam();
  BuildPlayable(rows);
  SceneControlManager::CurrentSceneType = SceneType::Game;
  engine::Application::SetPlatformOverride(engine::Platform::Android);
  UIManager::Instance();
  // Two in stock: the tap on the panel must leave both, and the final strike takes one.
  profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)] = 2;
  InGameUIOrientationPortrait* layout = InGameHudView::Build(*hud);
  hud->ShowUITween();
  engine::Engine::StepFrames(100);
  // The button used below is the first on the bar, so the first enabled kind has to be the hammer.
  ASSERT_EQ(profile->enableBoosterIndexes.front(), BoosterType::Hammer);
  engine::GameObject* button = layout->boosterUI.front().Get();
  auto* hammer = dynamic_cast<BoosterMagicHammer*>(button->GetComponent<Booster>());
  ASSERT_NE(hammer, nullptr);
  popuptest::Tap(button);
  engine::Engine::StepFrames(10);
  ASSERT_TRUE(hammer->onSelect);

  if (byExitButton) {
    popuptest::Tap(popuptest::FindDeep(hud->gameObject(), "ButtonExit"));
  } else {
    // Press and release go into separate frames, so the key is seen as going down and then up.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    engine::Engine::Step();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    engine::Engine::Step();
  }
  auto* quit = dynamic_cast<PopupGameQuit*>(popuptest::Find(PopupType::PopupGameQuit));
  ASSERT_NE(quit, nullptr);
  // The two ways of opening differ here: the exit button disarms the hammer and the back key does
  // not, both for the instance and for the shared flag.
  EXPECT_EQ(hammer->onSelect, !byExitButton);
  EXPECT_EQ(BoosterMagicHammer::isMagicHammerUsing, !byExitButton);
  engine::Engine::StepFrames(popuptest::kSettleFrames);

  // A cell under the panel and under none of its buttons.
  const engine::Rect panel = engine::RectTransform::Of(quit->ObjectMainView.Get())->ScreenRect();
  // Leaves a margin of four units on every side, so a point on an edge counts as outside and the
  // chosen tap is unambiguous.
  const auto inside = [](const engine::Rect& r, engine::Vec2 p) {
    return p.x > r.x + 4 && p.x < r.x + r.width - 4 && p.y > r.y + 4 && p.y < r.y + r.height - 4;
  };
  const auto onAButton = [&](engine::Vec2 p) {
    for (const engine::Button* b : quit->gameObject()->GetComponentsInChildren<engine::Button>())
      if (inside(engine::RectTransform::Of(b->gameObject())->ScreenRect(), p)) return true;
    return false;
  };
  // Holds the first suitable cell. Both loops stop as soon as it is set, and a layout that offers
  // none fails the test instead of skipping the tap.
  std::optional<std::pair<int, int>> under;
  for (int x = 0; x < 9 && !under; ++x)
    for (int y = 0; y < 9 && !under; ++y)
      if (inside(panel, ScreenOf(x, y)) && !onAButton(ScreenOf(x, y))) under = std::make_pair(x, y);
  ASSERT_TRUE(under.has_value());
  const std::vector<std::string> before = Board(9, 9);
  TapCell(under->first, under->second);
  // Sixty frames are 1.2 s, more than twice the hammer's delay, so a tap that got through the
  // panel would have cost stock or changed the board.
  engine::Engine::StepFrames(60);
  EXPECT_EQ(Stock(BoosterType::Hammer), 2);
  EXPECT_EQ(Board(9, 9), before);
  // The same panel must still be open, so the tap did not close it either.
  EXPECT_EQ(popuptest::Find(PopupType::PopupGameQuit), quit);

  // Back on the board, an armed hammer hits the cell tapped.
  PopupManager::Instance()->CloseAllPopup(false);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  // Only the exit-button run needs arming again. After the back key the hammer is still armed, and
  // a second tap on its button would disarm it.
  if (!hammer->onSelect) {
    popuptest::Tap(button);
    engine::Engine::StepFrames(10);
  }
  ASSERT_TRUE(hammer->onSelect);
  // The same cell as before, now uncovered, so the earlier lack of effect was due to the panel and
  // not to the cell.
  TapCell(under->first, under->second);
  ASSERT_GE(engine::Engine::StepUntil([&] { return Stock(BoosterType::Hammer) == 1; }, 100), 0);
  Settle();
}

INSTANTIATE_TEST_SUITE_P(Openers, QuitPanelOverHammerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& opener) {
                           // Names the two runs after how the panel was opened, so a failure does
                           // not just read true or false.
                           return opener.param ? "ExitButton" : "BackKey";
                         });

TEST_F(BoosterTest, TheHudsBarRefreshesThroughEachBoostersBadges) {
  BuildPlayable({"N1 N2 N3"});
  InGameUIOrientationPortrait* layout = InGameHudView::Build(*hud);
  engine::Engine::StepFrames(2);
  ASSERT_EQ(layout->boosterUI.size(), profile->enableBoosterIndexes.size());
  // The counts are changed in the profile after the bar was built, so the new numbers can only
  // appear through the refresh call below.
  profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)] = 0;
  profile->BoosterCount[static_cast<size_t>(BoosterType::CandyPack)] = 4;
  layout->UpdateTextBoosterCount();
  // Checks the first two buttons against the stock of whichever kinds they hold, so the order of
  // those two on the bar does not matter here.
  for (size_t i = 0; i < 2; ++i) {
    const BoosterType kind = profile->enableBoosterIndexes[i];
    SCOPED_TRACE(static_cast<int>(kind));
    engine::GameObject* button = layout->boosterUI[i].Get();
    const int stock = Stock(kind);
    EXPECT_EQ(button->FindChild("Button_number/Text")->GetComponent<engine::Text>()->text, std::to_string(stock));
    EXPECT_EQ(button->FindChild("Button_buy")->ActiveSelf(), stock == 0);
    EXPECT_EQ(button->FindChild("Item")->GetComponent<engine::Image>()->sprite, Booster::IconOf(kind));
  }
}

}  // namespace
