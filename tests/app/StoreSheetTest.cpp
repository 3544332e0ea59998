// The store the start-up makes, as a player meets it over the lobby: the
// confirm sheet over the loading veil, answered by a tap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppSetUp.h"
#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/Screen.h"
#include "platform/StoreLocal.h"
#include "services/IAPManager.h"
#include "support/LobbyProbe.h"
#include "support/PictureFolder.h"
#include "support/PopupProbe.h"
#include "ui/UIManager.h"

namespace {

using lobbytest::OfflineGameTest;

// Runs one purchase end to end: the request puts up the sheet, a tap on its button answers it, and
// the callback and the player's paid total show the result.
TEST_F(OfflineGameTest, TheStoreOfTheStartUpAsksOnItsSheetOverTheVeilAndTheBuyTapPays) {
  engine::HeadlessBackend backend;
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  // Spun today: no daily offer covers the lobby.
  engine::Prefs::SetString("LastDailyBonus", DateTimeText::Format(engine::Clock::Now()));
  AppSetUp::MakeLasting();
  ASSERT_NE(lobbytest::ShowLobby(12, 0, 30), nullptr);
  IAPManager* iap = IAPManager::Existing();
  ASSERT_NE(iap, nullptr);
  ASSERT_TRUE(iap->IsStoreInitialized);

  // Counted rather than flagged, so the check for 1 below fails on a second callback as well as on
  // a missing one.
  int paid = 0;
  ASSERT_TRUE(iap->BuyProduct(
      StoreProductType::Coin1, [&](const platform::StorePurchase&) { ++paid; }, {}));
  // Raised after the request, so the sheet has to show and take its tap with the veil up too.
  UIManager::Live()->ShowLoading();
  backend.StepFrames(30);
  engine::GameObject* sheet = platform::LocalStore::Sheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(platform::LocalStore::SheetText(), "Buy Jewelstore coin 1 for $ 5.99?");
  // Only the writing of the picture is checked here, not what it shows.
  EXPECT_TRUE(backend.RenderToPng(testsupport::PictureFolder() + "store-sheet.png", engine::Screen::kDesignWidth,
                                  engine::Screen::kDesignHeight));

  popuptest::Tap(popuptest::FindDeep(sheet, "ButtonBuy"));
  backend.StepFrames(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(platform::LocalStore::Sheet(), nullptr);
  // The total has to start at 0 for this to hold: 0 + 5.99, the price the sheet named.
  EXPECT_FLOAT_EQ(PlayerDataManager::Instance()->PayTotalDollar, 5.99f);
}

}  // namespace
