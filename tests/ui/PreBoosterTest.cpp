// The start popup's pre-level boosters through their view: marks, buying
// with coins, and the coin shop when the balance is short.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/StoreTestSupport.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupManager.h"
#include "ui/PreBooster.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"

using engine::GameObject;
using popuptest::FindDeep;

namespace {

class PreBoosterTest : public EngineTest {
 protected:
  // A member, so the folder exists before SetUp runs and is removed only after TearDown.
  storetest::TempFolder dir;
  PlayerDataManager* profile = nullptr;
  // Null until Open has run; Part, Marked and Tap all go through it.
  PopupGameStart* start = nullptr;

  // Also called by hand between the rows of a table test, after an engine reset, so everything a
  // test relies on is built here and not in the constructor.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    PieceSprites::Register();
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    PopupManager::Instance();
    // Accepts any level number, so the popup opens without a real level being prepared.
    PopupGameStart::hooks.prepareLevel = [](int) { return true; };
    engine::Engine::Step();
  }

  // Call it after setting stock, coins and marks, since the tests check how the popup shows the
  // values it finds. It returns once the popup has had its settling frames.
  void Open() {
    Popup* popup =
        PopupManager::Instance()->Open(PopupType::PopupGameStart, false, {}, {}, {}, false, false, false, false, false,
                                       true, std::make_shared<PopupDataGameStart>(4));
    engine::Engine::Step();
    start = dynamic_cast<PopupGameStart*>(popup);
    ASSERT_NE(start, nullptr);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
  }
  // Searches in two steps, first the toggle and then the part inside it, so an equally named part
  // elsewhere in the popup is not picked up.
  GameObject* Part(const char* part) const { return FindDeep(FindDeep(start->gameObject(), "PreBooster2"), part); }
  bool Marked() const { return Part("Mark")->ActiveSelf(); }
  void Tap() const { popuptest::Tap(FindDeep(start->gameObject(), "PreBooster2")); }
  // Returns a reference, so a test can set the stock through it as well as read it. This booster
  // belongs to the toggle PreBooster2, whose flags are entry 1 of the three in markPreBooster and
  // runPreBooster.
  int32_t& Stock() const { return profile->BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)]; }
  static int Sent(const std::string& event) {
    return static_cast<int>(std::count_if(tests::AppEvents().begin(), tests::AppEvents().end(),
                                          [&event](const tests::AppEvent& e) { return e.name == event; }));
  }
};

TEST_F(PreBoosterTest, TheMarkShownFollowsTheProfileWhileStockRemains) {
  struct Case {
    const char* name;
    // The stock and the stored mark go in; shownMarked is what the view must make of the two.
    int32_t stock;
    bool mark;
    bool shownMarked;
  } cases[] = {
      {"marked before, in stock", 2, true, true},
      // The last one was used up by a level: shown unmarked, flags left alone.
      {"marked before, used up", 0, true, false},
      {"never marked", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new engine, popup and profile pointer, because the popup left open by the
    // previous row would otherwise still be there.
    engine::Engine::Reset();
    SetUp();
    Stock() = c.stock;
    profile->markPreBooster = {false, c.mark, false};
    profile->runPreBooster = {false, false, false};
    Open();
    EXPECT_EQ(Marked(), c.shownMarked);
    EXPECT_EQ(profile->markPreBooster[1], c.mark);
    // The run flag follows the mark on show, not the stored one. With a stored mark and a stock of
    // 0 the toggle is unmarked and the run flag is false, yet the stored mark stays true.
    EXPECT_EQ(profile->runPreBooster[1], c.shownMarked);  // the order to the coming level
    // At most one badge shows: the count for an unmarked booster in stock, the price for one out
    // of stock. A marked one in stock shows neither.
    EXPECT_EQ(Part("Count")->ActiveSelf(), c.stock > 0 && !c.shownMarked);
    EXPECT_EQ(Part("PriceSetForPreBooster")->ActiveSelf(), c.stock == 0);
  }
}

TEST_F(PreBoosterTest, ATapOnAMarkedOneUnmarksItAndClearsBothFlags) {
  Stock() = 2;
  profile->markPreBooster = {false, true, false};
  Open();
  ASSERT_TRUE(Marked());
  Tap();
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(profile->markPreBooster[1]);
  EXPECT_FALSE(profile->runPreBooster[1]);
  // Marking had taken nothing from the stock, so unmarking has nothing to give back.
  EXPECT_EQ(Stock(), 2);
  EXPECT_TRUE(Part("Count")->ActiveSelf());
}

TEST_F(PreBoosterTest, WithNoneInStockATapBuysOneForThreeCoinsAndMarksIt) {
  Stock() = 0;
  // Two more than the price, so the balance after the purchase is 5 - 3 = 2 and not zero.
  profile->SetCoin(5);
  Open();
  EXPECT_EQ(Part("Text")->GetComponent<engine::Text>()->text, "3");
  Tap();
  EXPECT_EQ(profile->Coin(), 2);
  // The bought piece stays in stock while it is marked; the mark does not use it up.
  EXPECT_EQ(Stock(), 1);
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(profile->runPreBooster[1]);
  EXPECT_FALSE(Part("PriceSetForPreBooster")->ActiveSelf());
  EXPECT_EQ(Sent("PREBOOSTER_PURCHASED"), 1);
  EXPECT_EQ(Sent("COIN_CONSUMED_M"), 1);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, PopupType::PopupGameStart);

  // Both survive a restart.
  engine::Prefs::ResetForTests();
  // The default of -1 tells a key that was not written from a stored number.
  EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN, -1), 2);
  // The key is spelled out instead of built from the enum, so a change of the number that would
  // lose saved stocks fails here.
  EXPECT_EQ(engine::Prefs::GetInt("Booster_6", -1), 1);

  Tap();  // unmarks; the coins are not returned
  EXPECT_FALSE(Marked());
  EXPECT_EQ(profile->Coin(), 2);
  EXPECT_EQ(Stock(), 1);
  EXPECT_EQ(profile->runPreBooster, (std::array<bool, 3>{false, false, false}));
}

