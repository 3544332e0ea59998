#pragma once
// Hides pictures of a view in the builds of the titles it names.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/ZORBLE_TYPE.h"

namespace engine {
class Image;
}

class UIHider : public engine::Component {
 public:
  std::vector<ZORBLE_TYPE> zorbleType;
  std::vector<engine::WeakRef<engine::Image>> hideTargetObj;

  void Start() override;
};
