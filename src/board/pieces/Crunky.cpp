/*
 * Takes one hit point per board event, and at zero counts the goal once and removes the block.
 */
#include "board/pieces/Crunky.h"

#include "board/GameMain.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "foundation/SoundSFX.h"

void Crunky::Initialize() {
  HoldCell();
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
  changeAnimator = gameObject()->GetComponent<engine::Animator>();
}

void Crunky::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  // Hits that share one event count as one: at level 2, hits at counts 5, 5 and 6 leave 1, 1 and
  // 0.
  if (game == nullptr || eventCountBorn == game->eventCount) return;
  eventCountBorn = game->eventCount;
  level -= 1;
  SoundSFX::PlayCap(SFXIndex::CrackerRemove);
  if (changeAnimator != nullptr) changeAnimator->SetTrigger("SetLevelDown");
  if (level == 0 && !destroying) {
    destroying = true;
    game->DecreaseCollect(CollectBlockType::Crunky, true);
    Removal(1.0);
  }
}
