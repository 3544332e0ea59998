#include "engine/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::Define(const std::string& name) {
  if (IndexOf(name) == 0 && name != "Default") Layers().push_back(name);
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }
void SortingLayers::Reset() { Layers() = {"Default"}; }

}  // namespace engine
