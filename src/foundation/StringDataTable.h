#pragma once
// A table of texts by index read from XML of this shape:
//   <table><StrIndex><Index>A1</Index><en>Hello</en><fr>Bonjour</fr></StrIndex>...</table>
// in one language. No screen reads it today.
#include <string>
#include <unordered_map>

#include "foundation/LanguageCode.h"
#include "foundation/StringData.h"

class StringDataTable {
 public:
  std::unordered_map<std::string, StringData> m_Table;

  // LoadXML of the packed text resource.
  bool Load(const std::string& strFileName, LanguageCode lang);
  // False for an empty or unreadable text, or one without a "table" element.
  // An entry without a child of `lang` has an empty text; an entry without an
  // Index is skipped; an index given twice keeps the later entry.
  bool LoadXML(const std::string& text, LanguageCode lang);
  bool LookupData(const std::string& strIndex, StringData& data) const;
};
