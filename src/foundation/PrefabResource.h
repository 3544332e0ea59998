#pragma once
// A cached object template of the packed resources.
#include <optional>
#include <string>

#include "foundation/AbstractResource.h"

namespace engine {
class GameObject;
}

class PrefabResource : public AbstractResource {
 public:
  PrefabResource(eResourceType type, std::optional<std::string> templateName)
      : AbstractResource(std::move(templateName)), resourceType(type) {}

  eResourceType resourceType;

  eResourceType Type() const override { return resourceType; }

  // A new copy of the held template under `parent` (a root of the active
  // scene when null); nullptr when the resource holds none or the template
  // has gone from the engine since.
  engine::GameObject* ResourceGameObject(engine::GameObject* parent = nullptr) const;
};
