/*
 * Checks and converts single JSON members for the record classes. The Read overloads look a member
 * up through Member, return early when it is absent or null, and throw PacketJsonError on a wrong
 * type, leaving the output untouched in both cases.
 */
#include "net/PacketJson.h"

#include <limits>

namespace {

std::string Wrong(const char* name, const char* expected, const nlohmann::json& got) {
  return std::string(name) + ": expected " + expected + ", got " + got.type_name();
}

}  // namespace

void PacketJson::RequireObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object()) throw PacketJsonError(std::string(record) + ": expected an object, got " + j.type_name());
}

const nlohmann::json* PacketJson::Member(const nlohmann::json& j, const char* name) {
  // `find` gives `end()` on a non-object as well, hence RequireObject beforehand. The returned
  // pointer refers into `j` and lives no longer than it.
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

void PacketJson::Read(const nlohmann::json& j, const char* name, int32_t& out) {
  const nlohmann::json* m = Member(j, name);
  if (m == nullptr) return;
  // Tested first because is_number_integer is also true for unsigned values. 2147483648 exceeds
  // the limit, skips the return and reaches the throw below.
  if (m->is_number_unsigned()) {
    const uint64_t v = m->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      out = static_cast<int32_t>(v);
      return;
    }
  } else if (m->is_number_integer()) {
    const int64_t v = m->get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(v);
      return;
    }
  }
  throw PacketJsonError(Wrong(name, "a 32-bit integer", *m));
}

void PacketJson::Read(const nlohmann::json& j, const char* name, float& out) {
  const nlohmann::json* m = Member(j, name);
  if (m == nullptr) return;
  // Integers pass too, so 3 becomes 3.0f.
  if (!m->is_number()) throw PacketJsonError(Wrong(name, "a number", *m));
  out = m->get<float>();
}

void PacketJson::Read(const nlohmann::json& j, const char* name, std::string& out) {
  const nlohmann::json* m = Member(j, name);
  if (m == nullptr) return;
  if (!m->is_string()) throw PacketJsonError(Wrong(name, "a text", *m));
  out = m->get<std::string>();
}

void PacketJson::Read(const nlohmann::json& j, const char* name, std::optional<std::string>& out) {
  const nlohmann::json* m = Member(j, name);
  if (m == nullptr) return;
  if (!m->is_string()) throw PacketJsonError(Wrong(name, "a text", *m));
  out = m->get<std::string>();
}
