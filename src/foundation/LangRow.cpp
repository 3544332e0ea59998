/*
 * Finds a row's text by column name through a table of member pointers, so sheets with different
 * column orders can share one row type.
 */
#include "foundation/LangRow.h"

std::string* LangRow::Field(std::string_view name) {
  // The cast to const picks the other overload; without it this would call itself without end.
  return const_cast<std::string*>(static_cast<const LangRow*>(this)->Field(name));
}

const std::string* LangRow::Field(std::string_view name) const {
  struct Entry {
    std::string_view name;
    std::string LangRow::* field;
  };
  // A new column needs an entry here, or LangSheetText::Read skips its cells.
  static constexpr Entry kFields[] = {
      {"key", &LangRow::key}, {"en", &LangRow::en}, {"kr", &LangRow::kr}, {"jp", &LangRow::jp},
      {"fr", &LangRow::fr},   {"it", &LangRow::it}, {"de", &LangRow::de}, {"es", &LangRow::es},
      {"ru", &LangRow::ru},   {"id", &LangRow::id}, {"pt", &LangRow::pt}, {"ar", &LangRow::ar},
      {"cn", &LangRow::cn},   {"tw", &LangRow::tw}, {"th", &LangRow::th}, {"fi", &LangRow::fi},
      {"nl", &LangRow::nl},   {"tr", &LangRow::tr}, {"vi", &LangRow::vi}, {"uk", &LangRow::uk},
      {"pl", &LangRow::pl},
  };
  for (const Entry& e : kFields)
    if (e.name == name) return &(this->*e.field);
  return nullptr;
}
