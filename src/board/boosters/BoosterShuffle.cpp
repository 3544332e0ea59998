/*
 * Runs the shuffle booster from the press to the payment. A press passes the enable check, which
 * starts ShuffleRoutine from stock, reports a lost connection or goes on to the coin purchase; a
 * successful purchase starts the same routine. The usingBooster flag spans the routine, and
 * outside a tutorial it turns further presses away. The booster is completed at the end, after the
 * board's shuffle counter is seen to have changed.
 */
#include "board/boosters/BoosterShuffle.h"

#include <string>

#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "services/AppEventManager.h"

// Puts the static back to 2, the value it is declared with, so the two have to change together.
static const engine::ClassStateReset kClassStateReset{"BoosterShuffle", [] { BoosterShuffle::shuffleEffectType = 2; }};

void BoosterShuffle::Caching() {
  Booster::Caching();
  if (engine::GameObject* go = gameObject()) {
    // Looked up only while null, so an object assigned beforehand is kept.
    if (priceObj == nullptr) priceObj = go->FindChild("Button_buy_bg");
    if (priceObj != nullptr) priceObj->SetActive(false);
    if (engine::GameObject* pre = go->FindChild("PriceSetForPreBooster")) pre->SetActive(false);
  }
}

void BoosterShuffle::ForceStart() {
  boosterType = BoosterType::Shuffle;
  Booster::ForceStart();
  // Shown only until the next UpdateTextBoosterCount, which hides it again.
  if (freeObj != nullptr) freeObj->SetActive(true);
  // The price badge offers one shuffle for its coins.
  if (engine::GameObject* price = priceObj != nullptr ? priceObj->FindChild("Text") : nullptr)
    if (auto* text = price->GetComponent<engine::Text>()) text->text = "x " + std::to_string(itemPrice);
}

// True only when a stocked shuffle was started. A bought one starts its routine through
// OnPressBuyItem and still returns false, so UseBooster skips BaseUseBooster for it. A tutorial
// bypasses the board checks but not the stock check.
bool BoosterShuffle::CheckEnableBoosterForShuffle(bool isTutorial) {
  GameMain* game = GameMain::main;
  if (!isTutorial) {
    if (game == nullptr || !game->CanINextTurn() || !game->isPlaying || !game->CanIWait() || game->isGameResult ||
        game->CurrentTurn() == VSTurn::CPU || game->isConnectedPennivale || usingBooster)
      return false;
  }
  if (Stock() > 0) {
    StartRoutine(ShuffleRoutine());
    return true;
  }
  if (IsOffline()) {
    OpenConnectionLost();
  } else {
    OnPressBuyItem();
  }
  return false;
}

void BoosterShuffle::UseBooster(bool isTutorial) {
  if (CheckEnableBoosterForShuffle(isTutorial)) BaseUseBooster(isTutorial);
}

void BoosterShuffle::OnPressBuyItem() {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // At a price of 3, a player with 2 coins is sent to the shop and one with exactly 3 buys.
  if (profile->Coin() < itemPrice) {
    AppEventManager::m_TempBox.coinCategory = CoinCategory::InGameItem;
    AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    OpenShopCoin();
    return;
  }
  // The coins and the bought shuffle reach the store in one write.
  if (profile->BuyBoosterWithCoin(BoosterType::Shuffle, itemPrice)) StartRoutine(ShuffleRoutine());
}

engine::Routine BoosterShuffle::ShuffleRoutine() {
  usingBooster = true;
  UpdateTextBoosterCount();
  ShowSelected(true);
  // Has to follow UpdateTextBoosterCount, which shows the badge again whenever the stock is empty.
  if (priceObj != nullptr) priceObj->SetActive(false);
  // A vanished game ends the wait too; otherwise the routine would poll on with the button still
  // selected.
  co_await Utils::WaitFor([] { return GameMain::main == nullptr || GameMain::main->CanIWait(); }, kIdlePoll);
  GameMain* game = GameMain::main;
  // Paid only for a shuffle that took place: the board may have stopped
  // being idle or the level ended meanwhile.
  bool shuffled = false;
  if (game != nullptr && !game->isGameResult) {
    game->isPlaying = true;
    const int32_t before = game->boosterShuffleCount;
    co_await game->ShuffleBooster();
    // Fetched again because the game may have gone while the shuffle ran.
    game = GameMain::main;
    shuffled = game != nullptr && game->boosterShuffleCount != before;
  }
  if (shuffled) CompleteUseBooster();
  // From here on the button is restored whether or not the board was shuffled, and usingBooster is
  // cleared last.
  ShowSelected(false);
  UpdateTextBoosterCount();
  if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
  onSelect = false;
  usingBooster = false;
}

void BoosterShuffle::CancelBooster() {
  Booster::CancelBooster();
}

void BoosterShuffle::UpdateTextBoosterCount() {
  Booster::UpdateTextBoosterCount();
  const bool stocked = Stock() > 0;
  if (freeObj != nullptr) freeObj->SetActive(false);
  if (buttonNumberObj != nullptr) buttonNumberObj->SetActive(stocked);
  priceShown_ = !stocked;
  if (priceObj != nullptr) priceObj->SetActive(priceShown_);
  // The shuffle is bought from its own price badge, never the buy badge.
  buyBadgeShown_ = false;
  if (buttonBuy != nullptr) buttonBuy->SetActive(false);
}
