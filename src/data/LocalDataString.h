#pragma once
// Preference key names by StringIndex, for keys that other parts of the game
// keep in the preference store.
#include <string>

#include "data/StringIndex.h"
#include "foundation/DictEnumKeyGenericVal.h"

class LocalDataString : public DictEnumKeyGenericVal<std::string> {
 public:
  LocalDataString();

  // The one table, filled on first use.
  static const LocalDataString& Table();
  // Throws std::out_of_range for an index without a key.
  static const std::string& GetString(StringIndex index);
};
