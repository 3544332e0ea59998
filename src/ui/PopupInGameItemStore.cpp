#include "ui/PopupInGameItemStore.h"

// Rows: iid, count, price in coins, sale rate in percent, badge.
const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listHammerStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {7, 1, 12, 0, 2}, {11, 3, 35, 16, 0}, {12, 6, 70, 27, 1}, {13, 10, 116, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listCandyPackStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {8, 1, 39, 0, 2}, {15, 3, 113, 16, 0}, {16, 6, 220, 27, 0}, {17, 10, 360, 30, 1}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listHBombStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {25, 1, 19, 0, 0}, {26, 3, 55, 16, 0}, {27, 6, 108, 27, 0}, {28, 10, 176, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listVBombStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {29, 1, 19, 0, 0}, {30, 3, 55, 16, 0}, {31, 6, 108, 27, 0}, {32, 10, 176, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::OffersOf(BoosterType type) {
  static const std::vector<PacketDataSpecItemData> none;
  switch (type) {
    case BoosterType::Hammer: return listHammerStore();
    case BoosterType::CandyPack: return listCandyPackStore();
    case BoosterType::HBomb: return listHBombStore();
    case BoosterType::VBomb: return listVBombStore();
    default: return none;
  }
}

int PopupInGameItemStore::Get1BoosterPrice(BoosterType type) {
  const std::vector<PacketDataSpecItemData>& offers = OffersOf(type);
  return offers.empty() ? 0 : offers.front().normal_price;
}
