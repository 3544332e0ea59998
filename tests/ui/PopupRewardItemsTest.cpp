// The reward items popup through its view: filled as its openers fill it,
// its buttons pressed by taps through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SilentAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupRewardItems.h"
#include "ui/UIManager.h"
#include "ui/UIOverlayEffectManager.h"
#include "ui/UpdateCoin.h"
#include "support/AppEventLog.h"

using engine::GameObject;
using popuptest::Find;
using popuptest::FindDeep;

namespace {

// Drives the popup in the order the game does: the coins or items are granted where a test needs
// it, the popup is opened and filled through one of the SetData forms, and then frames are stepped
// until its animations are done. Tests read the popup's public parts for what is shown, and the
// profile and the coin counter for what a tap changed. UIManager::holdOnUpdateCoin is static and
// shared, so a test that raises it also checks that the popup's end lowers it.
class PopupRewardItemsTest : public ProfilePopupTest {
 protected:
  // Opened and filled in one frame, as every opener does.
  PopupRewardItems* Open(const std::function<void(PopupRewardItems&)>& fill) {
    // No frame passes between the opening and the fill, so the popup's first frame already finds
    // its data. When the opening fails, the fill is skipped and the caller gets null.
    auto* popup = dynamic_cast<PopupRewardItems*>(popups->Open(PopupType::PopupRewardItems, true));
    if (popup != nullptr && fill) fill(*popup);
    return popup;
  }
  // Lets the popup settle and any coin flight land, so taps reach it.
  void Settle() {
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    // The wait is bounded at 500 frames, so a flight that never ends shows up as a failed check
    // and not as a hanging test.
    for (int i = 0; i < 500 && ui->CoinFlightsRunning() > 0; ++i) engine::Engine::Step();
  }
  static GameObject* Part(PopupRewardItems* popup, const char* name) { return FindDeep(popup->gameObject(), name); }
  // Reads each slot's own active flag, in slot order, for comparison with a whole list at once.
  static std::vector<bool> SlotsShown(const PopupRewardItems* popup) {
    std::vector<bool> out;
    for (const GameObject* item : popup->items) out.push_back(item->ActiveSelf());
    return out;
  }
};

}  // namespace

TEST_F(PopupRewardItemsTest, TheRowCentresOneToThreeItemsAndCutsALongerListToThree) {
  struct Case {
    size_t records;
    std::vector<bool> shown;
    float rowX;
  };
  // The row moves left by 100 for each shown item after the first. With slots 200 apart, two items
  // at row x -100 stand at -100 and 100, and three at -200 stand at -200, 0 and 200, so both rows
  // are centred.
  const Case cases[] = {
      {1, {true, false, false}, 0},
      {2, {true, true, false}, -100},
      {3, {true, true, true}, -200},
      {4, {true, true, true}, -200},
  };
  // The four counts differ, so a slot's number tells which record it was filled from.
  const std::vector<RewardItemData> all{{ServerItemIndex::BoosterHammer, 1},
                                        {ServerItemIndex::BoosterShuffle, 2},
                                        {ServerItemIndex::PreBoosterHBomb, 3},
                                        {ServerItemIndex::BoosterVBomb, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    popups->CloseAllPopup(false);
    const std::vector<RewardItemData> records(all.begin(), all.begin() + static_cast<long>(c.records));
    PopupRewardItems* popup = Open([&](PopupRewardItems& p) { p.SetData(records); });
    ASSERT_NE(popup, nullptr);
    // Taken after the fill but before the popup settles, to show that the row keeps its height
    // while the popup animates.
    const float rowY = popup->gridRoot->LocalPosition().y;
    Settle();
    EXPECT_EQ(SlotsShown(popup), c.shown);
    EXPECT_EQ(popup->gridRoot->LocalPosition().x, c.rowX);
    EXPECT_EQ(popup->gridRoot->LocalPosition().y, rowY);
    // The shown slots stand centred on the panel, 200 apart.
    const float screenMiddle = static_cast<float>(engine::Screen::Width()) / 2;
    // The mean of the slots' centres must be the screen's middle: two slots at middle - 100 and
    // middle + 100 average to the middle. Each case shows at least its first slot, so the division
    // below never meets zero.
    float sum = 0;
    int shown = 0;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      if (!c.shown[i]) continue;
      const engine::Rect r = engine::RectTransform::Of(popup->items[i])->ScreenRect();
      sum += r.x + r.width / 2;
      ++shown;
    }
    EXPECT_NEAR(sum / static_cast<float>(shown), screenMiddle, 1.0f);
    // With four records only slots 0 to 2 are compared, because the fourth record has no slot.
    for (size_t i = 0; i < std::min<size_t>(c.records, 3); ++i) {
      EXPECT_EQ(popup->rewardItemIndex[i], static_cast<ServerItemIndex>(all[i].item_index));
      EXPECT_EQ(popup->TextRewardValue[i]->text, "x " + std::to_string(all[i].value));
      EXPECT_EQ(popup->RewardCount[i], all[i].value);
    }
    // The double reward would give the last record shown.
    EXPECT_EQ(popup->recvedRewardItemData.value, all[std::min<size_t>(c.records, 3) - 1].value);
  }
}

