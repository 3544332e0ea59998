#pragma once
// The analytics record kept in the preference store as a JSON object.
#include <cstdint>
#include <optional>
#include <string>

class AnalyticsLocalData {
 public:
  int32_t successiveWinCount = 0;

  std::string ToJson() const;
  // The record a stored text holds: members of the wrong type keep their
  // start values (named in `why`); nothing when the text is no JSON object.
  static std::optional<AnalyticsLocalData> FromJson(const std::string& text, std::string& why);
};
