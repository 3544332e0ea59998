/*
 * Converts one coin price row to and from JSON by field name.
 */
#include "net/PacketDataSpecCoin.h"

#include "net/PacketJson.h"

void PacketDataSpecCoin::ReadJson(const nlohmann::json& j) {
  // A missing member keeps its current value, so a row without `view` read into a fresh record has
  // 0.
  PacketJson::RequireObject(j, "PacketDataSpecCoin");
  PacketJson::Read(j, "coin", coin);
  PacketJson::Read(j, "lid", lid);
  PacketJson::Read(j, "mark", mark);
  // `price` and `rate` accept whole or fractional numbers; a fraction in the integer fields
  // throws.
  PacketJson::Read(j, "price", price);
  PacketJson::Read(j, "rate", rate);
  PacketJson::Read(j, "view", view);
  PacketJson::Read(j, "secret_sale_add", secret_sale_add);
  PacketJson::Read(j, "coin_shop_add", coin_shop_add);
}

void PacketDataSpecCoin::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "coin", coin);
  PacketJson::Write(j, "lid", lid);
  PacketJson::Write(j, "mark", mark);
  PacketJson::Write(j, "price", price);
  PacketJson::Write(j, "rate", rate);
  PacketJson::Write(j, "view", view);
  PacketJson::Write(j, "secret_sale_add", secret_sale_add);
  PacketJson::Write(j, "coin_shop_add", coin_shop_add);
}
