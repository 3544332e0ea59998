#pragma once
// Field access for the level and sub-board rows read from JSON by field name.
// A missing or null field keeps the record's default; a field of another
// type is a LevelDataError naming the row and the field.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RowJson {
 public:
  // Where a row sits, for messages: `mid` empty for a level row.
  struct Row {
    int32_t gid = 0;
    std::optional<int32_t> mid;
  };

  static void RequireObject(const nlohmann::json& j, const Row& row);
  static void Read(const nlohmann::json& j, const char* field, int32_t& out, const Row& row);
  static void Read(const nlohmann::json& j, const char* field, std::string& out, const Row& row);
};
