/*
 * Toggles one pre-level booster between marked and unmarked, keeping the profile's flags and the
 * badges in step. Start looks up the profile slot and the child objects, then Refresh restores the
 * profile's mark. A tap enters UseBooster, which buys one when stock is empty and then marks or
 * unmarks. Both paths finish in UpdateTextBoosterCount, which picks the badge from stock and
 * onSelect, so onSelect has to be set before it runs.
 */
#include "ui/PreBooster.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/SoundSFX.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"

namespace {

PlayerDataManager* Profile() { return engine::SceneManager::FindObjectOfType<PlayerDataManager>(); }

void Show(engine::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

}  // namespace

const char* PreBooster::SpriteOf(BoosterType type) {
  switch (type) {
    case BoosterType::PreHBomb: return "goal/red/hbomb";
    case BoosterType::PreSimpleBomb: return "goal/red/bomb";
    default: return "icon/move";
  }
}

const char* PreBooster::CoinKindOf(BoosterType type) {
  switch (type) {
    case BoosterType::PrePlusMove: return "Plus Move";
    case BoosterType::PreHBomb: return "4*1 Booster Pack";
    case BoosterType::PreSimpleBomb: return "3X3 Booster Pack";
    default: return "";
  }
}

void PreBooster::Caching() {
  Booster::Caching();
  // A price badge already found means the lookup is done, so later calls stop here and leave the
  // badge's visibility alone.
  if (priceObj != nullptr) return;
  engine::GameObject* go = gameObject();
  if (go == nullptr) return;
  Show(go->FindChild("Button_buy_bg"), false);
  priceObj = go->FindChild("PriceSetForPreBooster");
  Show(priceObj, false);
}

void PreBooster::Start() {
  preBoosterIndex = PlayerDataManager::GetPreBoosterIndex(boosterType);
  Caching();
  Show(priceObj, false);
  if (engine::GameObject* price = priceObj != nullptr ? priceObj->FindChild("Text") : nullptr)
    if (auto* text = price->GetComponent<engine::Text>()) text->text = std::to_string(PriceCoin);
  Show(buttonAdObj, false);
  Refresh();
}

void PreBooster::Refresh() {
  // The lock picture only on a locked toggle: an open one keeps its icon.
  if (IsLocked()) SetLockImage();
  const PlayerDataManager* profile = Profile();
  if (profile == nullptr) return;
  // A negative index becomes a huge slot here, so the size test rejects it.
  const auto slot = static_cast<size_t>(preBoosterIndex);
  const bool marked = slot < profile->markPreBooster.size() && profile->markPreBooster[slot];
  // A mark without stock is shown as unmarked; passing true leaves the profile's flags as they
  // are.
  if (marked && Stock() > 0)
    MarkBooster();
  else
    UnMarkBooster(true);
}

void PreBooster::SetLockImage() {
  Booster::SetLockImage();
  Show(buttonNumberObj, false);
  Show(buttonAdObj, false);
  Show(priceObj, false);
}

void PreBooster::UseBooster(bool) {
  if (IsLocked()) return;
  PlayerDataManager* profile = Profile();
  if (profile == nullptr) return;
  if (Stock() <= 0) {
    // Read before the purchase, since the coin event below reports the balance on both sides of
    // it. At the default price of 3, a balance of 2 opens the shop and 3 goes on to buy.
    const int32_t before = profile->Coin();
    if (before < PriceCoin) {
      AppEventManager::m_TempBox.coinCategory = CoinCategory::PreBooster;
      AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
      PopupManager::Instance()->OpenPopupShopCoin();
      return;
    }
    // A refused purchase ends the tap with no event sent and no mark; a successful one carries on
    // to the toggle below in the same tap.
    if (!profile->BuyBoosterWithCoin(boosterType, PriceCoin)) return;
    AppEventManager* events = AppEventManager::Instance();
    events->SendAppEventPreBoosterPurchased(profile->CurrentLevelNo, AppEventCommonParameters::GetBoosterName(boosterType));
    events->SendAppEventCoinConsumed(PriceCoin, -1, before, profile->Coin(), CoinCategory::PreBooster,
                                     CoinKindOf(boosterType), 0);
  }
  if (onSelect) {
    UnMarkBooster(false);
    return;
  }
  SoundSFX::Play(SFXIndex::GameItemButtonClickCandyBomb);
  MarkBooster();
}

void PreBooster::MarkBooster() {
  if (PlayerDataManager* profile = Profile()) {
    const auto slot = static_cast<size_t>(preBoosterIndex);
    if (slot < profile->runPreBooster.size()) {
      profile->runPreBooster[slot] = true;
      profile->markPreBooster[slot] = true;
    }
  }
  Show(selectEffect, true);
  onSelect = true;
  Show(buttonBuy, false);
  Show(buttonNumberObj, false);
  UpdateTextBoosterCount();
}

// With isOnDisable true only the look is cleared, and the profile keeps its flags for a later
// Refresh.
void PreBooster::UnMarkBooster(bool isOnDisable) {
  if (PlayerDataManager* profile = Profile(); profile != nullptr && !isOnDisable) {
    const auto slot = static_cast<size_t>(preBoosterIndex);
    if (slot < profile->runPreBooster.size()) {
      profile->runPreBooster[slot] = false;
      profile->markPreBooster[slot] = false;
    }
  }
  Show(selectEffect, false);
  onSelect = false;
  Show(buttonNumberObj, Stock() > 0);
  UpdateTextBoosterCount();
}

// The base runs first so that these choices win: no stock shows the price, 2 in stock show the
// number while unmarked and neither badge once marked.
void PreBooster::UpdateTextBoosterCount() {
  Booster::UpdateTextBoosterCount();
  const bool inStock = Stock() > 0;
  Show(priceObj, !inStock);
  Show(buttonNumberObj, inStock && !onSelect);
  Show(buttonBuy, false);
}

void PreBooster::UpdatTextBoosterCountZero() {
  Booster::UpdatTextBoosterCountZero();
  Show(priceObj, false);
  Show(buttonAdObj, false);
}
