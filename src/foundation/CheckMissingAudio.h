#pragma once
// Sits on scene objects; its start runs the clip check, which has nothing to
// check, since the clips belong to the sound manager.
#include "engine/Component.h"

class CheckMissingAudio : public engine::Component {
 public:
  void Start() override;
};
