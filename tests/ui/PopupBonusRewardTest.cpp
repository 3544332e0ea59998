// The reward boxes of a won bonus level through taps on the view: the free
// first box, the coin and advert prices, the two-at-once offer, the draws
// from the seeded gameplay source, opens that must take nothing, and the
// way on to the level clear popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/ServerItemIndex.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "ui/PopupBonusLevelClearReward.h"
#include "ui/PopupGameClearNew.h"
#include "ui/UpdateCoin.h"
#include "ResultPopupFixture.h"
#include "support/AppEventLog.h"
#include "support/KillAtWrite.h"
#include "support/RewardStocks.h"

using engine::GameObject;
using popuptest::FindDeep;

namespace {

using Box = PopupBonusLevelClearReward;

// An opening takes 1.7 s and its reveal 0.4 s more.
constexpr int kOpeningFrames = 110;
// The modal veil's fade-out (0.4 s) and a frame.
constexpr int kVeilFadeFrames = 21;

// Fixture for the reward box tests. `draws` mirrors the game's seeded random source, so a test can
// work out a reward before the popup grants it. That holds only while both have made the same
// number of draws, so a test that predicts rewards calls NextReward once for each box it opens, in
// opening order, even when it drops the result.
class PopupBonusRewardTest : public ResultPopupTest {
 protected:
  static constexpr uint64_t kSeed = 2024;

  void SetUp() override {
    ResultPopupTest::SetUp();
    // Seed first, then copy: the copy starts from the same state, and drawing from it leaves the
    // game's own source where it was.
    engine::Random::Gameplay().Seed(kSeed);
    draws = engine::Random::Gameplay();
  }

  // The popup as the level controller opens it after a won bonus level.
  Box* Open() {
    PopupManager::Instance()->Open(PopupType::PopupBonusLevelClearReward, false, {}, {}, {}, false, false, false, true,
                                   true, true);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    // The cast gives nullptr when the popup is not open or is of another type, which is why
    // several tests assert on the result before using it.
    return dynamic_cast<Box*>(popuptest::Find(PopupType::PopupBonusLevelClearReward));
  }

  // The popup once its free box (box 0) has opened.
  Box* OpenWithTheFreeBoxOpened() {
    Box* popup = Open();
    // The result is dropped on purpose: the call moves `draws` past the draw that the tap below
    // makes, so the next NextReward predicts the first paid box.
    NextReward();
    TapBox(popup, 0);
    engine::Engine::StepFrames(kOpeningFrames);
    return popup;
  }
  // A paid opening: one more box, or both left at once.
  static void OpenPaid(Box* popup, bool both) {
    // Both branches expect the free box to be open already: box 1 must still be closed, and the
    // button for the pair shows only after the first opening. A failed ASSERT_TRUE returns from
    // this helper alone, so the calling test carries on.
    if (both)
      ASSERT_TRUE(popuptest::Press(PopupType::PopupBonusLevelClearReward, "ButtonOpenAll"));
    else
      TapBox(popup, 1);
  }

  // What the next draw of the gameplay source will give.
  RewardBoxProbData NextReward() {
    // Predicts from the default table, so it does not apply once a test has replaced
    // listProbTable. Calling it twice gives two successive rewards, not the same one again.
    const auto table = Box::DefaultTable();
    // The cast needs a draw of 0 to 999, the span the weights cover; PickIndex answers -1 for
    // 1000.
    return table[static_cast<size_t>(Box::PickIndex(table, draws.Range(0, 1000)))];
  }

