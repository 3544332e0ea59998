#include "board/pieces/ChipAnimationEvent.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  if (!lookedUp_) {
    aniComponent = gameObject()->GetComponent<engine::Animator>();
    lookedUp_ = true;
  }
  // The animator changes state at once; it has no cross-fade.
  if (aniComponent != nullptr) aniComponent->Play(name);
}
