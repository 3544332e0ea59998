// The in-game store through its view: filled for a booster kind, its rows'
// buy buttons pressed by taps through the event system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "net/CurrentLevelCache.h"
#include "services/AppEventManager.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/CPanelGameUI.h"
#include "ui/ItemsInGameStore.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"
#include "support/PictureFolder.h"

using engine::GameObject;

namespace {

// The HUD's flight: 0.5 s to appear and 1.5 s to fly at 50 frames a second.
constexpr int kFlightFrames = 100;

// Expected texts go through the same lookup table as the game's own, so the checks hold for
// whichever language is loaded.
std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// Opens the store over a loaded profile and reads its rows back as plain values. The usual path is
// Open for a kind, RowsOnScreen for the live rows, then Shown to compare a row or TapBuy to press
// one.
class PopupInGameItemStoreTest : public ProfilePopupTest {
 protected:
  void SetUp() override {
    // The stack is static and would carry one test's purchases into the next, where the tests
    // expect it empty or holding exactly one entry.
    CurrentLevelCache::CoinItemStack.clear();
    ProfilePopupTest::SetUp();
  }

  // Gives null when the popup did not open or is of another class, so callers assert on the result
  // before using it. SetPopup runs before any frame does, so the first frame already shows the
  // filled store.
  PopupInGameItemStore* Open(BoosterType kind, bool isTutorial = false) {
    auto* store = dynamic_cast<PopupInGameItemStore*>(popups->Open(PopupType::PopupInGameItemStore));
    if (store != nullptr) store->SetPopup(kind, isTutorial);
    return store;
  }
  // A reference into the live profile, so a later read sees the current stock. The kind is used
  // directly as an index without a check, so it must be one that has a slot in the array.
  int32_t& Stock(BoosterType kind) { return profile->BoosterCount[static_cast<size_t>(kind)]; }

  // What a row shows: its count, its price, its badge (0 none) and its discount text ("" hidden).
  struct Row {
    std::string count, cost;
    int badge;
    std::string discount;
    // Whole rows can be compared in one expectation; a difference in any of the four values fails
    // it.
    friend bool operator==(const Row&, const Row&) = default;
  };
  static Row Shown(const ItemsInGameStore& row) {
    int badge = 0;
    // A badge counts only when its mark and its background are both on. The number is the index
    // plus one, which leaves 0 for none: mark 1 lit gives badge 2.
    for (size_t i = 0; i < row.ObjsMark.size(); ++i)
      if (row.ObjsMark[i]->ActiveSelf() && row.ObjsMarkBG[i]->ActiveSelf()) badge = static_cast<int>(i) + 1;
    // The discount is hidden by switching off the text's parent, and the label may keep a string
    // while hidden. The parent therefore decides, not the text.
    const bool sale = row.TextDiscount->gameObject()->Parent()->ActiveSelf();
    return {row.TextCount->text, row.TextCost->text, badge, sale ? row.TextDiscount->text : ""};
  }
  // The rows under the rows' parent that are on screen.
  static std::vector<ItemsInGameStore*> RowsOnScreen(const PopupInGameItemStore* store) {
    std::vector<ItemsInGameStore*> rows;
    // The base item is itself one of the rows, so its parent holds them all.
    GameObject* parent = store->ObjBaseItem->gameObject()->Parent();
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      GameObject* child = parent->Child(i);
      // A row replaced by a refill can still hang under the parent until its destruction goes
      // through, so it must not be counted as shown.
      if (child->IsDestroying() || !child->ActiveSelf()) continue;
      if (auto* row = child->GetComponent<ItemsInGameStore>()) rows.push_back(row);
    }
    return rows;
  }
  // The tap goes to the button's screen position, so the frames run first to let the popup's
  // opening movement finish; a tap during it could miss.
  static void TapBuy(ItemsInGameStore* row) {
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    popuptest::Tap(row->ButtonBuy->gameObject());
  }
};

}  // namespace