// The fireworks over a reward are bursts of bits that fly and fade: none
// stands still where it was shown, and none is left when they end.
TEST_F(PopupRewardItemsTest, TheFireworksFlyAndFadeLeavingNothingStanding) {
  constexpr int kFrames = 50;  // a second
  ASSERT_NE(Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::Coin, 1, false); }), nullptr);
  // One frame puts the bursts on the overlay, so the positions recorded next are those where the
  // bits were first shown.
  engine::Engine::Step();
  UIOverlayEffectManager* overlay = UIOverlayEffectManager::Instance();
  ASSERT_TRUE(overlay->gameObject()->ActiveSelf());
  // Collects the bits anew on each call, since bits may be gone by the time of a later check.
  const auto bits = [overlay] { return overlay->gameObject()->GetComponentsInChildren<engine::Image>(); };
  std::map<const engine::Image*, engine::Vec3> shownAt;
  // Keyed by the bit itself. The lookup with at() further down throws for a bit that was not there
  // in this first frame, so a late newcomer does not pass unnoticed.
  for (engine::Image* bit : bits()) shownAt[bit] = bit->gameObject()->Position();
  ASSERT_GE(shownAt.size(), 10u);
  engine::Engine::StepFrames(kFrames);
  for (engine::Image* bit : bits()) {
    const engine::Vec3 at = bit->gameObject()->Position();
    const engine::Vec3 was = shownAt.at(bit);
    // Horizontal and vertical travel are added up, so a bit may fly in any direction as long as it
    // covers more than 20 units in the second.
    EXPECT_GT(std::abs(at.x - was.x) + std::abs(at.y - was.y), 20.0f) << bit->gameObject()->Name();
  }
  // Stops five frames before the fireworks end, while bits may still exist, so that the fading
  // itself can be seen. A length of two seconds, for example, would give 100 - 50 - 5 = 45 frames
  // on top of the second already run.
  const int rest = static_cast<int>(UIOverlayEffectManager::kFireworksSeconds * kFrames) - kFrames - 5;
  engine::Engine::StepFrames(rest);
  // Nearly transparent by now, so the removal that follows takes nothing visible off the screen.
  for (engine::Image* bit : bits()) EXPECT_LT(bit->GetColor().a, 0.05f) << bit->gameObject()->Name();
}