  static const std::map<ServerItemIndex, BoosterType>& Boosters() { return tests::StockedRewardKinds(); }
  // The profile's count of every reward kind.
  std::map<int, int32_t> Owned() const {
    // Keyed by the item's number, as in Saved, so that the two maps can be compared whole: a
    // change in a stock the test did not expect fails the comparison too.
    std::map<int, int32_t> owned{{static_cast<int>(ServerItemIndex::Coin), profile->Coin()}};
    for (const auto& [item, booster] : Boosters())
      owned[static_cast<int>(item)] = profile->BoosterCount[static_cast<size_t>(booster)];
    return owned;
  }
  // The same counts as the preference file holds them.
  static std::map<int, int32_t> Saved() {
    engine::Prefs::ResetForTests();  // forget the memory: the next read is the file's
    std::map<int, int32_t> saved{{static_cast<int>(ServerItemIndex::Coin), engine::Prefs::GetInt(PlayerDataManager::KEY_COIN)}};
    // Boosters are saved one key apiece, the header followed by the booster's own number, while
    // the map is keyed by the reward item's number.
    for (const auto& [item, booster] : Boosters())
      saved[static_cast<int>(item)] =
          engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(static_cast<int>(booster)));
    return saved;
  }
  // Works out the expected stocks. The map is taken by value, so the caller's copy stays as it was
  // and calls can be nested. `coins` is a signed change, so a price goes in negative. A coin
  // reward and the price meet in the same entry: winning 2 coins from a box that cost 3 leaves the
  // balance 1 lower.
  static std::map<int, int32_t> With(std::map<int, int32_t> owned, const RewardBoxProbData& reward, int coins = 0) {
    owned[reward.item_index] += reward.value;
    owned[static_cast<int>(ServerItemIndex::Coin)] += coins;
    return owned;
  }

  static GameObject* Part(Box* popup, const std::string& name) { return FindDeep(popup->gameObject(), name); }
  // A null object counts as hidden, so EXPECT_FALSE(Shown(...)) also passes when the object does
  // not exist.
  static bool Shown(GameObject* go) { return go != nullptr && go->ActiveInHierarchy(); }
  static void TapBox(Box* popup, int i) { popuptest::Tap(popup->ObjRewardBox[i]); }
  // Tells open boxes from closed ones by name: an opened box is renamed "blank" and a closed one
  // keeps its index, so "blank 1 2" means that only box 0 has been opened.
  static std::string Names(Box* popup) {
    std::string out;
    for (GameObject* box : popup->ObjRewardBox) out += (out.empty() ? "" : " ") + box->Name();
    return out;
  }
  // The boxes whose price tag shows.
  static std::string Tags(Box* popup) {
    // One character for each box in order, '$' for a visible tag: "-$$" is box 0 without a price
    // and the other two for sale.
    std::string out;
    for (int i = 0; i < Box::kBoxes; ++i) out += Shown(popup->TextPriceCoin[i]->gameObject()) ? '$' : '-';
    return out;
  }

  // The copy of the gameplay source that NextReward draws from. The tests on refused openings also
  // compare its next number with the game's, to show that no draw was spent.
  engine::Random draws;
};

TEST_F(PopupBonusRewardTest, DrawsFallIntoTheTableByTheRunningSumOfWeights) {
  const auto table = Box::DefaultTable();
  int sum = 0;
  for (const auto& entry : table) sum += entry.prob;
  // The weights must add up to the 1000 of Range(0, 1000); with a smaller sum, the highest draws
  // would find no entry.
  EXPECT_EQ(sum, 1000);
  using I = ServerItemIndex;
  // Both ends are inclusive. The first entry has weight 300 and so takes 0 to 299, the next has
  // weight 100 and takes 300 to 399, and so on up to 999. Changing a weight shifts all the bands
  // after it.
  const struct {
    int from, to;
    I item;
    int value;
  } ranges[] = {
      {0, 299, I::Coin, 2},
      {300, 399, I::Coin, 3},
      {400, 429, I::Coin, 5},
      {430, 430, I::Coin, 10},
      {431, 431, I::Coin, 20},
      {432, 476, I::BoosterHammer, 1},
      {477, 496, I::BoosterVBomb, 1},
      {497, 516, I::BoosterHBomb, 1},
      {517, 519, I::BoosterCandyPack, 1},
      {520, 679, I::PreBoosterPlusMove, 1},
      {680, 839, I::PreBoosterHBomb, 1},
      {840, 999, I::PreBoosterSimpleBomb, 1},
  };
  for (const auto& range : ranges)
    for (int r : {range.from, range.to}) {
      SCOPED_TRACE(r);
      const int i = Box::PickIndex(table, r);
      // Checked before the index is used below, where -1 cast to size_t would read far outside the
      // table.
      ASSERT_GE(i, 0);
      EXPECT_EQ(table[static_cast<size_t>(i)].item_index, static_cast<int>(range.item));
      EXPECT_EQ(table[static_cast<size_t>(i)].value, range.value);
    }
  // A number past the last band, or an empty table, gives -1 and not the last entry.
  EXPECT_EQ(Box::PickIndex(table, 1000), -1);
  EXPECT_EQ(Box::PickIndex({}, 0), -1);
}

