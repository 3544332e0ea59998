#pragma once
// A debug component: the number keys 1..5 of the main keyboard row, on their
// release, drive the listed animators through the chip animation triggers,
// so a look can be checked by hand.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

class TestAnimator : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::Animator>> testAnimators;

  void Update() override;

  static void SetAnimationClick(engine::Animator* ani) { ani->SetTrigger("setClick"); }
  static void SetAnimationHint(engine::Animator* ani, bool active) { ani->SetBool("isHint", active); }
  static void SetAnimationBounce(engine::Animator* ani) { ani->SetTrigger("setBounce"); }
};
