/*
 * Turns the JSON version record into a ConfigJson. FromJson copies the four fields through
 * ReadField, then DeriveFromAppVersion overwrites three of them from AppVersion, so their values
 * in the text never reach the caller, though a wrong type there still rejects the record.
 */
#include "foundation/ConfigJson.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

// One part of a.b.c: ASCII digits only, no sign or spaces.
std::optional<int64_t> ParsePart(std::string_view text) {
  // Nine digits keep a part below 1,000,000,000, so the later multiplication by 100000 stays far
  // inside int64_t.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

template <class T>
bool ReadField(const nlohmann::json& object, const char* name, T& field) {
  const auto it = object.find(name);
  // A missing or null field counts as success and leaves the default in place.
  if (it == object.end() || it->is_null()) return true;
  try {
    field = it->get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    engine::Log::Warning(std::string("config: \"") + name + "\" has the wrong type");
    return false;
  }
}

}  // namespace

bool ConfigJson::DeriveFromAppVersion() {
  std::array<int64_t, 3> parts{};
  std::string_view rest = AppVersion;
  for (size_t i = 0; i < parts.size(); ++i) {
    const size_t dot = rest.find('.');
    const bool last = i + 1 == parts.size();
    if (last != (dot == std::string_view::npos)) return false;  // exactly three parts
    const auto part = ParsePart(rest.substr(0, dot));
    if (!part) return false;
    parts[i] = *part;
    if (!last) rest.remove_prefix(dot + 1);
  }
  // "2.13.4" gives 200000 + 1300 + 4 = 201304.
  const int64_t number = parts[0] * 100000 + parts[1] * 100 + parts[2];
  // The version code is never larger than this number, so one check covers both casts. No field is
  // written before it.
  if (number > INT32_MAX) return false;
  AppVersionNumber = static_cast<int>(number);
  AppVersionCode = static_cast<int>(parts[0] * 100000);
  AppContentVersion = std::to_string(parts[0]) + "." + std::to_string(parts[1]);
  return true;
}

std::optional<ConfigJson> ConfigJson::FromJson(std::string_view json) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("config: the version record is not a JSON object");
    return std::nullopt;
  }
  ConfigJson record;
  if (!ReadField(parsed, "AppVersion", record.AppVersion) ||
      !ReadField(parsed, "AppContentVersion", record.AppContentVersion) ||
      !ReadField(parsed, "AppVersionNumber", record.AppVersionNumber) ||
      !ReadField(parsed, "AppVersionCode", record.AppVersionCode)) {
    return std::nullopt;
  }
  if (!record.DeriveFromAppVersion()) {
    engine::Log::Warning("config: AppVersion \"" + record.AppVersion + "\" is not three decimal numbers a.b.c");
    return std::nullopt;
  }
  return record;
}