// Goes through the four kinds on sale and compares texts, rows, icons and layout. The table holds
// the literal expected values, so a change of price, badge or discount in the game has to be made
// here too.
TEST_F(PopupInGameItemStoreTest, SetPopupShowsTheKindsTextsAndOneRowPerOffer) {
  struct Case {
    BoosterType kind;
    const char* key;
    BoosterType shownIcon;
    std::vector<Row> rows;
  };
  // The labels belong to the row's position: the second, third and fourth offers carry these three
  // for each kind, whatever the prices, and the first offer carries none.
  const std::string off16 = "16%\noff", off27 = "27%\noff", off30 = "30%\noff";
  const Case cases[] = {
      {BoosterType::Hammer, "HAMMER", BoosterType::Hammer,
       {{"1", "12", 2, ""}, {"3", "35", 0, off16}, {"6", "70", 1, off27}, {"10", "116", 0, off30}}},
      {BoosterType::CandyPack, "CANDYPACK", BoosterType::CandyPack,
       {{"1", "39", 2, ""}, {"3", "113", 0, off16}, {"6", "220", 0, off27}, {"10", "360", 1, off30}}},
      {BoosterType::HBomb, "HBOMB", BoosterType::HBomb,
       {{"1", "19", 0, ""}, {"3", "55", 0, off16}, {"6", "108", 0, off27}, {"10", "176", 0, off30}}},
      {BoosterType::VBomb, "VBOMB", BoosterType::VBomb,
       {{"1", "19", 0, ""}, {"3", "55", 0, off16}, {"6", "108", 0, off27}, {"10", "176", 0, off30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PopupInGameItemStore* store = Open(c.kind);
    ASSERT_NE(store, nullptr);
    const std::string prefix = std::string("POPUP_BOOSTER_STORE_") + c.key;
    EXPECT_EQ(store->TextTitle->text, Text(prefix + "_TITLE"));
    EXPECT_EQ(store->TextDesc->text, Text(prefix + "_DESC"));
    // A lookup that handed back the key for an unknown text would satisfy the title comparison
    // above on both sides; this catches that.
    EXPECT_NE(store->TextTitle->text, prefix + "_TITLE");
    const std::vector<ItemsInGameStore*> rows = RowsOnScreen(store);
    // Stops the test here on a wrong count, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(rows.size(), c.rows.size());
    ASSERT_EQ(store->listItems.size(), c.rows.size());
    // The template row is not hidden and copied but serves as the first offer itself.
    EXPECT_EQ(store->listItems[0].Get(), store->ObjBaseItem);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(store->listItems[i].Get(), rows[i]);
      EXPECT_EQ(Shown(*rows[i]), c.rows[i]);
      EXPECT_EQ(rows[i]->buyingItemListIndex, static_cast<int>(i));
      // Exactly one icon may be lit, the one whose index equals the kind; the others must be off.
      for (size_t kind = 0; kind < rows[i]->ObjsBoosterIcon.size(); ++kind)
        EXPECT_EQ(rows[i]->ObjsBoosterIcon[kind]->ActiveSelf(), kind == static_cast<size_t>(c.shownIcon)) << kind;
    }
    // The rows stand one under another, none on top of another.
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_LT(rows[i]->gameObject()->Position().y, rows[i - 1]->gameObject()->Position().y);
    // Opening a kind of popup that is already current gives the same view back, so the store is
    // closed to start the next case from a new one.
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

// Covers SetPopup on a store that is already open: first with kinds that have no offers, then
// twice in a row with kinds that do.
TEST_F(PopupInGameItemStoreTest, AKindTheStoreDoesNotSellShowsNoRowsAndARefillReplacesTheRows) {
  PopupInGameItemStore* store = Open(BoosterType::Hammer);
  ASSERT_NE(store, nullptr);
  const std::string title = store->TextTitle->text;
  for (BoosterType unsold : {BoosterType::Shuffle, BoosterType::PrePlusMove, BoosterType::NONE}) {
    SCOPED_TRACE(static_cast<int>(unsold));
    store->SetPopup(unsold, false);
    // Lets the removed rows' destruction go through before the rows are counted.
    engine::Engine::Step();
    EXPECT_TRUE(RowsOnScreen(store).empty());
    EXPECT_TRUE(store->listItems.empty());
    // An unsold kind empties the rows but leaves the texts alone, so the Hammer title from the
    // first fill is still there after all three.
    EXPECT_EQ(store->TextTitle->text, title);
  }
  // Two fills without a frame between them. If the first fill's rows were not taken away, the
  // count below would be above 4 or some rows would still be of the VBomb kind.
  store->SetPopup(BoosterType::VBomb, false);
  store->SetPopup(BoosterType::HBomb, false);
  engine::Engine::Step();
  const std::vector<ItemsInGameStore*> rows = RowsOnScreen(store);
  ASSERT_EQ(rows.size(), 4u);
  for (const ItemsInGameStore* row : rows) EXPECT_EQ(row->boosterType, BoosterType::HBomb);
}

// The tutorial case runs first, while nothing has yet raised the coin layer, so the layer being
// off shows that the tutorial opening did not switch it on.
TEST_F(PopupInGameItemStoreTest, TheCoinCounterStandsAboveThePopupsUnlessATutorialOpensTheStore) {
  ASSERT_NE(Open(BoosterType::Hammer, true), nullptr);
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
  popups->CloseAllPopup(false);
  engine::Engine::Step();

  ASSERT_NE(Open(BoosterType::Hammer), nullptr);
  EXPECT_TRUE(ui->CoinLayerRoot()->ActiveSelf());
  // Being active is not enough: the coin camera must also have the depth that draws it over the
  // popups.
  EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
  // Closing by the button has to take the counter down again, or it would stay on screen without a
  // store.
  ASSERT_TRUE(popuptest::Press(PopupType::PopupInGameItemStore, "ButtonClose"));
  engine::Engine::Step();
  EXPECT_EQ(popuptest::Find(PopupType::PopupInGameItemStore), nullptr);
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
}

// Buys the fourth VBomb offer, 10 for 176 coins, and follows it through the saved values, the
// profile, the level's record, the spend event and the HUD's flight.
TEST_F(PopupInGameItemStoreTest, BuyingPaysStocksInOneWriteClosesTheStoreAndTheFlightAddsNoMore) {
  // A HUD in the scene gives the purchase somewhere to play its flight; the end of the test
  // depends on that.
  GameObject::Create("HUD")->AddComponent<CPanelGameUI>();
  // 200 coins less 176 leaves 24, and a stock of 0 makes the 10 bought stand out.
  profile->SetCoin(200);
  profile->UpdateBoosterData(BoosterType::VBomb, 0);
  // What a kill at each sync would leave on disk.
  std::vector<std::pair<int32_t, int32_t>> onDisk;
  PlayerDataManager::hooks.syncUserDataToServer = [&onDisk] {
    // Dropping the values held in memory makes the two reads below return what has really been
    // saved by this moment.
    engine::Prefs::ResetForTests();
    onDisk.emplace_back(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), engine::Prefs::GetInt("Booster_4"));
  };
  PopupInGameItemStore* store = Open(BoosterType::VBomb);
  ASSERT_NE(store, nullptr);
  // Index 3 is the offer of 10; at() throws if the store shows fewer rows, where [] would read
  // past the end.
  TapBuy(RowsOnScreen(store).at(3));

  // One pair means one sync, and it already holds both sides of the purchase. A first entry such
  // as {24, 0} would mean that coins were saved as spent before the boosters were.
  EXPECT_EQ(onDisk, (std::vector<std::pair<int32_t, int32_t>>{{24, 10}}));
  EXPECT_EQ(profile->Coin(), 24);
  EXPECT_EQ(Stock(BoosterType::VBomb), 10);
  // The purchase is recorded by its item number, 32, the same one the event below names in
  // brackets.
  EXPECT_EQ(CurrentLevelCache::CoinItemStack, std::vector<int32_t>{32});
  const tests::AppEvent* spend = nullptr;
  // Other events may have been logged as well, so the search goes by name and keeps the last
  // match.
  for (const auto& e : tests::AppEvents())
    if (e.name == "COIN_CONSUMED_M") spend = &e;
  ASSERT_NE(spend, nullptr);
  EXPECT_EQ(tests::Param(*spend, "SPECIFIC_TYPE"), "V Bomb Pack 4 : 10 Items (32)");
  EXPECT_EQ(tests::Param(*spend, "HOW_MANY_COINS"), "176");
  EXPECT_EQ(tests::Param(*spend, "PLAYER_COIN_BALANCE_BEFORE_EVENT"), "200");
  EXPECT_EQ(tests::Param(*spend, "PLAYER_COIN_BALANCE_AFTER_EVENT"), "24");
  EXPECT_EQ(tests::Param(*spend, "CATEGORY"), "In-Game Item");
  // The purchase has already been checked without a further frame; this one lets the closed view
  // disappear.
  engine::Engine::Step();
  EXPECT_EQ(popuptest::Find(PopupType::PopupInGameItemStore), nullptr);
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());

  // Two frames more than the flight takes. Boosters added again on landing would show as 20 here
  // instead of 10.
  engine::Engine::StepFrames(kFlightFrames + 2);
  EXPECT_EQ(Stock(BoosterType::VBomb), 10);
  EXPECT_EQ(profile->Coin(), 24);
}

// 175 coins are one short of the 176 asked, which tests the edge of the price check.
TEST_F(PopupInGameItemStoreTest, TooFewCoinsRouteToTheCoinOffersAndSpendNothing) {
  profile->SetCoin(175);
  profile->UpdateBoosterData(BoosterType::VBomb, 1);
  // Cleared first, so that the category found after the tap must have been set by it.
  AppEventManager::m_TempBox.coinCategory = CoinCategory::Null;
  PopupInGameItemStore* store = Open(BoosterType::VBomb);
  ASSERT_NE(store, nullptr);
  TapBuy(RowsOnScreen(store).at(3));
  engine::Engine::Step();

  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupShopCoin);
  EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::InGameItem);
  EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Automatic_Popup);
  // The coin shop opens over the store and does not replace it, so the player comes back to the
  // offers on closing it.
  EXPECT_NE(popuptest::Find(PopupType::PopupInGameItemStore), nullptr);
  EXPECT_EQ(profile->Coin(), 175);
  EXPECT_EQ(Stock(BoosterType::VBomb), 1);
  EXPECT_TRUE(CurrentLevelCache::CoinItemStack.empty());
}

