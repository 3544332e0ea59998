#pragma once
// One row of a text sheet: a key and one text per language column. The three
// sheets' row classes share these fields and differ only in the order their
// columns are written in (`Fields()` of each row class).
#include <string>
#include <string_view>

#define LANG_ROW_FIELD(Name, field)                         \
  const std::string& Name() const { return field; }         \
  void Name(std::string value) { field = std::move(value); }

class LangRow {
 public:
  std::string key, en, kr, jp, fr, it, de, es, ru, id, pt, ar, cn, tw, th, fi, nl, tr, vi, uk, pl;

  LANG_ROW_FIELD(Key, key)
  LANG_ROW_FIELD(En, en)
  LANG_ROW_FIELD(Kr, kr)
  LANG_ROW_FIELD(Jp, jp)
  LANG_ROW_FIELD(Fr, fr)
  LANG_ROW_FIELD(It, it)
  LANG_ROW_FIELD(De, de)
  LANG_ROW_FIELD(Es, es)
  LANG_ROW_FIELD(Ru, ru)
  LANG_ROW_FIELD(Id, id)
  LANG_ROW_FIELD(Pt, pt)
  LANG_ROW_FIELD(Ar, ar)
  LANG_ROW_FIELD(Cn, cn)
  LANG_ROW_FIELD(Tw, tw)
  LANG_ROW_FIELD(Th, th)
  LANG_ROW_FIELD(Fi, fi)
  LANG_ROW_FIELD(Nl, nl)
  LANG_ROW_FIELD(Tr, tr)
  LANG_ROW_FIELD(Vi, vi)
  LANG_ROW_FIELD(Uk, uk)
  LANG_ROW_FIELD(Pl, pl)

  // The field of a column name ("key", "en", ...); nullptr for another name.
  std::string* Field(std::string_view name);
  const std::string* Field(std::string_view name) const;
};

#undef LANG_ROW_FIELD
