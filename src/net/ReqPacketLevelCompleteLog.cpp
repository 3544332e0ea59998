/*
 * Writes the level-end figures after the common request fields, in a fixed order that the ordered
 * JSON keeps.
 */
#include "net/ReqPacketLevelCompleteLog.h"

#include "net/PacketJson.h"

void ReqPacketLevelCompleteLog::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "game_key", game_key);
  PacketJson::Write(j, "level_cleared", level_cleared);
  PacketJson::Write(j, "shop_entered", shop_entered);
  PacketJson::Write(j, "purchase_move_coin", purchase_move_coin);
  PacketJson::Write(j, "purchase_move_ad", purchase_move_ad);
  // The lists go out as ready-made text, not JSON arrays: "[0,3]" stays a string. A list left
  // unset becomes null, which differs from "[]".
  PacketJson::Write(j, "iap_product_list", iap_product_list);
  PacketJson::Write(j, "coin_product_list", coin_product_list);
  PacketJson::Write(j, "used_booster_list", used_booster_list);
  PacketJson::Write(j, "left_goal_list", left_goal_list);
  PacketJson::Write(j, "left_move_count", left_move_count);
  PacketJson::Write(j, "star_count", star_count);
  PacketJson::Write(j, "used_move", used_move);
}
