#pragma once
// The level editor's menu of special-drop codes: the special generator's own
// list (MapDataGeneratorSpecialDrop), which the sub-board reader reads by.
#include <array>
#include <string>

#include "level/MapDataGeneratorSpecialDrop.h"

class MapToolGeneratorSpecialMenu {
 public:
  inline static const std::array<std::string, MapDataGeneratorSpecialDrop::Size>& blockListNames =
      MapDataGeneratorSpecialDrop::blockListNames;

  // Position of `code` in blockListNames (exact match), -1 when absent.
  static int GetGeneratorSpecialBlockIndex(const std::string& code) {
    return MapDataGeneratorSpecialDrop::GetGeneratorSpecialBlockIndex(code);
  }
};
