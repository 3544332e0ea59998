#pragma once
// Object names of the short-lived pooled effects, by kind, and spawns of them
// from the "GameEffect" pool. A kind without a name spawns nothing: the
// caller goes on without the effect, its waits and timings unchanged.
#include <string>

#include "board/pieces/SpawnStringEffectType.h"
#include "foundation/DictEnumKeyGenericVal.h"

namespace engine {
class GameObject;
class SpawnPool;
}  // namespace engine

class SpawnStringEffect {
 public:
  static const DictEnumKeyGenericVal<std::string> dicSpawnStringType;

  // The kind's object name; "" when it has none.
  static const std::string& Get(SpawnStringEffectType spawnStringType);
  // An effect of the kind from the "GameEffect" pool, or nullptr when the
  // kind has no name (the pool is then not asked) or the pool has no such
  // template. Throws std::out_of_range when a named kind finds no pool.
  static engine::GameObject* GetSpawnEffectObject(SpawnStringEffectType spawnStringType);
  // Gives an effect back to the "GameEffect" pool after `delay` seconds (at
  // once for 0); nothing without an effect or a pool.
  static void Despawn(engine::GameObject* effect, double delay = 0);
  // GetSpawnEffectObject from a pool already found.
  static engine::GameObject* SpawnFrom(engine::SpawnPool& pool, SpawnStringEffectType spawnStringType);

  // Shortcuts by colour id 0..5 (red .. purple); another id gives nullptr.
  static engine::GameObject* GetSpawnEffectObjectSimpleChipCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSimpleBombCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectHBombCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectVBombCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectJamShoot(int colorId);
  static engine::GameObject* GetSpawnEffectObjectJamSpread(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyHVMixMake(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyHVMixRemove(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyHVMixLine(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyBombMixMake(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyBombMixRemove(int colorId);
  static engine::GameObject* GetSpawnEffectObjectSmallCandyBombMixLine(int colorId);
  // One effect for every colour: the colour is ignored.
  static engine::GameObject* GetSpawnEffectObjectRainbowThrow(int colorId);
  static engine::GameObject* GetSpawnEffectObjectHBombBombMixCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectVBombBombMixCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectHVBombMixCrush(int colorId);
  static engine::GameObject* GetSpawnEffectObjectBringDownSwallow();
};
