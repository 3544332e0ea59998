/*
 * Makes a scene object from a cached resource, asking the engine's templates anew each time.
 */
#include "foundation/PrefabResource.h"

#include "engine/Templates.h"

engine::GameObject* PrefabResource::ResourceGameObject(engine::GameObject* parent) const {
  if (!_resourceData) return nullptr;
  return engine::Templates::Instantiate(*_resourceData, parent);
}
