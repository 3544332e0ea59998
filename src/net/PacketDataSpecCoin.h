#pragma once
// A coin price row of the spec tables, keyed by lid; read by the coin shop.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

class PacketDataSpecCoin {
 public:
  int32_t coin = 0;  // coins granted
  int32_t lid = 0;  // row id
  int32_t mark = 0;
  float price = 0;  // dollars
  float rate = 0;  // bonus percent shown, 0 for none
  int32_t view = 0;  // 0 hides the row
  int32_t secret_sale_add = 0;
  int32_t coin_shop_add = 0;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataSpecCoin&, const PacketDataSpecCoin&) = default;
};
