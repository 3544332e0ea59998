#include "engine/ResetRegistry.h"

#include <utility>

namespace engine {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

// Built on first use: classes join from static initialisers of other files,
// whose order is not known.
std::vector<Entry>& Entries() {
  static std::vector<Entry>* entries = new std::vector<Entry>;
  return *entries;
}

}  // namespace

void ResetRegistry::Add(const std::string& name, std::function<void()> reset) {
  for (Entry& e : Entries()) {
    if (e.name == name) {
      e.reset = std::move(reset);
      return;
    }
  }
  Entries().push_back({name, std::move(reset)});
}

void ResetRegistry::RunAll() {
  // By index: a reset may make a class join (a singleton built on first use).
  for (size_t i = 0; i < Entries().size(); ++i) {
    // A copy: the reset may grow the list under it.
    const std::function<void()> reset = Entries()[i].reset;
    if (reset) reset();
  }
}

std::vector<std::string> ResetRegistry::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.push_back(e.name);
  return out;
}

}  // namespace engine
