/*
 * Maps names to pools without owning them. Get, Has and Find share one lookup, and only Get treats
 * a missing name as an error.
 */
#include "engine/Pools.h"

#include <map>
#include <stdexcept>

#include "engine/SpawnPool.h"

namespace engine {
namespace {

std::map<std::string, SpawnPool*>& Registry() {
  static auto* registry = new std::map<std::string, SpawnPool*>;
  return *registry;
}

}  // namespace

SpawnPool& Pools::Get(const std::string& name) {
  SpawnPool* pool = Find(name);
  if (pool == nullptr) throw std::out_of_range("no pool named \"" + name + "\" is registered");
  return *pool;
}

bool Pools::Has(const std::string& name) { return Find(name) != nullptr; }

SpawnPool* Pools::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void Pools::Register(SpawnPool* pool) { Registry()[pool->PoolName()] = pool; }

// The pool's name must be the one it registered under. If A and then B registered as "fx",
// removing A leaves B in place.
void Pools::Unregister(SpawnPool* pool) {
  auto it = Registry().find(pool->PoolName());
  if (it != Registry().end() && it->second == pool) Registry().erase(it);
}

}  // namespace engine
