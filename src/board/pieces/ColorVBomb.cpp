/*
 * Tags the chip as VBomb, also with the ColorHVBomb idle animation.
 */
#include "board/pieces/ColorVBomb.h"

void ColorVBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::VBomb;
  aniType = AnimationController::IdleAnimationType::ColorHVBomb;
}