// The box bursts into confetti: from the frame its reward shows until the
// opening is put away, what of the burst passes over the reward's icon is
// bits, never a sheet that hides it.
TEST_F(PopupBonusRewardTest, AnOpenedBoxsConfettiLeavesItsRewardInSight) {
  Box* popup = Open();
  ASSERT_NE(popup, nullptr);
  TapBox(popup, 0);
  GameObject* opening = popup->ObjRewardBoxOpenAnimation[0];
  GameObject* reward = nullptr;
  // Steps to the frame in which the reward item becomes active. Looking for ActiveSelf matters, as
  // an inactive child of the same name is not the reward on show.
  ASSERT_GE(engine::Engine::StepUntil(
                [&] {
                  GameObject* boxes = popup->ObjRewardBox[0]->Parent();
                  for (size_t i = 0; i < boxes->ChildCount(); ++i)
                    if (GameObject* c = boxes->Child(i); c->Name() == Box::kRewardItem && c->ActiveSelf()) reward = c;
                  return reward != nullptr;
                },
                kOpeningFrames),
            0);
  GameObject* icon = reward->FindChild("Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->ActiveInHierarchy());
  const auto area = [](GameObject* go) {
    const engine::Rect r = engine::RectTransform::Of(go)->ScreenRect();
    return r.width * r.height;
  };
  int frames = 0;
  // The cap of 60 frames keeps the loop finite if the opening is never put away; the checks after
  // the loop tell the two endings apart.
  for (; frames < 60 && opening->ActiveInHierarchy(); ++frames, engine::Engine::Step())
    for (engine::Image* bit : opening->GetComponentsInChildren<engine::Image>()) {
      // Left out of the size check: bits that are all but transparent, the ring sprite, and
      // whatever does not overlap the icon in this frame.
      if (bit->GetColor().a < 0.05f || bit->sprite == "fx/ring" || !popuptest::Overlap(bit->gameObject(), icon)) continue;
      // A bit must cover less than a tenth of the icon's area: over an icon of 100 by 100,
      // anything from 1000 square units up fails.
      EXPECT_LT(area(bit->gameObject()), area(icon) / 10) << "frame " << frames << ": " << bit->gameObject()->Name();
    }
  // Guards against an empty pass: had the opening been gone already, the loop would have compared
  // nothing.
  EXPECT_GT(frames, 5);
  EXPECT_FALSE(opening->ActiveInHierarchy());
}

TEST_F(PopupBonusRewardTest, TheFirstBoxIsFreeAndTheNextCostsThreeCoins) {
  // Enough for one box at 3 coins even if the free box wins no coins.
  profile->SetCoin(4);
  Box* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Tags(popup), "---");
  EXPECT_FALSE(Shown(popup->ObjCloseButton));
  EXPECT_FALSE(Shown(popup->buttonOpenAll));

  const RewardBoxProbData first = NextReward();
  const auto before = Owned();
  TapBox(popup, 0);
  // The reward is in the profile straight after the tap, before any frame of the animation has
  // run.
  EXPECT_EQ(Owned(), With(before, first));
  EXPECT_EQ(Names(popup), "blank 1 2");
  EXPECT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
  EXPECT_TRUE(Sent("COIN_CONSUMED_M").empty());
  // Another box while this one opens: nothing happens.
  engine::Engine::StepFrames(10);
  TapBox(popup, 1);
  EXPECT_EQ(Names(popup), "blank 1 2");
  EXPECT_EQ(Owned(), With(before, first));

  engine::Engine::StepFrames(kOpeningFrames);
  EXPECT_EQ(Tags(popup), "-$$");
  EXPECT_EQ(popup->TextPriceCoin[1]->text, "3");
  EXPECT_TRUE(Shown(popup->ObjCloseButton));
  EXPECT_TRUE(Shown(popup->buttonOpenAll));
  EXPECT_TRUE(Shown(popup->EnhancedEffect[1]));
  // The reward stands where the box was.
  GameObject* item = nullptr;
  // The rewards stand beside the template they are made from, so the template is ruled out by
  // pointer and inactive children by ActiveSelf.
  for (size_t i = 0; i < popup->ObjBaseRewardItem->Parent()->ChildCount(); ++i) {
    GameObject* child = popup->ObjBaseRewardItem->Parent()->Child(i);
    if (child != popup->ObjBaseRewardItem && child->Name() == Box::kRewardItem && child->ActiveSelf()) item = child;
  }
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Child(2)->GetComponentInChildren<engine::Text>()->text, "x " + std::to_string(first.value));

  const RewardBoxProbData second = NextReward();
  // Taken again after the free reward, so that only the paid opening separates it from the next
  // comparison.
  const auto paid = Owned();
  TapBox(popup, 1);
  EXPECT_EQ(Owned(), With(paid, second, -3));
  const auto consumed = Sent("COIN_CONSUMED_M");
  ASSERT_EQ(consumed.size(), 1u);
  EXPECT_EQ(tests::Param(*consumed[0], "HOW_MANY_COINS"), "3");
  // Key 1 is the coin entry. The balance after the event is the old one less the price, without
  // any coins the box itself may have won.
  EXPECT_EQ(tests::Param(*consumed[0], "PLAYER_COIN_BALANCE_BEFORE_EVENT"), std::to_string(paid.at(1)));
  EXPECT_EQ(tests::Param(*consumed[0], "PLAYER_COIN_BALANCE_AFTER_EVENT"), std::to_string(paid.at(1) - 3));
  EXPECT_EQ(AppEventManager::m_TempBox.TotalSpentCoin, 3);
  engine::Engine::StepFrames(kOpeningFrames);
  // One box left: it is not sold as a pair.
  EXPECT_EQ(Tags(popup), "--$");
  EXPECT_FALSE(Shown(popup->buttonOpenAll));
  const auto results = Sent("RANDOMBOX_CONVERSION_M");
  ASSERT_EQ(results.size(), 2u);
  // Counted as 4 less the boxes still closed once each had opened.
  EXPECT_EQ(tests::Param(*results[0], "HOW_MANY_BOXES_OPENED"), "2");
  EXPECT_EQ(tests::Param(*results[1], "HOW_MANY_BOXES_OPENED"), "3");
}

