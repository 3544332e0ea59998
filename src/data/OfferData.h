#pragma once
// State of the special-offer ladder, saved under "OfferData" as the three
// numbers PurchaseOfferId, LevelOfferAppear and IsPurchase, each followed by
// "_" (2_40_-1_). Only loading has a user in this build: no offer of the
// ladder is shown.
#include <array>
#include <cstdint>

class OfferData {
 public:
  static constexpr const char* OFFERDATA = "OfferData";
  static constexpr int32_t MAXOFFERINDEX = 3;
  static constexpr int32_t CONDITION_OFFER_1_MINLEVEL = 100;
  static constexpr int32_t SUCCESS_LEVEL_TERM = 20;
  static constexpr int32_t FAIL_LEVEL_TERM = 30;
  static constexpr std::array<std::array<int32_t, 5>, 3> RewardCount{
      {{100, 1, 1, 1, 1}, {300, 2, 2, 2, 2}, {500, 3, 3, 3, 3}}};
  static constexpr std::array<int32_t, 3> SaleRate{80, 90, 90};

  int32_t PurchaseOfferId = 0;
  int32_t LevelOfferAppear = -1;
  int32_t IsPurchase = -1;

  // LevelOfferAppear and IsPurchase to -1, then LoadOfferData.
  void Init();
  // A stored text whose first three parts are not all whole numbers is read
  // as no text: offer 0, no level.
  void LoadOfferData();
  void SaveOfferData() const;

  // Whether an offer is due at level `lv`: never while the server's
  // special-offer switch is off; at once before the first offer; else 20
  // levels after a bought offer, 30 after one not bought.
  bool IsActiveOffer(int32_t lv) const;
  // The offer shown at `lv`: after a bought one the next (at most 3); the
  // first is offer 2 below level 100, else offer 1. Saved.
  void SetOffer(int32_t lv);
  int32_t NextId() const;
  // In memory only; the next save stores it.
  void SetBuyOffer(int32_t isBuy) { IsPurchase = isBuy; }
  // Sets the offer id and saves.
  void CheatOffer(int32_t value);
};
