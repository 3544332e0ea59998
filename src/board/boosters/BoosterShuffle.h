/*
 * Acts on the whole board and so needs no target slot: a press starts ShuffleRoutine, and the
 * per-slot Apply does nothing.
 */
#pragma once
// Reshuffles the board at once; bought for coins when out of stock.
#include "board/boosters/Booster.h"

class BoosterShuffle : public Booster {
 public:
  static inline int shuffleEffectType = 2;

  engine::GameObject* freeObj = nullptr;
  int itemCount = 1;
  int itemPrice = 3;
  engine::GameObject* priceObj = nullptr;
  // Set when ShuffleRoutine begins and cleared as its last step.
  bool usingBooster = false;

  void Caching() override;
  void ForceStart() override;
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override;
  void UpdateTextBoosterCount() override;
  bool CheckEnableBoosterForShuffle(bool isTutorial);
  void OnPressBuyItem();
  bool PriceShown() const { return priceShown_; }

 protected:
  engine::Routine Apply(Slot*) override { co_return; }

 private:
  engine::Routine ShuffleRoutine();
  bool priceShown_ = false;
};
