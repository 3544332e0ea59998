/*
 * Reads a lookup answer in steps, where the first check that fails ends in nullopt.
 */
#include "data/LocationData.h"

#include <nlohmann/json.hpp>

std::optional<LocationData> LocationData::FromJson(const std::string& text) {
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto it = json.find("countryCode");
  if (it == json.end() || !it->is_string()) return std::nullopt;
  LocationData data;
  data.countryCode = it->get<std::string>();
  if (data.countryCode.empty()) return std::nullopt;
  return data;
}
