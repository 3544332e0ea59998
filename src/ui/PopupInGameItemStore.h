#pragma once
// The in-game store: one booster kind sold for coins in four quantities.
// The offer rows are built in code; the booster use report quotes the
// first row's price as a booster's coin value.
#include <vector>

#include "data/BoosterType.h"
#include "net/PacketDataSpecItemData.h"
#include "ui/Popup.h"

class PopupInGameItemStore : public Popup {
 public:
  static const std::vector<PacketDataSpecItemData>& listHammerStore();
  static const std::vector<PacketDataSpecItemData>& listCandyPackStore();
  static const std::vector<PacketDataSpecItemData>& listHBombStore();
  static const std::vector<PacketDataSpecItemData>& listVBombStore();
  // The offers of a kind; empty for a kind the store does not sell.
  static const std::vector<PacketDataSpecItemData>& OffersOf(BoosterType type);
  // The coin price of one booster of the kind; 0 for a kind not sold here.
  static int Get1BoosterPrice(BoosterType type);
};
