#pragma once
// A burst of confetti for a reward: small coloured bits that fly out from
// the middle of their object, turn and fade, each time the object is shown.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class UIConfettiBurst : public engine::Component {
 public:
  float radius = 200;
  double delay = 0;
  double seconds = 1.2;

  // The bits under `parent` (a UI object), laid in the middle until shown.
  static UIConfettiBurst* Build(engine::GameObject* parent, engine::Vec2 at, float radius, int bits, double delay = 0);

  void OnEnable() override;
};
