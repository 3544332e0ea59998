#pragma once
// Named sorting layers drawn in the order they were defined; "Default" is
// always first. Unknown names sort with "Default".
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Appends a layer after those already defined; defining a name twice keeps the first place.
  static void Define(const std::string& name);
  static int IndexOf(const std::string& name);
  static const std::vector<std::string>& Names();
  static void Reset();  // only "Default" remains
  // Moves on at every change of the list (never 0), so a kept index can
  // tell it is stale.
  static uint64_t Generation();
};

}  // namespace engine
