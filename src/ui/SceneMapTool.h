#pragma once
// The editor build's root, in its first scene: at its first frame it becomes
// the switcher's MapTool root. Kept at every scene change, so a test play
// returns to it.
#include "ui/SceneClass.h"

class SceneMapTool : public SceneClass {
 public:
  SceneMapTool() { DontDestroyAtSceneChange = true; }
  void Start() override;
};
