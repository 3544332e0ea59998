#pragma once
// The plain coloured candy, and its chameleon kind.
#include <memory>

#include "board/pieces/Chip.h"
#include "engine/Math.h"

enum class SimpleChipSubType : int { None = 0, Chameleon = 1 };

class SimpleChip : public Chip {
 public:
  static constexpr engine::Vec3 CrushEffectOffsetPosition{0, -32.5f, 0};

  float chameleonChangeDelay = 1.0f;
  bool haveOCCToken = false;
  // The plus-five-moves chip.
  bool increaseMoveCount = false;
  engine::WeakRef<engine::GameObject> ObjChameleonIdle;
  engine::WeakRef<engine::GameObject> OCCToken;
  SimpleChipSubType subType = SimpleChipSubType::None;

  void Awake() override;
  void OnDespawned() override;
  // The plus-five-moves chip shows at once: it has no make effect to end its reveal.
  void ShowCreateEffect() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  void SetPowerupChameleon();
  void AttachOCCToken() {}
  virtual void DoDynamic();
  engine::Routine DestroyChipFunction() override;
  engine::Routine ChameleonChangeRandomColor();
};
