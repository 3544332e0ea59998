#pragma once
#include <string_view>
#include <vector>

#include "foundation/LangRow.h"

// A row of the age-gate popup's texts; its two Chinese columns come last.
class AgeGateData : public LangRow {
 public:
  // The order its columns are written in.
  static const std::vector<std::string_view>& Fields() {
    static const std::vector<std::string_view> fields{"key", "en", "kr", "jp", "fr", "it", "de", "es", "ru", "id", "pt",
                                                      "ar", "th", "fi", "nl", "tr", "vi", "uk", "pl", "cn", "tw"};
    return fields;
  }
};
