#pragma once
// Base of every scene root: a component on the root object of a scene kind.
// Its creation step (Awake) makes it the switcher's current root; the
// switcher then registers it under the kind asked for and runs its show
// step, and, when the kind is left, its two hide steps before it keeps the
// root (inactive, with every object its scene built) or destroys it together
// with its scene.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class SceneClass : public engine::Component {
 public:
  // Left, the root is only deactivated and stays registered for reuse.
  bool DontDestroyAtSceneChange = false;

  void Awake() override;
  // Started and waited for by the switcher; the base waits one frame.
  virtual engine::Routine OnSceneShow();
  virtual void OnSceneHideStart() {}
  virtual void OnSceneHideEnd() {}

  // Deactivates the root and the other top objects of its scene, to be
  // brought back by Reactivate.
  void Keep();
  void Reactivate();
  // Destroys the root; a scene of its own (not the first scene, not the
  // never-unloaded one) goes with it.
  void Drop();

 private:
  std::vector<engine::WeakRef<engine::GameObject>> kept_;
};
