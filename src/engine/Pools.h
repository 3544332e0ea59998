#pragma once
// The registry of named pools. A SpawnPool enters it when it wakes and
// leaves it when destroyed; a later pool of the same name takes the name over.
#include <string>

namespace engine {

class SpawnPool;

class Pools {
 public:
  // Throws std::out_of_range naming the pool when none is registered under `name`.
  static SpawnPool& Get(const std::string& name);
  static bool Has(const std::string& name);
  static SpawnPool* Find(const std::string& name);

 private:
  friend class SpawnPool;
  static void Register(SpawnPool* pool);
  // Removes the name only while it still points at this pool.
  static void Unregister(SpawnPool* pool);
};

}  // namespace engine
