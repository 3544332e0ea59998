#pragma once
// Object names of the pooled play effects of board mechanics, by kind, and
// spawns of them from the "GamePlaying" pool.
#include <string>

#include "board/pieces/SpawnStringGamePlayingType.h"
#include "foundation/DictEnumKeyGenericVal.h"

namespace engine {
class GameObject;
}

class SpawnStringGamePlaying {
 public:
  static const DictEnumKeyGenericVal<std::string> dicSpawnStringType;

  // The kind's object name; "" when it has none.
  static const std::string& Get(SpawnStringGamePlayingType spawnStringType);
  // An object of the kind from the "GamePlaying" pool, or nullptr when the
  // kind has no name or the pool has no such template. Throws
  // std::out_of_range when a named kind finds no pool.
  static engine::GameObject* GetSpawnObject(SpawnStringGamePlayingType spawnStringType);
};
