#pragma once
// Object names of the pooled chips, mix objects and make effects, by kind,
// and spawns of them from the "Blocks" pool. A kind without a name spawns
// nothing: the caller goes on without the object.
#include <string>

#include "board/pieces/SpawnStringBlockType.h"
#include "foundation/DictEnumKeyGenericVal.h"

namespace engine {
class GameObject;
class SpawnPool;
}  // namespace engine

class SpawnStringBlock {
 public:
  static const DictEnumKeyGenericVal<std::string> dicSpawnStringType;

  // The kind's object name; "" when it has none.
  static const std::string& Get(SpawnStringBlockType spawnStringType);
  // An object of the kind from the "Blocks" pool, or nullptr when the kind
  // has no name (the pool is then not asked) or the pool has no such
  // template. Throws std::out_of_range when a named kind finds no pool.
  static engine::GameObject* GetSpawnBlockObject(SpawnStringBlockType spawnStringType);

  // Shortcuts by colour id 0..5 (red .. purple); another id gives nullptr.
  static engine::GameObject* GetSpawnBlockObjectSimpleChip(int colorId);
  static engine::GameObject* GetSpawnBlockObjectSimpleBomb(int colorId);
  static engine::GameObject* GetSpawnBlockObjectHBomb(int colorId);
  static engine::GameObject* GetSpawnBlockObjectVBomb(int colorId);
  static engine::GameObject* GetSpawnBlockObjectPlusMoveChip(int colorId);
  static engine::GameObject* GetSpawnBlockObjectBombMake(int colorId);
  static engine::GameObject* GetSpawnBlockObjectHBombMake(int colorId);
  static engine::GameObject* GetSpawnBlockObjectVBombMake(int colorId);
  static engine::GameObject* GetSpawnBlockObjectBringDown();
};