TEST_F(PopupBonusRewardTest, AKillDuringAPaidOpeningLosesNeitherTheCoinsNorTheReward) {
  profile->SetCoin(10);
  Box* popup = Open();
  NextReward();
  TapBox(popup, 0);
  engine::Engine::StepFrames(kOpeningFrames);
  const RewardBoxProbData paid = NextReward();
  const auto before = Owned();
  TapBox(popup, 1);
  // The box has only begun to open: what the file holds is what a restart finds.
  EXPECT_TRUE(popup->isAnimate);
  // No frame has run since the tap, so price and reward must both have been written by the tap
  // itself and not at the end of the animation. Saved drops the preferences held in memory, so it
  // comes last.
  EXPECT_EQ(Saved(), With(before, paid, -3));
}

TEST_F(PopupBonusRewardTest, APaidOpeningTakesTheCoinsAndGrantsItsRewardsInOneWrite) {
  const struct {
    const char* name;
    bool both;
    int32_t price;
  } cases[] = {{"one box", false, 3}, {"both at once", true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box* popup = OpenWithTheFreeBoxOpened();
    // Set after the free box has opened, since that box may win coins, and before the write hook
    // is in place, so that this change is not among the recorded writes.
    profile->SetCoin(10);
    // Every box a hammer: coins won could make up for the price.
    const RewardBoxProbData hammer{ServerItemIndex::BoosterHammer, 1, 1};
    popup->listProbTable = {hammer};
    const auto before = Owned();
    // The price is taken once, even for the pair: with both, 10 coins become 5 and the hammers
    // rise by two.
    auto after = With(before, hammer, -c.price);
    if (c.both) after = With(after, hammer);
    // What a kill right after each write of the file would leave.
    std::vector<std::map<int, int32_t>> writes;
    // The hook reads the file back after each write, so `writes` holds the successive states a
    // restart could find.
    engine::Prefs::SetAfterWriteForTests([&writes] { writes.push_back(Saved()); });
    OpenPaid(popup, c.both);
    // The hook refers to `writes`, which lives only for this round of the loop, so it must be
    // removed before the round ends.
    engine::Prefs::SetAfterWriteForTests(nullptr);
    EXPECT_EQ(Owned(), after);
    ASSERT_FALSE(writes.empty());
    // The last write must already hold the full result, with nothing left to be saved later.
    EXPECT_EQ(writes.back(), after);
    // Taking the price first would leave a state with 7 coins and no new hammer, which matches
    // neither map; so would saving the pair's hammers one at a time.
    for (const auto& saved : writes) EXPECT_TRUE(saved == before || saved == after) << "coins taken without the reward";
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

// A kill at any write of an opening, then a new start on what the disk
// holds: the profile has the price and every reward of the opening, or none
// of them.
TEST_F(PopupBonusRewardTest, AKillAtAnyWriteOfAnOpeningKeepsThePriceAndTheRewardsTogether) {
  const struct {
    const char* name;
    bool paid, both;
    int32_t price;
  } cases[] = {{"the free box", false, false, 0}, {"one paid box", true, false, 3}, {"both at once", true, true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store: the fixture is taken down, its directory emptied, and
    // the fixture set up again, in that order, so that nothing saved by the case before is loaded.
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry);
    SetUp();
    Box* popup = c.paid ? OpenWithTheFreeBoxOpened() : Open();
    ASSERT_NE(popup, nullptr);
    // Done before the recording starts, so that "killed after write 0" already finds the 10 coins.
    profile->SetCoin(10);
    // Every box a hammer: coins won could make up for the price.
    const RewardBoxProbData hammer{ServerItemIndex::BoosterHammer, 1, 1};
    popup->listProbTable = {hammer};
    const auto before = Owned();
    // The price goes on one of the two calls only. For the pair this gives two hammers and 5 coins
    // less; for the free box one hammer and no change in coins.
    const auto after = With(c.both ? With(before, hammer) : before, hammer, -c.price);

    killtest::StoreWrites writes(dir.Path());
    if (c.paid)
      OpenPaid(popup, c.both);
    else
      TapBox(popup, 0);
    // Lets the animation run out while still recording, so that writes made after the tap are
    // tried as well.
    engine::Engine::StepFrames(kOpeningFrames);
    writes.Stop();
    ASSERT_EQ(Owned(), after);
    ASSERT_GT(writes.Count(), 0u);
    // Runs from 0 up to and including the count: with 3 writes there are 4 restarts, the first on
    // the disk as it was before the opening.
    for (size_t k = 0; k <= writes.Count(); ++k) {
      SCOPED_TRACE("killed after write " + std::to_string(k));
      StartAgainAfter(writes, k);
      const auto found = Owned();
      EXPECT_TRUE(found == before || found == after) << "the price without the rewards, or a part of them";
      // With all the writes kept, only the finished state will do. Without this check, an opening
      // that saved nothing would pass with `before` at each restart.
      if (k == writes.Count()) {
        EXPECT_EQ(found, after);
      }
    }
  }
}

TEST_F(PopupBonusRewardTest, WonCoinsReachTheCoinDisplayWhenTheBoxShowsThem) {
  profile->SetCoin(10);
  Box* popup = Open();
  // A single entry of 5 coins makes the outcome certain, so the display must go from 10 to 15.
  popup->listProbTable = {{ServerItemIndex::Coin, 5, 1}};
  TapBox(popup, 0);
  // The profile has the coins at once; only the display waits for the box to show them.
  EXPECT_EQ(profile->Coin(), 15);
  // The first opening brings the coin layer over the popups.
  UpdateCoin* display = ui->CoinLayerRoot()->GetComponentInChildren<UpdateCoin>();
  ASSERT_NE(display, nullptr);
  const struct {
    double at;
    const char* shown;
  } moments[] = {{0.1, "10"}, {1.6, "10"}, {1.8, "15"}};
  double now = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.at);
    // The times count from the tap, so only the difference is stepped: 0.1, then 1.5, then 0.2
    // seconds.
    StepSeconds(m.at - now);
    now = m.at;
    EXPECT_EQ(display->text->text, m.shown);
  }
  // The hold belongs to UIManager and not to this popup, so it must be released by the time the
  // coins have been shown.
  EXPECT_FALSE(UIManager::holdOnUpdateCoin);
}

TEST_F(PopupBonusRewardTest, OpenBothTakesFiveCoinsAndOpensTheTwoLeft) {
  Box* popup = Open();
  const RewardBoxProbData first = NextReward();
  // Box 2 goes first here: whichever box is opened first is the free one, and the pair is then
  // boxes 0 and 1.
  TapBox(popup, 2);
  engine::Engine::StepFrames(kOpeningFrames);
  // Exactly the price of the pair, set after the free box so that its reward cannot add to it.
  profile->SetCoin(5);
  const RewardBoxProbData a = NextReward();
  const RewardBoxProbData b = NextReward();
  const auto before = Owned();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupBonusLevelClearReward, "ButtonOpenAll"));
  // Two rewards but one price, so -5 is in the inner call only.
  EXPECT_EQ(Owned(), With(With(before, a, -5), b));
  EXPECT_EQ(Names(popup), "blank blank blank");
  // Already 0 on the press, before the animation has run, which also takes the offer for the pair
  // away at once.
  EXPECT_EQ(popup->remainRewardBoxCount, 0);
  EXPECT_FALSE(Shown(popup->buttonOpenAll));
  engine::Engine::StepFrames(kOpeningFrames);
  EXPECT_EQ(Tags(popup), "---");
  EXPECT_FALSE(popup->isAnimate);
  EXPECT_FALSE(Shown(popup->buttonOpenAll));
  EXPECT_TRUE(Shown(popup->ObjCloseButton));
  (void)first;
  ASSERT_EQ(Sent("COIN_CONSUMED_M").size(), 1u);
  EXPECT_EQ(tests::Param(*Sent("COIN_CONSUMED_M")[0], "HOW_MANY_COINS"), "5");
  // One event for each box, the free one included, whereas the coins for the pair were reported in
  // a single event of 5.
  EXPECT_EQ(Sent("RANDOMBOX_CONVERSION_M").size(), 3u);
}

