#pragma once
// The season spin of every period: its three wheels, its first-time pack
// and its eleven packs by the player's coins, and the discount ticket that
// drops onto the wheel when a spin lands.
#include <string>
#include <vector>

#include "live/PopupSeasonSpinEventBase.h"

class PopupSeasonSpinEventNormal : public PopupSeasonSpinEventBase {
 public:
  static constexpr float kTicketScale = 2.4f;
  static constexpr double kTicketSeconds = 0.5;

  engine::GameObject* ObjDiscountTicket = nullptr;
  engine::Text* TextDiscountTicket = nullptr;

  PopupSeasonSpinEventNormal();

  Wheel spinItemDataFirst() const override { return _spinItemDataFirst; }
  Wheel spinItemDataUnder50Coin() const override { return _spinItemDataUnder50Coin; }
  Wheel spinItemDataOver50Coin() const override { return _spinItemDataOver50Coin; }
  SpinDiscountItemData spinDiscountItemDataFirst() const override { return _spinDiscountItemDataFirst; }
  std::vector<SpinDiscountItemData> spinDiscountItemData() const override { return _spinDiscountItemData; }
  engine::Routine waitSpinResultEffect(int discountRate) override;

  void Start() override;

  // The views of the three periods' kinds.
  static void BuildBlackFriday(engine::GameObject& root);
  static void BuildChristmas(engine::GameObject& root);
  static void BuildValentine(engine::GameObject& root);

 private:
  static void BuildView(engine::GameObject& root, const std::string& eventName);

  Wheel _spinItemDataFirst{};
  Wheel _spinItemDataUnder50Coin{};
  Wheel _spinItemDataOver50Coin{};
  SpinDiscountItemData _spinDiscountItemDataFirst;
  std::vector<SpinDiscountItemData> _spinDiscountItemData;
};
