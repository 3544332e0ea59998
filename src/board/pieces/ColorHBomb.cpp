/*
 * Tags the chip as HBomb and picks the ColorHVBomb idle animation.
 */
#include "board/pieces/ColorHBomb.h"

void ColorHBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::HBomb;
  aniType = AnimationController::IdleAnimationType::ColorHVBomb;
}
