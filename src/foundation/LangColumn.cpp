/*
 * Turns an engine language name into a column name by a linear scan with exact, case-sensitive
 * matching, so "french" gives "en".
 */
#include "foundation/LangColumn.h"

std::string_view LangColumn::Of(std::string_view systemLanguage) {
  struct Entry {
    std::string_view language;
    std::string_view column;
  };
  // The codes must be names that LangRow::Field knows, or the texts of that language come out
  // empty. The views point at string literals, so the result stays valid after the call.
  static constexpr Entry kColumns[] = {
      {"Arabic", "ar"},     {"Dutch", "nl"},       {"Finnish", "fi"},    {"French", "fr"},
      {"German", "de"},     {"Indonesian", "id"},  {"Italian", "it"},    {"Japanese", "jp"},
      {"Korean", "kr"},     {"Polish", "pl"},      {"Portuguese", "pt"}, {"Russian", "ru"},
      {"Spanish", "es"},    {"Thai", "th"},        {"Turkish", "tr"},    {"Ukrainian", "uk"},
      {"Vietnamese", "vi"}, {"ChineseSimplified", "cn"}, {"ChineseTraditional", "tw"},
  };
  for (const Entry& e : kColumns)
    if (e.language == systemLanguage) return e.column;
  return "en";
}
