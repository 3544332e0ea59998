#pragma once
// Which text column a device language reads, the same for every text sheet.
#include <string>
#include <string_view>

class LangColumn {
 public:
  // The column of an engine language name ("French" -> "fr"); "en" for
  // English, plain "Chinese" and every language without a column of its own.
  static std::string_view Of(std::string_view systemLanguage);
};
