#pragma once
// The coin shop. One class serves the regular shop (PopupShopCoin) and the
// double-coin shop (PopupCoinDoubleShop), which gives twice the coins of
// each row and is offered once, after the player's first purchase. Up to
// five coin rows come from the server's coin table in the order it sent
// them; row k is always sold as store product Coin1 + k. Below them, five
// fixed bundles (coins and boosters), a daily free coin and, for a late
// player who never paid, a free-coin row; both free ones are paid by a
// rewarded advert. The bundle row also stands alone beside the continue
// popup.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/RewardItemData.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "services/AppEventVocabulary.h"
#include "services/BuyingPopupSteps.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class CoinShopType : int {
  Regular = 0,
  PushOpened = 1,
  DoubleCoin = 2,
  StepDoubleCoin = 3,
  CoinSaleEvent = 4,
  StepSalePackage = 5,
  GameOver = 6,
};

// One bundle: its name, its coins, its dollar price (for analytics) and its items.
struct ShopCoinPackageData {
  ShopCoinPackageData(std::string name_, int32_t coinValue_, float priceDollar_,
                      std::vector<RewardItemData> listRewardItemDatas_)
      : name(std::move(name_)),
        coinValue(coinValue_),
        priceDollar(priceDollar_),
        listRewardItemDatas(std::move(listRewardItemDatas_)) {}
  std::string name;
  int32_t coinValue = 0;
  float priceDollar = 0;
  std::vector<RewardItemData> listRewardItemDatas;
};

// A bundle row: its name, price, coins and item slots, and its buy button.
class ItemsShopCoinPackage : public engine::Component {
 public:
  static constexpr int kItemSlots = 7;
  static constexpr const char* kGameOverTemplate = "Popup/GameOverBundlePack";

  engine::WeakRef<engine::Text> TextName;
  engine::WeakRef<engine::Text> TextPrice;
  engine::WeakRef<engine::Text> TextRewardCoin;
  std::vector<engine::WeakRef<engine::Image>> ImageRewardItems;
  std::vector<engine::WeakRef<engine::Text>> TextRewardValue;
  engine::WeakRef<engine::Button> ButtonPurchase;
  engine::Vec2 CoinEffectOffset{-82, 0};

  ShopCoinPackageData coinPackageData{"", 0, 0, {}};
  int productType = -1;  // the store product, by IAPManager's table index
  CoinShopType coinShopType = CoinShopType::Regular;
  PurchaseTypeOfPopup purchaseTypeOfPopup = PurchaseTypeOfPopup::Regual_Coin_Store;

  void SetData(const ShopCoinPackageData& data, int storeProductType, CoinShopType shopType,
               PurchaseTypeOfPopup funnelKind);
  void OnPressPurchaseButton();
  // The bundle's goods: its coins and items, in one store write with the
  // purchase's booking. Returns the coins gained.
  static int32_t GrantBundle(const ShopCoinPackageData& data);

  // A row under `parent`, filled by SetData; `card` stacks it for a narrow place.
  static ItemsShopCoinPackage* BuildView(engine::GameObject* parent, engine::Vec2 at, bool card = false);
  // The continue popup's offer: the first bundle in a strip of its own.
  static void BuildGameOverOffer(engine::GameObject& root);

 private:
  BuyingPopupSteps buying_;
};

// The free-coin row: two coins for a rewarded advert, for a late player who
// never paid; it comes back each time the shop opens.
class CoinShopAdCoinItem : public engine::Component {
 public:
  engine::WeakRef<engine::Button> ButtonAD;
  void Start() override;
  void OnRewardADButtonEvent();
};

class PopupShopCoin : public Popup {
 public:
  static constexpr int kCoinRows = 5;
  static constexpr int kBundleRows = 5;
  static constexpr int32_t kFreeCoins = 2;
  static constexpr const char* kKeyLastDailyFreeCoin = "LastDailyFreeCoin";

  // What one coin row of the view holds.
  struct CoinRow {
    engine::WeakRef<engine::GameObject> root;
    engine::WeakRef<engine::Text> price2;      // "Text_Price2": the coins
    engine::WeakRef<engine::Button> buy;       // "Button_Buy"
    engine::WeakRef<engine::Text> buyLabel;    // its label: the price
    engine::WeakRef<engine::Text> x2;          // "Text_X2": the doubled coins
    engine::WeakRef<engine::GameObject> rateGroup;  // "Tween/GroupRateMore"
    engine::WeakRef<engine::Text> ratePercent;      // its "Text_RatePercent"
  };

  CoinShopType coinShopType = CoinShopType::Regular;
  PurchaseTypeOfPopup purchaseTypeOfPopup = PurchaseTypeOfPopup::Regual_Coin_Store;
  std::vector<CoinRow> listItem;
  std::vector<int32_t> listCoinItemIndex;
  int32_t buyingItemIndex = -1;
  int buyingItemListIndex = 0;
  // The buying steps; its purchaseReachedStep is the shop's funnel step.
  BuyingPopupSteps buying;
  AdCompletedStepReached adCompletedStepReached = AdCompletedStepReached::None;
  engine::WeakRef<engine::Image> ImageBackBlocking;
  std::vector<engine::WeakRef<ItemsShopCoinPackage>> shopCoinPackageBehavior;
  engine::WeakRef<engine::GameObject> ObjDailyFreeCoin;

  // The five bundles, named by the language sheet each time a shop fills its rows.
  static std::array<ShopCoinPackageData, kBundleRows>& shopCoinPackageData();
  static const ShopCoinPackageData& GetShopCoinPackageDataGameResult() { return shopCoinPackageData()[0]; }
  // Whether the daily free coin is due now: the last one (none: yesterday)
  // was on another calendar day and not in the future.
  static bool IsDailyFreeCoinDue(const engine::DateTime& now);
  // What the coin rows and bundles grant when the store delivers one that no
  // shop asked for (a kill before the booking, another device): the regular
  // row's coins or the bundle's goods.
  static void RegisterProductGrants();

  void Start() override;
  void OnEventClose() override;

  void OnPressPurchaseButton(int orderIndex);
  void OnPressDailyFreeCoin();
  // The price of the coin row being bought; 0 when the table has no such row.
  float GetPriceDollar() const;

  static void BuildRegular(engine::GameObject& root);
  static void BuildDouble(engine::GameObject& root);

 private:
  static void BuildView(engine::GameObject& root, CoinShopType shopType);
  void FillCoinRows();
  void FillBundleRows();
  void ShowDailyFreeCoin();
  void OnDailyFreeCoinReward();
  void OpenDoubleShopCoinAfterPurchased();
};
