#include "engine/SortingLayers.h"

#include <algorithm>

#include "engine/UiChanges.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
// Not set back by the reset: it only grows, so an index kept across a reset is stale.
uint64_t generation = 1;

void Changed() {
  ++generation;
  UiChanges::Reordered();
}
}  // namespace

void SortingLayers::Define(const std::string& name) {
  if (IndexOf(name) != 0 || name == "Default") return;
  Layers().push_back(name);
  Changed();
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }
void SortingLayers::Reset() {
  Layers() = {"Default"};
  Changed();
}
uint64_t SortingLayers::Generation() { return generation; }

}  // namespace engine
