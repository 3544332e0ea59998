#pragma once
// The in-game store: one booster kind sold for coins in four quantities.
// The offer rows are built in code; the booster use report quotes the
// first row's price as a booster's coin value.
#include <vector>

#include "data/BoosterType.h"
#include "engine/Object.h"
#include "net/PacketDataSpecItemData.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ItemsInGameStore;

class PopupInGameItemStore : public Popup {
 public:
  // How far apart the offer rows stand.
  static constexpr float kRowGap = 116;

  engine::Text* TextTitle = nullptr;
  engine::Text* TextDesc = nullptr;
  // The first row; the others are copies of it.
  ItemsInGameStore* ObjBaseItem = nullptr;
  // The rows SetPopup filled, in offer order.
  std::vector<engine::WeakRef<ItemsInGameStore>> listItems;

  void OnEnable() override;
  void OnEventClose() override;

  // Fills the store for one booster kind; a kind the store does not sell
  // shows no rows and keeps the texts. Unless a tutorial asks, the coin
  // counter shows above the popups.
  void SetPopup(BoosterType boosterType, bool isTutorial);

  static const std::vector<PacketDataSpecItemData>& listHammerStore();
  static const std::vector<PacketDataSpecItemData>& listCandyPackStore();
  static const std::vector<PacketDataSpecItemData>& listHBombStore();
  static const std::vector<PacketDataSpecItemData>& listVBombStore();
  // The offers of a kind; empty for a kind the store does not sell.
  static const std::vector<PacketDataSpecItemData>& OffersOf(BoosterType type);
  // The kind's part of the store's text keys ("HAMMER" in
  // "POPUP_BOOSTER_STORE_HAMMER_TITLE"); nullptr for a kind not sold here.
  static const char* StoreTextKey(BoosterType type);
  // The coin price of one booster of the kind; 0 for a kind not sold here.
  static int Get1BoosterPrice(BoosterType type);

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);
};
