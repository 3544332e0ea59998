#pragma once
// The period pack: a real-money pack of boosters and coins sold for one of
// the two yearly periods, with a countdown to the period's end. What each
// period's pack holds is a row of the pack table; its price is the store's.
// Its purchase does not open the double-coin offer.
#include <cstdint>
#include <vector>

#include "data/RewardItemData.h"
#include "data/ServerItemIndex.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "live/PeriodEventData.h"
#include "services/AppEventVocabulary.h"
#include "services/BuyingPopupSteps.h"
#include "services/StoreProductType.h"
#include "ui/Popup.h"
#include "ui/PopupType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupPeriodEventPack : public Popup {
 public:
  struct PackRow {
    PeriodEvent period;
    PopupType popupType;
    int discountRate;
    std::vector<RewardItemData> goods;  // boosters and their counts
    int32_t rewardCoinCount;
  };
  static const std::vector<PackRow>& PackTable();
  static const PackRow* RowOf(PeriodEvent period);

  PeriodEvent periodEventType = PeriodEvent::Christmas;
  float priceDollarForLog = 0;
  int discountRate = 0;
  std::vector<ServerItemIndex> rewardBoosterType;
  std::vector<int32_t> rewardBoosterCount;
  int32_t rewardCoinCount = 0;
  std::vector<engine::WeakRef<engine::Image>> ImageRewardBoosterType;
  std::vector<engine::WeakRef<engine::Text>> TextRewardBoosterCount;
  engine::WeakRef<engine::Text> TextRewardCoinCount;
  engine::WeakRef<engine::Text> TextDiscountRate;
  engine::WeakRef<engine::Text> TextRemainTime;
  engine::WeakRef<engine::Text> TextOldPrice;
  engine::WeakRef<engine::Text> TextRatedPrice;
  PurchaseTypeOfPopup purchasePopupType = PurchaseTypeOfPopup::PeriodEventSeasonalEventPack;
  CoinPurchasedProductType coinPurchaseProductType = CoinPurchasedProductType::PeriodEventSeasonalEventPack;
  StoreProductType storeProductType = StoreProductType::PeriodEventSeasonalEventPack;
  engine::DateTime endDateTime;
  // Its purchaseReachedStep is the pack's funnel step.
  BuyingPopupSteps buying;

  void Start() override;
  void Update() override;
  void OnEventClose() override;
  void OnPressButtonBuy();
  // What a period pack delivered with no popup waiting grants: the current
  // period's goods and flag; outside both periods it stays with the store.
  static void RegisterProductGrant();

  static void BuildView(engine::GameObject& root, PeriodEvent period);

 private:
  static int32_t GrantPack(const PackRow& row);
  void ShowRemainTime();
  int shownSeconds_ = -1;
};
