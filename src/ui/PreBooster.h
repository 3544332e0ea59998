#pragma once
// A pre-level booster toggle of the start popup. A tap marks the booster for
// the coming level in the profile, a second tap unmarks it; with none in
// stock the tap first buys one for PriceCoin coins, or opens the coin shop
// when the balance is short. The level start applies and pays for it.
#include <string>

#include "data/BoosterType.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PreBooster : public engine::Component {
 public:
  BoosterType boosterType = BoosterType::PrePlusMove;
  engine::Text* TextCount = nullptr;
  engine::GameObject* ObjCount = nullptr;  // the stock badge
  engine::GameObject* ObjMark = nullptr;   // the selection highlight
  engine::GameObject* priceObj = nullptr;  // the price badge
  engine::Text* TextPrice = nullptr;
  int PriceCoin = 3;
  int preBoosterIndex = 0;
  bool onSelect = false;

  void Start() override;
  // Shows the profile's mark while stock remains; never changes the flags.
  void Refresh();
  void UseBooster();
  void MarkBooster();
  void UnMarkBooster(bool isOnDisable);
  void UpdateTextBoosterCount();
  // The back key and the booster-cancel event leave the start popup's choice alone.
  void CancelBooster() {}

  // The toggle's icon.
  static const char* SpriteOf(BoosterType type);
  // The analytics label of a bought one, and the kind text of its coin payment.
  static const char* LabelOf(BoosterType type);
  static const char* CoinKindOf(BoosterType type);

 private:
  int32_t Stock() const;
};
