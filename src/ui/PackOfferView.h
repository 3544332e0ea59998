#pragma once
// What the real-money pack popups share: their panel with its title and
// close button, a slot for one good (its icon and "x" count), the buy
// button whose label is the price, and the grant of a pack's goods.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/RewardItemData.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "services/StoreProductType.h"

class Popup;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PackOfferView {
 public:
  // One good's icon and count label.
  struct GoodSlot {
    engine::WeakRef<engine::Image> icon;
    engine::WeakRef<engine::Text> count;
  };

  // The view's root sized to the panel, its picture, the title ribbon and
  // the close button; returns the title label.
  static engine::Text* Panel(engine::GameObject& root, engine::Vec2 size, const std::string& title,
                             std::function<void()> onClose);
  // A good's slot: a board with the icon over its count.
  static GoodSlot Good(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float iconSize);
  // Shows the item's reward icon and "x" + count; an item without a
  // picture hides its icon.
  static void Show(const GoodSlot& slot, int itemIndex, int32_t count);
  // The green buy button; returns its label, which shows the price.
  static engine::Text* BuyButton(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                 std::function<void()> onBuy);
  // The store's price of the product made pretty; while the store lists
  // none, "USD" and the product's list price.
  static std::string PriceText(StoreProductType product);
  // Grants each good with a count above 0 as a package product; returns
  // the coins gained.
  static int32_t Grant(const std::vector<RewardItemData>& goods);
  // A purchase's finish: the popup closes (its own close), when it is
  // still the current one.
  static std::function<void()> CloseIfCurrent(Popup& popup);
};