TEST_F(PopupBonusRewardTest, TooFewCoinsOpensTheCoinShopAndTakesNothing) {
  const struct {
    const char* name;
    int32_t coins;
    // Each case is one coin short: 2 against a price of 3, and 4 against 5.
    bool both;
  } cases[] = {{"one box with 2 coins", 2, false}, {"both with 4 coins", 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box* popup = OpenWithTheFreeBoxOpened();
    profile->SetCoin(c.coins);
    // Clears what the free opening logged, so that the check for an empty log covers the refused
    // opening alone.
    tests::ClearAppEvents();
    const auto before = Owned();
    OpenPaid(popup, c.both);
    EXPECT_EQ(Popups(), (std::vector<PopupType>{PopupType::PopupBonusLevelClearReward, PopupType::PopupShopCoin}));
    EXPECT_EQ(Owned(), before);
    EXPECT_EQ(Names(popup), "blank 1 2");
    EXPECT_EQ(popup->remainRewardBoxCount, 2);
    EXPECT_TRUE(tests::AppEvents().empty());
    // No draw was made.
    EXPECT_EQ(engine::Random::Gameplay().Range(0, 1000), draws.Range(0, 1000));
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupBonusRewardTest, AnOpenedBoxOrAHiddenOfferTakesNothing) {
  // Plenty for two more boxes, so a lack of coins cannot be what stops the calls below.
  profile->SetCoin(20);
  Box* popup = Open();
  NextReward();
  TapBox(popup, 0);
  engine::Engine::StepFrames(kOpeningFrames);
  NextReward();
  TapBox(popup, 1);
  engine::Engine::StepFrames(kOpeningFrames);
  const auto before = Owned();
  tests::ClearAppEvents();
  // What the buttons would do if a stale press reached them.
  popup->OnOpenRewardBox(popup->ObjRewardBox[0]);
  popup->OnOpenRewardBox(popup->ObjRewardBox[1]);
  popup->OnOpenRewardBox(nullptr);
  popup->OnOpenAll();  // one box left: no pair to sell
  engine::Engine::StepFrames(kOpeningFrames);
  EXPECT_EQ(Owned(), before);
  EXPECT_EQ(Names(popup), "blank blank 2");
  EXPECT_TRUE(tests::AppEvents().empty());
  EXPECT_EQ(engine::Random::Gameplay().Range(0, 1000), draws.Range(0, 1000));
}

TEST_F(PopupBonusRewardTest, HighLevelPlayersWhoNeverPaidOpenTheRestByAdvert) {
  profile->PayCount = 0;
  // Exactly at the threshold, which already counts as a high level. The profile is set up before
  // Open because the price type is checked as soon as the popup is up.
  profile->CurrentLevelNo = profile->NonPayingUserLevelThreshold;
  // With 50 coins either price could be paid, so the adverts are not there for want of coins.
  profile->SetCoin(50);
  Box* popup = Open();
  ASSERT_TRUE(popup->IsPriceTypeAD);
  const std::string watch = LocalizingStringManager::Instance()->GetLangValue("BUTTON_AD_VIEW");
  for (engine::Text* label : popup->TextPriceCoin) EXPECT_EQ(label->text, watch);
  const RewardBoxProbData first = NextReward();
  const auto before = Owned();
  TapBox(popup, 0);
  engine::Engine::StepFrames(kOpeningFrames);
  EXPECT_EQ(Owned(), With(before, first));
  EXPECT_EQ(Tags(popup), "-$$");
  // Two boxes are left, yet the pair is not offered when the price is an advert.
  EXPECT_FALSE(Shown(popup->buttonOpenAll));

  // The first video is scripted to fail: the advert is shown, but the box stays closed and the
  // stocks do not change.
  adtest::NextVideo(false);
  adtest::ClearShown();
  const auto unpaid = Owned();
  TapBox(popup, 1);
  EXPECT_EQ(adtest::Shown(), std::vector<std::string>{"reward"});
  EXPECT_EQ(Names(popup), "blank 1 2");
  EXPECT_EQ(Owned(), unpaid);
  engine::Engine::StepFrames(kVeilFadeFrames);  // the veil, which takes taps, is gone again

  adtest::NextVideo(true);
  // Predicted only for the video that succeeds; a draw spent on the failed one would make this
  // reward the wrong one.
  const RewardBoxProbData second = NextReward();
  TapBox(popup, 1);
  EXPECT_EQ(Names(popup), "blank blank 2");
  EXPECT_EQ(Owned(), With(unpaid, second));
  engine::Engine::StepFrames(kOpeningFrames);
  EXPECT_FALSE(Shown(popup->buttonOpenAll));
  EXPECT_TRUE(Sent("COIN_CONSUMED_M").empty());
}

TEST_F(PopupBonusRewardTest, AWonBonusLevelShowsTheBoxesAndTheirCloseLeadsToTheClearPopup) {
  profile->isBonusLevelClear = true;
  profile->SetCoin(10);
  game->SetScore(4321);
  game->StarPoint = 2;
  game->OpenClearPopup();
  // Opening the clear popup uses the flag up, so the same win does not lead to the boxes a second
  // time.
  EXPECT_FALSE(profile->isBonusLevelClear);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupBonusLevelClearReward});
  Box* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->DisableBackKey);
  TapBox(popup, 0);
  engine::Engine::StepFrames(kOpeningFrames);
  TapBox(popup, 1);
  // Ten frames into the paid opening, so the tap on the close button falls within the animation.
  engine::Engine::StepFrames(10);
  // Closing while a box opens does nothing.
  popuptest::Tap(popup->ObjCloseButton);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupBonusLevelClearReward});
  engine::Engine::StepFrames(kOpeningFrames);
  adtest::ClearShown();
  // With the opening finished the same button works, and the level clear popup takes the place of
  // the boxes.
  ASSERT_TRUE(popuptest::Press(PopupType::PopupBonusLevelClearReward, "ButtonClose"));
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  EXPECT_EQ(adtest::Shown().front(), "mrect_show");
  // The first opening raised the coin layer over the popups; closing has to put it back under
  // them.
  EXPECT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthUnderPopups);
  auto* clear = dynamic_cast<PopupGameClearNew*>(popuptest::Find(PopupType::PopupGameClearNew));
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->nStartLevel, 12);
  EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::GameStart_Automatic_Popup);
}

TEST_F(PopupBonusRewardTest, DrawsTheBoxesAfterTheFirstOpeningForReview) {
  engine::HeadlessBackend backend;
  PieceSprites::Register();  // the reward icons of the pieces
  profile->SetCoin(10);
  Box* popup = Open();
  // The middle box is opened, so the picture shows an opened box between two that still carry
  // their price.
  TapBox(popup, 1);
  // Stepped through the backend and not the engine, as the picture below is taken from that
  // backend.
  backend.StepFrames(kOpeningFrames);
  EXPECT_EQ(Tags(popup), "$-$");
  EXPECT_TRUE(Picture(backend, "popup-PopupBonusLevelClearReward-opened"));
}

}  // namespace
