/*
 * Copies a level row into a save request and writes that request as JSON. The row constructor
 * leaves type unset, so it has to be filled in before the command is packed.
 */
#include "net/ReqPacketSaveGameData.h"

#include "net/PacketJson.h"

ReqPacketSaveGameData::ReqPacketSaveGameData(const PacketGameLevelData& row) {
  // The row's own value is taken here, in place of the "a" that the default constructor gives.
  ab_test = row.ab_test;
  gid = row.gid;
  game_mode = row.game_mode;
  move_count = row.move_count;
  map_count = row.map_count;
  res_level = row.res_level;
  res_star = row.res_star;
  star_point_1 = row.star_point_1;
  star_point_2 = row.star_point_2;
  star_point_3 = row.star_point_3;
  collect_data = row.collect_data;
  map_mode = row.map_mode;
}

void ReqPacketSaveGameData::WriteJson(nlohmann::ordered_json& j) const {
  // ordered_json keeps insertion order, so the order of these calls is the order of members in the
  // text.
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "ab_test", ab_test);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "game_mode", game_mode);
  PacketJson::Write(j, "move_count", move_count);
  PacketJson::Write(j, "map_count", map_count);
  PacketJson::Write(j, "res_level", res_level);
  PacketJson::Write(j, "res_star", res_star);
  PacketJson::Write(j, "star_point_1", star_point_1);
  PacketJson::Write(j, "star_point_2", star_point_2);
  PacketJson::Write(j, "star_point_3", star_point_3);
  PacketJson::Write(j, "collect_data", collect_data);
  PacketJson::Write(j, "map_mode", map_mode);
  PacketJson::Write(j, "type", type);
}
