/*
 * Shows the sprite for its colour and number and, when destroyed, opens the next number before it
 * counts towards the goal and leaves the board.
 */
#include "board/pieces/NumberChocolateChip.h"

#include "board/GameMain.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "foundation/Utils.h"

void NumberChocolateChip::Awake() {
  Chip::Awake();
  chipType = ChipType::NumberChocolate;
  if (spriteRenderer == nullptr) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  Utils::EnableAllSpriteRenderer(gameObject());
}

void NumberChocolateChip::Initialize(int newId, int newInOrder) {
  id = newId;
  colorID = newId;
  inOrder = newInOrder;
  // Colour 2 with number 3 gives 3 + 18 - 1 = 20, the third picture of the third block of nine. An
  // index outside the array leaves the sprite as it was.
  const int index = inOrder + 9 * id - 1;
  if (spriteRenderer != nullptr && index >= 0 && index < static_cast<int>(activeBlockSprites.size()))
    spriteRenderer->SetSprite(activeBlockSprites[static_cast<size_t>(index)]);
}

engine::Routine NumberChocolateChip::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  MatchingHold hold(this);
  co_await engine::WaitSeconds{0.1};
  if (GameMain* game = GameMain::main) {
    game->ActiveNumberChocolate(inOrder + 1);
    game->DecreaseCollect(CollectBlockType::NumberChocolate, true);
  }
  ReturnToPool();
  // Allowed to move again, since the same object may be spawned anew from the pool.
  canMove = true;
  ParentRemove();
  // The pool's take-back has already lowered the match count of this chip.
  if (isMatching) SetIsMatching(false);
}
