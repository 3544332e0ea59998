/*
 * Takes hold of its cell, then records the current event count and its animator.
 */
#include "board/pieces/DigBlank.h"

#include "board/GameMain.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

void DigBlank::Initialize() {
  HoldCell();
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
  changeAnimator = gameObject()->GetComponent<engine::Animator>();
}
