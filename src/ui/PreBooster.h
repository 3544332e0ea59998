#pragma once
// A pre-level booster toggle of the start popup. A tap marks the booster for
// the coming level in the profile, a second tap unmarks it; with none in
// stock the tap first buys one for PriceCoin coins, or opens the coin shop
// when the balance is short. The level start applies and pays for it.
// It is a Booster for its parts, badges and count; it never arms.
#include <string>

#include "board/boosters/Booster.h"

class PreBooster : public Booster {
 public:
  engine::GameObject* priceObj = nullptr;  // the price badge
  int PriceCoin = 3;
  int preBoosterIndex = 0;

  PreBooster() { boosterType = BoosterType::PrePlusMove; }

  void Start() override;
  void Caching() override;
  // Shows the profile's mark while stock remains; never changes the flags.
  void Refresh();
  void UseBooster(bool isTutorial) override;
  void MarkBooster();
  void UnMarkBooster(bool isOnDisable);
  void UpdateTextBoosterCount() override;
  void UpdatTextBoosterCountZero() override;
  void SetLockImage() override;
  // The back key and the booster-cancel event leave the start popup's choice alone.
  void CancelBooster() override {}
  // The bar button's frame step does not apply here: out of the walk for good.
  void Update() override { SetAsleep(true); }

  // The toggle's icon.
  static const char* SpriteOf(BoosterType type);
  // The kind text of a bought one's coin payment.
  static const char* CoinKindOf(BoosterType type);

 protected:
  engine::Routine Apply(Slot*) override { co_return; }
};
