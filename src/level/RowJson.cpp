/*
 * Reads typed fields out of a JSON row: absent and null leave the target untouched, a fitting
 * value is stored, and anything else throws with the row's numbers and the field name.
 */
#include "level/RowJson.h"

#include <limits>

#include "level/LevelDataError.h"

namespace {

std::string TypeOf(const nlohmann::json& value) {
  const std::string name = value.type_name();
  return (name == "array" || name == "object" ? "an " : "a ") + name;
}

}  // namespace

void RowJson::RequireObject(const nlohmann::json& j, const Row& row) {
  if (!j.is_object()) {
    throw LevelDataError(row.gid, row.mid, "row", "", "expected a JSON object, got " + TypeOf(j));
  }
}

void RowJson::Read(const nlohmann::json& j, const char* field, int32_t& out, const Row& row) {
  const auto it = j.find(field);
  if (it == j.end() || it->is_null()) return;
  // is_number_integer is also true for unsigned values, so those are kept out here and compared as
  // uint64_t below; get<int64_t> could turn a huge one negative.
  if (it->is_number_integer() && !it->is_number_unsigned()) {
    const int64_t value = it->get<int64_t>();
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(value);
      return;
    }
  } else if (it->is_number_unsigned()) {
    const uint64_t value = it->get<uint64_t>();
    if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      out = static_cast<int32_t>(value);
      return;
    }
  }
  // Reached by a float, even 3.0, by an integer out of range such as 2147483648, and by
  // non-numbers; the float test must precede is_number, which is true for floats too.
  const std::string got = it->is_number_float() ? "a fractional number"
                          : it->is_number()      ? "an integer outside 32 bits"
                                                 : TypeOf(*it);
  throw LevelDataError(row.gid, row.mid, field, "", "expected an integer, got " + got);
}

void RowJson::Read(const nlohmann::json& j, const char* field, std::string& out, const Row& row) {
  const auto it = j.find(field);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_string()) {
    throw LevelDataError(row.gid, row.mid, field, "", "expected a text, got " + TypeOf(*it));
  }
  out = it->get<std::string>();
}
