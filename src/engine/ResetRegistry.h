#pragma once
// Every class that keeps class-wide state (statics, hook tables, `main`
// pointers, in-memory stores) joins one reset list, so Engine::Reset puts
// the whole process back as at start, and no test inherits another's state.
// A class joins with one static next to its statics:
//   const engine::ClassStateReset kReset{"MapData", &MapData::ResetClassState};
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ResetRegistry {
 public:
  // Joins `reset` under `name`; a name joins once, a second Add replaces it.
  static void Add(const std::string& name, std::function<void()> reset);
  // Runs every reset in the order the names joined.
  static void RunAll();
  static std::vector<std::string> Names();
};

// A static of this type joins its class's reset while the program starts.
struct ClassStateReset {
  ClassStateReset(const char* name, void (*reset)()) { ResetRegistry::Add(name, reset); }
};

}  // namespace engine
