#pragma once
// The starter pack: a cheap first purchase of coins and one of each of the
// four boosters, for players who never paid. It grants every good it
// lists, whatever its view shows.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/RewardItemData.h"
#include "data/ServerItemIndex.h"
#include "engine/Object.h"
#include "services/BuyingPopupSteps.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopupStarterPack : public Popup {
 public:
  static constexpr int kGoods = 5;
  // The goods, in order: 20 coins, a hammer, a candy pack and both bombs.
  static constexpr std::array<ServerItemIndex, kGoods> kRewardType{
      ServerItemIndex::Coin, ServerItemIndex::BoosterHammer, ServerItemIndex::BoosterCandyPack,
      ServerItemIndex::BoosterHBomb, ServerItemIndex::BoosterVBomb};
  static constexpr std::array<int32_t, kGoods> kRewardCount{20, 1, 1, 1, 1};

  std::array<ServerItemIndex, kGoods> rewardType = kRewardType;
  std::array<int32_t, kGoods> rewardCount = kRewardCount;
  // One count label per good; a view may carry fewer.
  std::vector<engine::WeakRef<engine::Text>> textRewardCount;
  engine::WeakRef<engine::Text> textOldPrice;
  engine::WeakRef<engine::Text> textRatedPrice;
  // Run once when the popup closes, then cleared.
  std::function<void()> ActionCloseEvent;
  // Its purchaseReachedStep is the pack's funnel step.
  BuyingPopupSteps buying;

  void Start() override;
  void OnEventClose() override;
  void OnPressButtonBuy();
  // The starter pack's list price in dollars (2.99).
  static float GetPriceDollar();
  // What a starter pack delivered with no popup waiting grants: its goods.
  static void RegisterProductGrant();

  static void BuildView(engine::GameObject& root);

 private:
  std::vector<RewardItemData> Goods() const;
};
