/*
 * Carries a shop popup through a store purchase: shown, buy pressed, answer from the store,
 * closed. PressBuy hands IAPManager two callbacks that end in Succeeded or Failed, and keeps the
 * purchase's serial so that the destructor can drop them. A loading veil covers the wait.
 * Succeeded grants the goods, reports the events and updates the profile; Closed reports how far
 * the popup got unless the step is already Purchased. The methods share the sale last pressed, the
 * step reached and the opening time.
 */
#include "services/BuyingPopupSteps.h"

#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "foundation/SFXIndex.h"
#include "foundation/SoundSFX.h"
#include "level/MapData.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

// The level's gid while the game scene is current, else -1.
int Gid() {
  if (SceneControlManager::CurrentSceneType != SceneType::Game) return -1;
  const MapData* level = MapData::Main();
  return level != nullptr ? level->gid : -1;
}

int32_t Coins() { return PlayerDataManager::Instance()->Coin(); }

void Veil(bool show) {
  UIManager* ui = UIManager::Live();
  if (ui == nullptr) return;
  if (show) ui->ShowLoading(); else ui->HideLoading();
}

// The coin counter's badge of the one-time double-coin shop.
void DoubleShopBadge(bool show) {
  if (UIManager* ui = UIManager::Live()) ui->ShowDoubleShopCoinAlarm(show);
}

// A price set on the sale wins, even 0, because the optional is tested and not its value.
float Dollars(const BuyingPopupSale& sale) {
  return sale.priceDollar ? *sale.priceDollar : IAPManager::PriceDollarOf(sale.product);
}

int FunnelIndex(const BuyingPopupSale& sale) { return sale.funnelListIndex.value_or(sale.listIndexByPosition); }

}  // namespace

BuyingPopupSteps::~BuyingPopupSteps() {
  if (!serial_) return;
  IAPManager* iap = IAPManager::Existing();
  // Acts only while this popup's own purchase is pending; a different serial means the pending one
  // was started elsewhere. The callbacks capture this, so they must not outlive the object.
  if (iap == nullptr || !iap->IsPurchasePending() || iap->PurchaseSerial() != *serial_) return;
  iap->ForgetPurchaseActions(*serial_);
  // Nobody is left to lift the veil when the answer comes.
  Veil(false);
}

void BuyingPopupSteps::Shown(PurchaseTypeOfPopup funnelKind) {
  funnelKind_ = funnelKind;
  purchaseReachedStep = PurchaseReachedStep::PopupOpened;
  openedAt_ = engine::Clock::Now();
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  AppEventManager::Instance()->SendAppEventPurchaseFunnelPopupShown(funnelKind);
}

std::string BuyingPopupSteps::PriceText(StoreProductType product, const std::string& shown) {
  // An empty price falls back to the caller's text, which is returned unformatted.
  const std::string price = IAPManager::Instance()->GetProductPrice(static_cast<int>(product));
  return price.empty() ? shown : IAPManager::GetPrettyLocalizedPriceString(price);
}

bool BuyingPopupSteps::PressBuy(BuyingPopupSale sale, bool playClickSound) {
  if (playClickSound) SoundSFX::Play(SFXIndex::ButtonClick);
  funnelKind_ = sale.funnelKind;
  // Sent before the store is asked, so a press is reported even when no purchase starts.
  AppEventManager::Instance()->SendAppEventPurchaseFunnelButtonClicked(sale.funnelKind, FunnelIndex(sale),
                                                                       Dollars(sale), FunnelSeconds());
  IAPManager* iap = IAPManager::Instance();
  lastSale_ = std::move(sale);
  // Each callback owns a copy of the sale, so a later press that replaces lastSale_ does not
  // change what this purchase grants or reports.
  const bool started = iap->BuyProduct(
      lastSale_->product, [this, s = *lastSale_](const platform::StorePurchase& p) { Succeeded(s, p); },
      [this, s = *lastSale_](platform::StorePurchaseFailure reason) { Failed(s, reason); });
  // Either answer clears the serial again, after which the destructor has nothing to drop.
  if (started) serial_ = iap->PurchaseSerial();
  Veil(started);
  return started;
}

