#pragma once
// The season spin: a pack of coins and boosters offered for coins, and a
// wheel of discounts on its price. The first spin of an opening is free,
// each further one costs 1, 2, 3, 4, then 5 coins. The first opening of a
// period in a year offers a small pack on a generous wheel; later ones pick
// the wheel and the pack by the player's coins. The subclass gives the
// tables; this class runs the popup.
//
// A retry's coins go at the tap, in one store write, before the wheel
// turns; the discount lives with the opening. The pack is paid and granted
// in one store write with the first-spin mark. The buttons do nothing from
// a tap until its result has landed (and, after a purchase, until the coin
// flight has closed the popup).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/RewardItemData.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "live/SpinWheel.h"
#include "services/AppEventVocabulary.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PopupSeasonSpinEventBase : public Popup {
 public:
  static constexpr int MaxItem = 8;
  static constexpr CoinCategory coinCategory = CoinCategory::SeasonSpinEvent;
  static constexpr int kMaxRetryCoins = 5;
  static constexpr double kResultWaitSeconds = 0.5;
  // The first-spin mark's key for `eventName` in the local year now.
  static std::string FirstSpinKey(const std::string& eventName);

  struct SpinItemData {
    int discount = 0;  // percent
    int prob = 0;      // weight
  };
  struct SpinDiscountItemData {
    int32_t rewardCoin = 0;
    std::vector<RewardItemData> rewardItemDatas;
    int32_t saleCoin = 0;
  };
  using Wheel = std::array<SpinItemData, MaxItem>;

  // The view's parts.
  engine::RectTransform* BGRectTransform = nullptr;
  std::array<engine::Text*, MaxItem> TextSpinItemDiscountRate{};
  std::array<engine::GameObject*, 2> ObjsSpinButton{};
  engine::Text* TextRetryCoinCount = nullptr;
  engine::GameObject* objCloseButton = nullptr;
  engine::Text* TextDescription = nullptr;
  engine::Text* TextRewardCoin = nullptr;
  std::vector<engine::Image*> ImageRewardItems;
  std::vector<engine::Text*> TextRewardItems;
  engine::Text* TextSaleCoin = nullptr;
  engine::Text* TextDiscountSaleCoin = nullptr;
  engine::GameObject* ObjDiscount = nullptr;
  engine::GameObject* ObjEventRemainTime = nullptr;
  engine::Text* TextEventRemainTime = nullptr;
  std::string eventName;
  float duration = 5;
  int numOfRotation = 10;

  bool enableButton = true;
  Wheel spinItemData{};
  SpinDiscountItemData spinRewardItemData;
  int rewardItemIndex = 0;
  int32_t saleItemPackCoinPrice = 0;
  int selectedRewardItemDataIndex = -1;
  // A retry's price, taken when its wheel lands: a kill while it turns costs nothing.
  int32_t spinPrice_ = 0;
  int retryCount = 0;
  int retryCoinValue = 1;
  engine::DateTime eventEndDateTime;
  SpinWheel wheel;

  // The tables, in this order.
  virtual Wheel spinItemDataFirst() const = 0;
  virtual Wheel spinItemDataUnder50Coin() const = 0;
  virtual Wheel spinItemDataOver50Coin() const = 0;
  virtual SpinDiscountItemData spinDiscountItemDataFirst() const = 0;
  virtual std::vector<SpinDiscountItemData> spinDiscountItemData() const = 0;
  // The result's own show for the discount drawn; the caller waits for it.
  virtual engine::Routine waitSpinResultEffect(int discountRate) = 0;
  void OnEventClose() override;

  void Start() override;
  void Update() override;

  void OnPressSpin();
  void OnPressBuyItem();
  void StopRouletteTween() { wheel.StopRouletteTween(); }

  // The pack's price after a discount: the whole part of (100 - d)% of it.
  static int32_t DiscountedPrice(int32_t saleCoin, int discount);
  // Too few coins in the Christmas or Valentine period: the period's first
  // booster pack not yet bought, whose close opens the coin shop. False
  // when both are bought (nothing opens).
  static bool CheckOpenChristmasPackage();
  static bool CheckOpenValentinePackage();
  static void OpenCoinShop();

  // The view every period shares; `T` is the popup's class.
  template <class T>
  static T* BuildView(engine::GameObject& root, const std::string& eventName);

 protected:
  static PopupSeasonSpinEventBase* BuildBase(engine::GameObject& root, PopupSeasonSpinEventBase* popup,
                                             const std::string& eventName);

 private:
  void EndSpin();
  engine::Routine waitSpinResult();
  void SetFirstSpinMark();
  void ShowRemainTime();
  int shownRemainSeconds_ = -1;
  bool coinLayerAbove_ = false;
  float bgInsetShown_ = -1;
};

template <class T>
T* PopupSeasonSpinEventBase::BuildView(engine::GameObject& root, const std::string& eventName) {
  T* popup = root.AddComponent<T>();
  BuildBase(root, popup, eventName);
  return popup;
}