TEST_F(PopupRewardItemsTest, OnlyCoinsInTheFirstSlotFlyToTheCoinCounter) {
  struct Case {
    const char* name;
    std::vector<RewardItemData> records;
    int flights;
  };
  // The second case holds the same two records as the first in the other order, so the position of
  // the coins alone decides whether they fly.
  const Case cases[] = {
      {"coins first", {{ServerItemIndex::Coin, 20}, {ServerItemIndex::BoosterHammer, 1}}, 1},
      {"coins second", {{ServerItemIndex::BoosterHammer, 1}, {ServerItemIndex::Coin, 20}}, 0},
      {"no coins", {{ServerItemIndex::BoosterShuffle, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups->CloseAllPopup(false);
    // Lets a flight left from the case before come down, or it would be counted in this one.
    Settle();
    Open([&](PopupRewardItems& p) { p.SetData(c.records); });
    engine::Engine::Step();  // its first frame
    EXPECT_EQ(ui->CoinFlightsRunning(), c.flights);
  }
}

TEST_F(PopupRewardItemsTest, TheClaimComesTwoSecondsAfterTheAdvertOfferAndAtOnceWithoutIt) {
  // Without the advert the claim button is there from the start; with it the advert button stands
  // alone at first, so a player sees the offer before the way out.
  for (const bool advert : {false, true}) {
    SCOPED_TRACE(advert);
    popups->CloseAllPopup(false);
    PopupRewardItems* popup =
        Open([&](PopupRewardItems& p) { p.SetData(ServerItemIndex::BoosterHammer, 2, advert); });
    EXPECT_EQ(popup->ObjButtonRewardVideoAD->ActiveSelf(), advert);
    EXPECT_EQ(popup->ObjButtonClaim->ActiveSelf(), !advert);
    // At 50 frames a second, 99 frames are 1.98 seconds, just short of the delay. The two frames
    // after them make 2.02 seconds and carry the popup past it.
    engine::Engine::StepFrames(99);
    EXPECT_EQ(popup->ObjButtonClaim->ActiveSelf(), !advert);
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(popup->ObjButtonClaim->ActiveSelf());
  }
}

TEST_F(PopupRewardItemsTest, ItsOwnSoundPlaysInsteadOfThePopupSoundAndClaimingReleasesTheCoinCounter) {
  storetest::TempFolder packed;
  engine::Resources::SetRoot(packed.Path().string());
  // Each clip of the table gets an empty file under the temporary root, so a sound is not left out
  // of the record just because its file is missing.
  for (const auto& [index, clip] : SoundSFX::Table()) packed.Write("Sound/" + clip + ".ogg", "");
  auto backend = std::make_unique<engine::SilentAudioBackend>();
  // The raw pointer is taken before the move hands the backend to SoundManager, which owns it from
  // then on; the test only reads its record.
  engine::SilentAudioBackend* audio = backend.get();
  engine::SoundManager::SetBackend(std::move(backend));
  // Raised by hand, as an opener that grants a reward would do, so the check after the press
  // proves that claiming lowers it.
  UIManager::holdOnUpdateCoin = true;
  Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::BoosterHammer, 1, false); });
  engine::Engine::StepFrames(2);
  const auto played = audio->Names("play");
  const std::string get = SoundSFX::Table().at(static_cast<int>(SFXIndex::DailyBonusGet));
  const std::string zoom = SoundSFX::Table().at(static_cast<int>(SFXIndex::ZoomPopupShow));
  // Both clips have files, so the absence of the zoom sound means it was not asked for.
  EXPECT_NE(std::find(played.begin(), played.end(), get), played.end());
  EXPECT_EQ(std::find(played.begin(), played.end(), zoom), played.end());
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonOK"));
  EXPECT_EQ(Find(PopupType::PopupRewardItems), nullptr);
  EXPECT_FALSE(UIManager::holdOnUpdateCoin);
}

