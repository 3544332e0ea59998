#pragma once
// One layout of the level HUD: where its goal objects sit.
#include <map>

#include "board/CollectBlockType.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class InGameUIOrientationVariable : public engine::Component {
 public:
  // The goal objects of the goal panel by goal kind.
  std::map<CollectBlockType, engine::WeakRef<engine::GameObject>> dicCollectObjs;
};
