#pragma once
// Group settings for the UI elements at and below its object: the alpha
// multiplies their colours, `interactable` off makes their widgets
// non-interactable, `blocksRaycasts` off lets the pointer through them.
// Groups above multiply in, unless ignoreParentGroups is set. A fade tween
// on the group fades the whole panel (it is IColorable through its alpha).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiChanges.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public IColorable {
 public:
  float alpha = 1;
  bool interactable = true;
  HitSetting<bool> blocksRaycasts = true;
  HitSetting<bool> ignoreParentGroups = false;

  void OnEnable() override;
  void OnDisable() override;

  Color GetColor() const override { return {1, 1, 1, alpha}; }
  void SetColor(const Color& color) override { alpha = color.a; }

  // The combined settings of the enabled groups on `go` and above it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectAt(const GameObject* go);
  // One step down the tree: `parent` combined with the groups on `go`.
  static Effect Combine(const Effect& parent, const GameObject* go);
};

}  // namespace engine