// The opener adds the coins with the counter held, then shows them flying.
TEST_F(PopupRewardItemsTest, ACoinFlightCutShortStillLetsTheCoinCounterGo) {
  // Each case breaks the flight off in its own way. The coins that would have released the counter
  // may then never land, and a counter still held would go on showing the old balance.
  const struct {
    const char* name;
    std::function<void(UIManager*)> cut;
  } cases[] = {
      {"its popup closed before the first coin lands", [](UIManager*) { PopupManager::Instance()->CloseAllPopup(false); }},
      {"the UI root's routines stopped", [](UIManager* root) {
         // Switching the object off stops its routines, the flight among them. It is switched on
         // again at once because the rest of the test still needs the UI root.
         root->gameObject()->SetActive(false);
         root->gameObject()->SetActive(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    profile->IncreaseCoin(30);
    UIManager::holdOnUpdateCoin = true;
    Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::Coin, 30, false); });
    // After 20 frames, 0.4 seconds, the flight is under way; the assertion below makes sure there
    // is something to cut.
    engine::Engine::StepFrames(20);
    ASSERT_EQ(ui->CoinFlightsRunning(), 1);
    c.cut(ui);
    for (int i = 0; i < 500 && ui->CoinFlightsRunning() > 0; ++i) engine::Engine::Step();
    EXPECT_EQ(ui->CoinFlightsRunning(), 0);
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    ui->SetCoinCurrencyMenuLayer(false);
    engine::Engine::Step();
    UpdateCoin* counter = ui->CoinLayerRoot()->GetComponentInChildren<UpdateCoin>();
    ASSERT_NE(counter, nullptr);
    // The expected text comes from the profile because the balance grows by 30 with each case. A
    // released flag is not enough: the counter must also have caught up with the coins.
    EXPECT_EQ(counter->text->text, Utils::GetCurrencyNumberString(profile->Coin()));
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupRewardItemsTest, ACustomerServiceRewardShowsItsMessageAndNeverTheAdvert) {
  // The count of 5 goes to the slot's label and the item index 1 gives the coin icon, as the
  // checks below read them.
  PopupRewardItems* popup =
      Open([](PopupRewardItems& p) { p.SetDataUserCSReward(1, 5, "Sorry for the trouble, here are 5 coins."); });
  Settle();
  EXPECT_TRUE(popup->ObjUserCSRewardPanel->ActiveSelf());
  EXPECT_EQ(popup->TextUserCSRewardMessage->text, "Sorry for the trouble, here are 5 coins.");
  EXPECT_FALSE(popup->ObjButtonRewardVideoAD->ActiveSelf());
  EXPECT_TRUE(popup->ObjButtonClaim->ActiveSelf());
  EXPECT_EQ(SlotsShown(popup), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(popup->TextRewardValue[0]->text, "x 5");
  EXPECT_EQ(popup->ImageRewardItem[0]->sprite, "icon/coin");
}

TEST_F(PopupRewardItemsTest, ThePlusMovesItemShowsItsMoveCount) {
  // This form takes two numbers, the item count 1 and the move count 3. They differ so that a
  // mix-up of the two labels would show.
  PopupRewardItems* popup =
      Open([](PopupRewardItems& p) { p.SetData(true, ServerItemIndex::PreBoosterPlusMove, 1, 3, false); });
  EXPECT_TRUE(popup->TextMoveValue[0]->gameObject()->ActiveSelf());
  EXPECT_EQ(popup->TextMoveValue[0]->text, "x 3");
  EXPECT_EQ(popup->TextRewardValue[0]->text, "x 1");
  // Other forms keep the move count hidden.
  popups->CloseAllPopup(false);
  popup = Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::PreBoosterPlusMove, 1, false); });
  EXPECT_FALSE(popup->TextMoveValue[0]->gameObject()->ActiveSelf());
}

TEST_F(PopupRewardItemsTest, AWatchedAdvertGrantsTheItemAgainAndAFreshPopupShowsIt) {
  struct Case {
    const char* name;
    bool watched;
    bool iconTable;  // the UI root knows the item's icon
  };
  // The last case empties the icon table to show that the grant and the fresh popup do not depend
  // on the item having a picture.
  const Case cases[] = {
      {"watched", true, true},
      {"not watched to its reward", false, true},
      {"watched, the item has no icon", true, false},
  };
  adtest::Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups->CloseAllPopup(false);
    // Cleared for each case, so the exact count of one event below belongs to this advert alone.
    tests::ClearAppEvents();
    adtest::NextVideo(c.watched);
    // The UI root serves all the cases, so its icon table is kept here and put back at the end of
    // the loop.
    const std::vector<std::string> icons = ui->SpriteRewardItemType;
    if (!c.iconTable) ui->SpriteRewardItemType.clear();
    // The opener grants first, then shows.
    profile->RewardServerItem(ServerItemIndex::Coin, 2, ItemEarnedBy::Daily_Spin_Bonus, -1, true);
    // The balance after the opener's own grant. A watched advert must add the same 2 coins once
    // more, so a player who had 10 stands at 12 here and at 14 afterwards.
    const int32_t granted = profile->Coin();
    PopupRewardItems* first = Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::Coin, 2, true); });
    EXPECT_EQ(first->ImageRewardItem[0]->gameObject()->ActiveSelf(), c.iconTable);
    Settle();
    ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonRewardVideoAD"));
    EXPECT_EQ(profile->Coin(), granted + (c.watched ? 2 : 0));
    const auto opened = popups->OpenedPopups();
    // The fresh popup replaces the first one and does not stack on it, so one popup is open either
    // way.
    ASSERT_EQ(opened.size(), 1u);
    auto* shown = dynamic_cast<PopupRewardItems*>(opened[0]);
    ASSERT_NE(shown, nullptr);
    // Only the two addresses are compared; after a watched advert the first popup is closed and
    // must not be read through its pointer.
    EXPECT_EQ(shown == first, !c.watched);
    if (c.watched) {
      ASSERT_EQ(tests::AppEvents().size(), 1u);
      EXPECT_EQ(tests::AppEvents()[0].name, "REWARD_AD_WATCHING_COMPLETED_SIMPLE");
      // SetData is not told where the reward came from. The daily spin is named only in the
      // RewardServerItem call above, and the event must still carry it.
      EXPECT_EQ(tests::Param(tests::AppEvents()[0], "ACCESSED_BY"), "DailySpin");
      EXPECT_EQ(shown->rewardItemIndex[0], ServerItemIndex::Coin);
      EXPECT_EQ(shown->TextRewardValue[0]->text, "x 2");
      EXPECT_EQ(shown->ImageRewardItem[0]->gameObject()->ActiveSelf(), c.iconTable);
      EXPECT_FALSE(shown->enableBackBlockingClose);
    } else {
      EXPECT_TRUE(tests::AppEvents().empty());
    }
    ui->SpriteRewardItemType = icons;
  }
}

