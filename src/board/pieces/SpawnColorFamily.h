#pragma once
// What the three pooled-name tables share: the lookup that turns a missing
// entry into "", and the colour families of six kinds in colour-id order
// (red 0 .. purple 5) that the shortcuts step through.
#include <optional>
#include <string>

#include "engine/Log.h"
#include "foundation/DictEnumKeyGenericVal.h"

class SpawnColorFamily {
 public:
  static constexpr int kColorCount = 6;

  // The family member of `colorId`, counted from the red member `first`;
  // nothing (logged) for an id outside 0..5, so a bad colour never lands on
  // a neighbouring family.
  template <class Kind>
  static std::optional<Kind> Member(Kind first, int colorId) {
    if (colorId < 0 || colorId >= kColorCount) {
      engine::Log::Debug("pooled names: colour id " + std::to_string(colorId) + " outside 0..5");
      return std::nullopt;
    }
    return static_cast<Kind>(static_cast<int>(first) + colorId);
  }

  // The table's own text, so a crush asks for its effect without a copy.
  template <class Kind>
  static const std::string& NameOf(const DictEnumKeyGenericVal<std::string>& table, Kind kind) {
    static const std::string none;
    const auto it = table.find(DictEnumKeyGenericVal<std::string>::ToInt(kind));
    return it != table.end() ? it->second : none;
  }
};
