/*
 * Converts a level row to and from JSON by field name; reading leaves absent fields at their
 * present value and stops with an error at the first field of the wrong type.
 */
#include "level/PacketGameLevelData.h"

#include <nlohmann/json.hpp>

#include "level/RowJson.h"

void to_json(nlohmann::json& j, const PacketGameLevelData& row) {
  // The keys must match the names read in from_json, or a written row would silently lose that
  // field when read back.
  j = nlohmann::json{
      {"ab_test", row.ab_test},           {"arrival_time", row.arrival_time},
      {"collect_data", row.collect_data}, {"game_mode", row.game_mode},
      {"gid", row.gid},                   {"map_count", row.map_count},
      {"map_mode", row.map_mode},         {"move_count", row.move_count},
      {"res_level", row.res_level},       {"res_star", row.res_star},
      {"star_point_1", row.star_point_1}, {"star_point_2", row.star_point_2},
      {"star_point_3", row.star_point_3},
  };
}

void from_json(const nlohmann::json& j, PacketGameLevelData& row) {
  RowJson::Row where;
  RowJson::RequireObject(j, where);
  // gid is read first so that an error in a later field can name its row; an error in gid itself
  // reports 0.
  RowJson::Read(j, "gid", row.gid, where);
  where.gid = row.gid;
  RowJson::Read(j, "ab_test", row.ab_test, where);
  RowJson::Read(j, "arrival_time", row.arrival_time, where);
  RowJson::Read(j, "collect_data", row.collect_data, where);
  RowJson::Read(j, "game_mode", row.game_mode, where);
  RowJson::Read(j, "map_count", row.map_count, where);
  RowJson::Read(j, "map_mode", row.map_mode, where);
  RowJson::Read(j, "move_count", row.move_count, where);
  RowJson::Read(j, "res_level", row.res_level, where);
  RowJson::Read(j, "res_star", row.res_star, where);
  RowJson::Read(j, "star_point_1", row.star_point_1, where);
  RowJson::Read(j, "star_point_2", row.star_point_2, where);
  RowJson::Read(j, "star_point_3", row.star_point_3, where);
}