// The double reward as a player in the window meets it: the stand-in's
// panel over the veil pays only when shut after its countdown.
TEST_F(PopupRewardItemsTest, TheAdvertPanelDoublesTheRewardOnlyWhenWatchedToItsEnd) {
  // With panels on, an advert stays on the screen until it is shut, so the test has to run the
  // time and tap the close button itself.
  platform::LocalAdNetworkSdk::ShowPanels(true);
  adtest::Ready();
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    popups->CloseAllPopup(false);
    profile->RewardServerItem(ServerItemIndex::Coin, 2, ItemEarnedBy::Daily_Spin_Bonus, -1, true);
    const int32_t granted = profile->Coin();
    Open([](PopupRewardItems& p) { p.SetData(ServerItemIndex::Coin, 2, true); });
    Settle();
    ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonRewardVideoAD"));
    GameObject* panel = engine::SceneManager::Persistent().FindRoot("AdvertStandIn");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ui->IsModalLoading);
    // One second is a panel shut early. The other length goes half a second past the countdown, so
    // the close tap falls clearly after it.
    const double seconds = watched ? platform::LocalAdNetworkSdk::kRewardedSeconds + 0.5 : 1;
    engine::Engine::StepFrames(static_cast<int>(seconds * 50));
    // Nothing is paid while the panel is still up, even with the countdown over; the coins come
    // with its closing.
    EXPECT_EQ(profile->Coin(), granted);
    popuptest::Tap(FindDeep(panel, "ButtonClose"));
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(ui->IsModalLoading);
    EXPECT_EQ(profile->Coin(), granted + (watched ? 2 : 0));
    Settle();
  }
}

TEST_F(PopupRewardItemsTest, AnItemTheIconTableDoesNotKnowShowsItsCountWithoutAnIcon) {
  PopupRewardItems* popup = Open([](PopupRewardItems& p) {
    // One index lies above the table and one below zero, and neither may be used to look up an
    // icon. The counts 3, 4 and 5 stand in slots 0, 1 and 2, hence i + 3 in the loop below.
    p.SetData(std::vector<RewardItemData>{{ServerItemIndex::Coin, 3}, {99, 4}, {-1, 5}});
  });
  Settle();
  EXPECT_TRUE(popup->ImageRewardItem[0]->gameObject()->ActiveSelf());
  for (size_t i : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(popup->ImageRewardItem[i]->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->items[i]->ActiveSelf());
    EXPECT_EQ(popup->TextRewardValue[i]->text, "x " + std::to_string(i + 3));
  }
}

TEST_F(PopupRewardItemsTest, TheBuffFormCountsOnlyCoinsAndStockedBoosters) {
  struct Case {
    ServerItemIndex item;
    bool counted;
  };
  // The items that are not counted still land in rewardItemIndex; only their number is hidden.
  const Case cases[] = {{ServerItemIndex::Coin, true},
                        {ServerItemIndex::BoosterHammer, true},
                        {ServerItemIndex::PreBoosterSimpleBomb, true},
                        {ServerItemIndex::BoosterShuffle, false},
                        {ServerItemIndex::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.item));
    popups->CloseAllPopup(false);
    PopupRewardItems* popup =
        Open([&](PopupRewardItems& p) { p.SetData(static_cast<int32_t>(c.item), 5, 3600); });
    EXPECT_EQ(popup->rewardItemIndex[0], c.item);
    // The label's parent is checked, not the label, because the whole count block is switched off.
    EXPECT_EQ(popup->TextRewardValue[0]->gameObject()->Parent()->ActiveSelf(), c.counted);
    if (c.counted) {
      EXPECT_EQ(popup->TextRewardValue[0]->text, "x 5");
    }
  }
}
