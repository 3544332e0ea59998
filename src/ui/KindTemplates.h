#pragma once
// Kinds paired with view template names index by index, from two parallel
// lists set up together (an entry without its pair is left out); a kind
// whose template is not registered has none.
#include <map>
#include <string>
#include <vector>

#include "engine/Templates.h"

template <class Kind>
class KindTemplates {
 public:
  static std::map<Kind, std::string> Pair(const std::vector<Kind>& kinds, const std::vector<std::string>& names) {
    std::map<Kind, std::string> table;
    for (size_t i = 0; i < kinds.size() && i < names.size(); ++i) table[kinds[i]] = names[i];
    return table;
  }
  static const std::string* Find(const std::map<Kind, std::string>& table, Kind kind) {
    auto it = table.find(kind);
    if (it == table.end() || !engine::Templates::IsRegistered(it->second)) return nullptr;
    return &it->second;
  }
};
