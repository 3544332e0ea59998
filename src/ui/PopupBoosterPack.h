#pragma once
// The one-time booster packs for real money. Each of the four boosters has
// one, offered the first time the booster runs out; closing it, bought or
// not, leads on to that booster's item store. The Christmas and Valentine
// spins offer two seasonal packs of coins when coins run out (pack 1 until
// bought, then pack 2). What each pack sells and grants is a row of the
// pack table; its price is the store's.
//
// A pack's bought flag reaches the store in the write of its goods, before
// the popup closes and opens anything else.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BoosterPackType.h"
#include "data/ServerItemIndex.h"
#include "engine/Object.h"
#include "services/AppEventVocabulary.h"
#include "services/BuyingPopupSteps.h"
#include "services/StoreProductType.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupBoosterPack : public Popup {
 public:
  using BoosterPackType = ::BoosterPackType;
  static std::string BoosterPackTypeName(BoosterPackType type) { return ::BoosterPackTypeName(type); }

  // One pack: the popup kind that sells it, its analytics kinds, its store
  // product and its goods.
  struct PackRow {
    BoosterPackType pack;
    PopupType popupType;
    PurchaseTypeOfPopup purchasePopupType;
    CoinPurchasedProductType coinPurchaseProductType;
    StoreProductType storeProductType;
    ServerItemIndex rewardBoosterType;
    int32_t rewardBoosterCount;
    int32_t rewardCoinCount;
  };
  static const std::vector<PackRow>& PackTable();
  // The pack's row; nullptr for a kind the table does not hold.
  static const PackRow* RowOf(BoosterPackType pack);

  BoosterPackType boosterPackType = BoosterPackType::Hammer;
  float priceDollar = 0;
  int32_t rewardBoosterCount = 0;
  int32_t rewardCoinCount = 0;
  engine::WeakRef<engine::Image> ImageRewardBoosterType;
  engine::WeakRef<engine::Text> TextRewardBoosterCount;
  engine::WeakRef<engine::Text> TextRewardCoinCount;
  engine::WeakRef<engine::Text> textRatedPrice;
  PurchaseTypeOfPopup purchasePopupType = PurchaseTypeOfPopup::BoosterPackHammer;
  CoinPurchasedProductType coinPurchaseProductType = CoinPurchasedProductType::BoosterPackHammer;
  StoreProductType storeProductType = StoreProductType::BoosterPackHammer;
  ServerItemIndex rewardBoosterType = ServerItemIndex::BoosterHammer;
  // Its purchaseReachedStep is the pack's funnel step.
  BuyingPopupSteps buying;

  void Start() override;
  void OnEventClose() override;
  void OnPressButtonBuy();

  // The first of the season's two packs not bought yet (Christmas 100 then
  // 101, Valentine 102 then 103) opens, and its close opens the coin shop;
  // false, with nothing opened, once both were bought.
  static bool CheckOpenChristmasPackage();
  static bool CheckOpenValentinePackage();
  // What a pack delivered with no popup waiting grants: its goods and its
  // bought flag (a seasonal product's flag is the current season's).
  static void RegisterProductGrants();

  static void BuildView(engine::GameObject& root, BoosterPackType pack);

 private:
  static bool OpenFirstUnbought(BoosterPackType first, BoosterPackType second);
  static bool IsBoosterPack(BoosterPackType pack);
  static int32_t GrantPack(const PackRow& row);
};