TEST_F(PreBoosterTest, TooFewCoinsOpenTheCoinShopAndChangeNothing) {
  Stock() = 0;
  // One coin short of the price of three.
  profile->SetCoin(2);
  Open();
  Tap();
  EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, PopupType::PopupShopCoin);
  EXPECT_EQ(profile->Coin(), 2);
  EXPECT_EQ(Stock(), 0);
  EXPECT_EQ(profile->runPreBooster, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(profile->markPreBooster, (std::array<bool, 3>{false, false, false}));
  // The shop's opening leaves its reason in this shared box: which feature wanted the coins, and
  // that the shop came up by itself.
  EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::PreBooster);
  EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Automatic_Popup);
  EXPECT_EQ(Sent("COIN_CONSUMED_M"), 0);
}

TEST_F(PreBoosterTest, TheToggleUsesTheBoostersBadgesAndIgnoresTheBoosterCancel) {
  Stock() = 2;
  profile->markPreBooster = {false, true, false};
  Open();
  auto* toggle = FindDeep(start->gameObject(), "PreBooster2")->GetComponent<PreBooster>();
  ASSERT_NE(toggle, nullptr);
  Booster* booster = toggle;  // the bar's booster rules and parts
  EXPECT_EQ(booster->boosterType, BoosterType::PreHBomb);
  EXPECT_EQ(booster->TextBoosterCount, Part("TextCount"));
  EXPECT_EQ(Part("TextCount")->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(Part("Icon")->GetComponent<engine::Image>()->sprite, PreBooster::SpriteOf(BoosterType::PreHBomb));

  // The level's end disarms bar boosters; the start popup's choice stays.
  booster->CancelBooster();
  // The cancel is tried both ways, on the toggle through its base type and through the UI root.
  // The frame after it lets any delayed effect show.
  UIManager::Instance()->CancelBooster();
  engine::Engine::Step();
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(profile->runPreBooster[1]);

  toggle->UpdatTextBoosterCountZero();
  EXPECT_EQ(Part("TextCount")->GetComponent<engine::Text>()->text, "0");
  // Only the number changes: the real stock is still 2, so the price badge must not appear.
  EXPECT_FALSE(Part("PriceSetForPreBooster")->ActiveSelf());

  // A lock hides every badge over the lock picture.
  toggle->UnMarkBooster(true);
  // A marked toggle hides its count, so it was unmarked first. Without a visible count the check
  // that the lock hides it would prove nothing.
  ASSERT_TRUE(Part("Count")->ActiveSelf());
  toggle->SetLockImage();
  EXPECT_EQ(Part("Icon")->GetComponent<engine::Image>()->sprite, UIManager::Instance()->GetLockSprite());
  EXPECT_FALSE(Part("Count")->ActiveSelf());
  EXPECT_FALSE(Part("PriceSetForPreBooster")->ActiveSelf());
}

}  // namespace
