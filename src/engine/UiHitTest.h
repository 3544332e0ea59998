#pragma once
// The UI's answer to "what is under this screen point": the number of UI
// elements a ray through it hits. The UI toolkit installs the provider;
// without one there is no event system to ask.
#include <functional>
#include <optional>

#include "engine/Math.h"

namespace engine {

class UiHitTest {
 public:
  using Provider = std::function<int(Vec2 screen)>;

  // An empty provider removes it.
  static void SetProvider(Provider provider);
  static bool HasProvider();
  // Nothing when no provider is installed.
  static std::optional<int> HitCount(Vec2 screen);
};

}  // namespace engine
