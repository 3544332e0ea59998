#pragma once
#include <string_view>
#include <vector>

#include "foundation/LangRow.h"

// A row of this game's own texts.
class LangOmbrelleZorbleData : public LangRow {
 public:
  // The order its columns are written in.
  static const std::vector<std::string_view>& Fields() {
    static const std::vector<std::string_view> fields{"key", "en", "kr", "jp", "fr", "it", "de", "es", "ru", "id", "pt",
                                                      "ar", "cn", "tw", "th", "fi", "nl", "tr", "vi", "uk", "pl"};
    return fields;
  }
};
