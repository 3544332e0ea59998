#pragma once
// The answer of the IP geolocation lookup; only the country is used.
#include <optional>
#include <string>

class LocationData {
 public:
  std::string countryCode;

  // The answer text read by field name. Nothing when the text is not a JSON
  // object or holds no non-empty text "countryCode", so that an odd answer
  // stores nothing and the next start asks again.
  static std::optional<LocationData> FromJson(const std::string& text);
};
