#pragma once
// Plays several views' tween lists as one.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class UITweenList;

class UITweenListPlayer : public engine::Component {
 public:
  std::vector<engine::WeakRef<UITweenList>> arrUITweenList;

  void PlayTweenListOpen();
  void PlayTweenListClose();
};