// Needs no fixture because the price comes from a static function. The four prices equal the first
// rows' costs in the table above, and kinds without offers give 0, including Max and NONE, which
// must not be used as an index.
TEST(PopupInGameItemStorePrice, OneBoosterCostsTheFirstOffersPriceAndUnsoldKindsNothing) {
  const std::pair<BoosterType, int> cases[] = {
      {BoosterType::Hammer, 12}, {BoosterType::CandyPack, 39}, {BoosterType::HBomb, 19},
      {BoosterType::VBomb, 19},  {BoosterType::Shuffle, 0},    {BoosterType::PrePlusMove, 0},
      {BoosterType::Max, 0},     {BoosterType::NONE, 0},
  };
  for (const auto& [kind, price] : cases) EXPECT_EQ(PopupInGameItemStore::Get1BoosterPrice(kind), price)
      << static_cast<int>(kind);
}

// The picture is not compared with anything: the test fails only if the store does not open or the
// image cannot be rendered and written. Judging the look is left to a person.
TEST_F(PopupInGameItemStoreTest, DrawsTheHammerStoreForReview) {
  // Drives the frames and draws the picture, so it has to exist before the store opens and until
  // the image is written.
  engine::HeadlessBackend backend;
  ASSERT_NE(Open(BoosterType::Hammer), nullptr);
  // Without these frames the picture would catch the popup partway through its opening.
  backend.StepFrames(popuptest::kSettleFrames);
  EXPECT_TRUE(backend.RenderToPng(testsupport::PictureFolder() + "popup-PopupInGameItemStore-Hammer.png", engine::Screen::kDesignWidth,
                                  engine::Screen::kDesignHeight));
}