void BuyingPopupSteps::Succeeded(const BuyingPopupSale& sale, const platform::StorePurchase& purchase) {
  serial_.reset();
  purchaseEvent = purchase;
  Veil(false);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  AppEventManager* events = AppEventManager::Instance();
  const int gid = Gid();
  // Read before the goods are granted. With 100 coins and a grant that adds and returns 50, the
  // events get 100 before and 50 gained, and the earned event also gets the new total, 150.
  const int32_t before = Coins();
  // Also taken early, since it decides below whether the first-time purchase event goes out.
  const bool paidBefore = profile->IsPayUser();
  const int32_t gained = sale.grantGoods ? sale.grantGoods() : 0;
  const float dollars = Dollars(sale);
  AppEventManager::m_TempBox.coinProductType = sale.productKind;
  if (sale.purchaseWhere)
    events->SendAppEventCoinPurchased(gid, before, gained, sale.listIndexByPosition, dollars, *sale.purchaseWhere);
  else
    events->SendAppEventCoinPurchased(gid, before, gained, sale.listIndexByPosition, dollars);
  events->SendAppEventPurchased(gid, before, gained, sale.listIndexByPosition, dollars);
  events->SendAppEventCoinEarned(gid, before, gained, Coins(), sale.coinEarnedBy);
  if (!paidBefore)
    events->SendAppEventFirstTimePurchase(gid, before, gained, sale.listIndexByPosition, dollars,
                                          sale.firstPurchaseIid);
  events->SendAppEventPurchaseFunnelConfirmed(sale.funnelKind, before, FunnelIndex(sale), dollars, FunnelSeconds());
  profile->PayCount += 1;
  // Closing wins over opening when a sale asks for both. Otherwise the double shop opens just when
  // the count rises from 0 to 1; a second purchase leaves it as it is.
  if (sale.closesDoubleShop) {
    profile->EnabledDoubleShopCoin = false;
    DoubleShopBadge(false);
  } else if (profile->PayCount == 1 && sale.opensDoubleShop) {
    profile->EnabledDoubleShopCoin = true;
    DoubleShopBadge(true);
  }
  // Marking the step Purchased makes Closed return early, so the conversion event is not sent
  // twice. Sales without the flag leave the step alone.
  if (sale.keepsFunnelStep) {
    purchaseReachedStep = PurchaseReachedStep::Purchased;
    events->SendAppEventPurchaseFunnelConversionRate(sale.funnelKind, PurchaseReachedStep::Purchased, before,
                                                     FunnelIndex(sale), dollars, OpenSeconds());
  }
  // From here on no member is read, just the local profile. Its pay data is saved last, after the
  // count and the shop flag are set and finish has run.
  if (sale.finish) sale.finish();
  profile->SavePayInfo();
}

void BuyingPopupSteps::Failed(const BuyingPopupSale& sale, platform::StorePurchaseFailure reason) {
  serial_.reset();
  Veil(false);
  // Cancelling is reported but not treated as an error: neither the sale's failure handler nor the
  // failure popup runs.
  if (reason == platform::StorePurchaseFailure::UserCancelled) {
    AppEventManager::Instance()->SendAppEventPurchaseFunnelCanceled(sale.funnelKind, FunnelIndex(sale),
                                                                    Dollars(sale), FunnelSeconds());
    if (sale.keepsFunnelStep) purchaseReachedStep = PurchaseReachedStep::ClickedPurchaseButton;
    return;
  }
  // A sale's own handler replaces the general failure popup.
  if (sale.failed) {
    sale.failed(reason);
    return;
  }
  PopupManager::Instance()->Open(PopupType::PopupInAppPurchaseFailed);
}

void BuyingPopupSteps::Closed() {
  if (purchaseReachedStep == PurchaseReachedStep::Purchased) return;
  // With no press there is no sale to describe, so index and price go out as 0.
  const int index = lastSale_ ? FunnelIndex(*lastSale_) : 0;
  const float dollars = lastSale_ ? Dollars(*lastSale_) : 0.0f;
  AppEventManager::Instance()->SendAppEventPurchaseFunnelConversionRate(funnelKind_, purchaseReachedStep, Coins(),
                                                                        index, dollars, OpenSeconds());
}

int BuyingPopupSteps::OpenSeconds() const {
  // The division below drops the fraction: 2.9 seconds give 2.
  const int64_t ticks = engine::Clock::Now().Ticks() - openedAt_.Ticks();
  return static_cast<int>(ticks / engine::DateTime::kTicksPerSecond);
}

// Measured by the event manager's shared box, separately from openedAt_, which OpenSeconds uses.
int BuyingPopupSteps::FunnelSeconds() { return AppEventManager::m_TempBox.FunnelSecondsElapsed(); }
