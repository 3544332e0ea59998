#pragma once
// The game's three named pools, as short accessors over the pool registry.
// The accessors do not check presence: a missing pool is the registry's
// std::out_of_range. Test presence with the IsEnable… accessors first.
namespace engine { class SpawnPool; }

class PoolExtension {
 public:
  static engine::SpawnPool& PoolGameBlocks();
  static engine::SpawnPool& PoolGameEffect();
  static engine::SpawnPool& PoolGamePlaying();
  // The pool, or nullptr when none is registered: one lookup where a caller
  // would otherwise test presence and then fetch.
  static engine::SpawnPool* FindPoolGameBlocks();
  static engine::SpawnPool* FindPoolGameEffect();
  static bool IsEnablePoolGameBlocks();
  static bool IsEnablePoolGameEffect();
};
