/*
 * Checks each frame for an exit cell, then collects the piece once: the goal count drops first,
 * and the pool gets the object back a frame later.
 */
#include "board/pieces/OreoCracker.h"

#include "board/GameMain.h"
#include "board/pieces/BringDownChip.h"

void OreoCracker::Awake() {
  Chip::Awake();
  chipType = ChipType::OreoCracker;
  destroyable = false;
}

void OreoCracker::Update() {
  Chip::Update();
  // A falling cracker is collected too.
  if (destroing || !BringDownChip::OnExitCell(*this)) return;
  // Set before the routine starts, so later frames cannot collect it twice.
  destroing = true;
  StartRoutine(CollectChip());
}

engine::Routine OreoCracker::CollectChip() {
  if (GameMain* game = GameMain::main) game->targetBringDownRemainCount -= 1;
  ParentRemove();
  co_await engine::NextFrame{};
  if (GameMain* game = GameMain::main) game->DecreaseCollect(CollectBlockType::OreoCracker, true);
  ReturnToPool();
}
