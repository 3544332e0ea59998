#pragma once
// The level editor's menu of special-drop codes. Its list is also the index
// of a special generator's 27 roulette entries, so the sub-board reader and
// the editor share it.
#include <array>
#include <string>

class MapToolGeneratorSpecialMenu {
 public:
  static const std::array<std::string, 27> blockListNames;

  // Position of `code` in blockListNames (exact match), -1 when absent.
  static int GetGeneratorSpecialBlockIndex(const std::string& code);
};
