#pragma once
// An overlay layer for full-screen effects (the ribbon fireworks of a
// reward). Its object is active only while an effect runs; showObjCount
// counts them.
#include <string>

#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

class UIOverlayEffectManager : public MonoSingleton<UIOverlayEffectManager> {
 public:
  static constexpr const char* kRibbonFireworks = "UIOverlayEffectManager/RibbonFireworks";
  static constexpr double kFireworksSeconds = 3.2;

  engine::WeakRef<engine::GameObject> posParent;
  int showObjCount = 0;
  // The template of the ribbon fireworks (engine::Templates).
  std::string ribbonFireworksTemplate = kRibbonFireworks;

  // The layer under `parent`, inactive; it makes its overlay canvas when it wakes.
  static UIOverlayEffectManager* Build(engine::GameObject* parent);

  void Awake() override;
  void ShowEffectRibbonFireworks();
  void StartEffect();
  void EndEffect();
  void Reset();

 private:
  engine::Routine RibbonFireworks();
};
