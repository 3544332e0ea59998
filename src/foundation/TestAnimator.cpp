/*
 * Each Update polls the number keys and gives every listed animator that still exists at most one
 * action: keys 2 and 4 switch the same "isHint" flag on and off, 1 and 3 fire triggers, and 5
 * plays "Idle" directly.
 */
#include "foundation/TestAnimator.h"

#include "engine/Input.h"

void TestAnimator::Update() {
  using engine::Input;
  using engine::KeyCode;
  for (const engine::WeakRef<engine::Animator>& entry : testAnimators) {
    engine::Animator* ani = entry.Get();
    if (ani == nullptr) continue;
    // The lowest released key wins; one action per animator a frame.
    if (Input::GetKeyUp(KeyCode::Alpha1))
      SetAnimationClick(ani);
    else if (Input::GetKeyUp(KeyCode::Alpha2))
      SetAnimationHint(ani, true);
    else if (Input::GetKeyUp(KeyCode::Alpha3))
      SetAnimationBounce(ani);
    else if (Input::GetKeyUp(KeyCode::Alpha4))
      SetAnimationHint(ani, false);
    else if (Input::GetKeyUp(KeyCode::Alpha5))
      ani->Play("Idle");
  }
}
