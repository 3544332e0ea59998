#pragma once
// The Halloween sale: a real-money package of coins and boosters, in one
// version for players who paid before and a cheaper one for those who never
// did. It opens from the slot machine when coins run short and the event's
// sale flag is on, and from the coin-shortage routing, which gives it a
// close action that opens the coin shop.
//
// A purchase grants the version's goods through the buying steps in the
// booking's one store write; a payer's purchase also switches the sale flag
// off in that write (a first purchase of all keeps it).
#include <array>
#include <cstdint>
#include <string>

#include "data/ServerItemIndex.h"
#include "live/ISeasonShopPopup.h"
#include "services/AppEventVocabulary.h"
#include "services/BuyingPopupSteps.h"
#include "services/StoreProductType.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopupSlotSale : public Popup, public ISeasonShopPopup {
 public:
  using Action = ISeasonShopPopup::Action;
  static constexpr int kGoods = 7;
  // The goods, in order, with each version's counts.
  static constexpr std::array<ServerItemIndex, kGoods> rewardType{
      ServerItemIndex::Coin,         ServerItemIndex::BoosterHammer,   ServerItemIndex::BoosterCandyPack,
      ServerItemIndex::BoosterHBomb, ServerItemIndex::BoosterVBomb,    ServerItemIndex::PreBoosterHBomb,
      ServerItemIndex::PreBoosterSimpleBomb};

  // One version of the sale: what it sells, for what, and how it reports.
  struct Version {
    StoreProductType product;
    // The product whose price stands struck through beside it.
    StoreProductType referenceProduct;
    const char* saleRate;
    std::array<int32_t, kGoods> counts;
    PurchaseTypeOfPopup funnelKind;
    CoinPurchasedProductType productKind;
  };
  static const Version& PayVersion();
  static const Version& NonPayVersion();

  StoreProductType CurrentStoreProductType = StoreProductType::Halloween_package_1;
  bool IsPayUser = false;
  engine::GameObject* objPay = nullptr;
  engine::GameObject* objNonPay = nullptr;
  engine::Text* textPrice = nullptr;
  engine::Text* textOrigionPrice = nullptr;
  engine::Text* textsaleOff = nullptr;
  engine::Text* textRewardCoin = nullptr;
  engine::GameObject* rectIconCoin = nullptr;
  BuyingPopupSteps buying;

  void Start() override;
  void OnEventClose() override;
  void OnPressButtonBuy();
  float GetPriceDollar() const;
  PurchaseTypeOfPopup GetAppEventPurchaseType() const { return Shown().funnelKind; }

  Action ActionCloseEvent() const override { return actionCloseEvent_; }
  void SetActionCloseEvent(Action action) override { actionCloseEvent_ = std::move(action); }

  // A package the store delivers with no sale waiting (a kill before the
  // booking) is granted as its version's goods.
  static void RegisterProductGrants();
  // Grants a version's goods; returns the coins gained.
  static int32_t GrantGoods(const Version& version);

  static void BuildView(engine::GameObject& root);

 private:
  const Version& Shown() const { return IsPayUser ? PayVersion() : NonPayVersion(); }
  void CloseAfterFlight();

  Action actionCloseEvent_;
};
