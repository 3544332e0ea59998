#pragma once
// An in-game store price row. No answer carries it; the item store builds
// its rows in code.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

class PacketDataSpecItemData {
 public:
  int32_t iid = 0;
  int32_t normal_cnt = 0;
  int32_t normal_price = 0;  // coins
  int32_t mark = 0;
  int32_t sale_rate = 0;  // percent

  PacketDataSpecItemData() = default;
  PacketDataSpecItemData(int32_t iid_, int32_t count, int32_t price, int32_t saleRate, int32_t mark_)
      : iid(iid_), normal_cnt(count), normal_price(price), mark(mark_), sale_rate(saleRate) {}

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataSpecItemData&, const PacketDataSpecItemData&) = default;
};
