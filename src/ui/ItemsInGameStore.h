#pragma once
// One offer row of the in-game store: the booster's icon, how many, the
// price, the discount tag and a badge, and the button that buys it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "engine/Component.h"
#include "net/PacketDataSpecItemData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ItemsInGameStore : public engine::Component {
 public:
  // One icon per booster kind, in BoosterType order.
  std::vector<engine::GameObject*> ObjsBoosterIcon;
  std::vector<engine::GameObject*> ObjsMark;
  std::vector<engine::GameObject*> ObjsMarkBG;
  engine::Text* TextCount = nullptr;
  engine::Text* TextCost = nullptr;
  // Its parent is the tag it sits on.
  engine::Text* TextDiscount = nullptr;
  engine::Button* ButtonBuy = nullptr;

  std::optional<PacketDataSpecItemData> itemData;
  BoosterType boosterType = BoosterType::NONE;
  int buyingItemListIndex = 0;
  int32_t itemPrice = 0;
  int32_t itemCount = 0;

  void SetItem(const PacketDataSpecItemData& data, BoosterType type, int index);
  void OnPressBuyItem();

  // "{0} Pack {1} : {2} Items" of the coin-spend report, with the booster's analytics name.
  static std::string PurchaseDescription(BoosterType type, int position, int32_t count);

  // A row's view under `parent`, with the component on its root.
  static ItemsInGameStore* BuildView(engine::GameObject* parent);
};
