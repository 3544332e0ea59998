#include "foundation/PoolExtension.h"

#include <string>

#include "engine/Pools.h"
#include "engine/SpawnPool.h"

namespace {

// The names are made once: a pool can be replaced or go at any time, so the
// registry is still asked on every call, but no text is built for it.
const std::string& BlocksName() {
  static const std::string name = "Blocks";
  return name;
}
const std::string& EffectName() {
  static const std::string name = "GameEffect";
  return name;
}
const std::string& PlayingName() {
  static const std::string name = "GamePlaying";
  return name;
}

}  // namespace

engine::SpawnPool& PoolExtension::PoolGameBlocks() { return engine::Pools::Get(BlocksName()); }
engine::SpawnPool& PoolExtension::PoolGameEffect() { return engine::Pools::Get(EffectName()); }
engine::SpawnPool& PoolExtension::PoolGamePlaying() { return engine::Pools::Get(PlayingName()); }
engine::SpawnPool* PoolExtension::FindPoolGameBlocks() { return engine::Pools::Find(BlocksName()); }
engine::SpawnPool* PoolExtension::FindPoolGameEffect() { return engine::Pools::Find(EffectName()); }
bool PoolExtension::IsEnablePoolGameBlocks() { return FindPoolGameBlocks() != nullptr; }
bool PoolExtension::IsEnablePoolGameEffect() { return FindPoolGameEffect() != nullptr; }
