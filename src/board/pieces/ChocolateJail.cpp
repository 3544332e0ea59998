/*
 * Switches the cell's SlotGravity off when the jail is set up and on again half a second after the
 * first accepted hit. BlockCrush does the counting and effects at once; Open then lets go of the
 * cell before it destroys the jail.
 */
#include "board/pieces/ChocolateJail.h"

#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "engine/GameObject.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

void ChocolateJail::Initialize() {
  HoldCell();
  if (Slot* cell = slot.Get()) {
    gravity = cell->slotGravity;
    if (SlotGravity* g = gravity.Get()) g->SetEnabled(false);
  }
  aniType = AnimationController::IdleAnimationType::ChocolateJail;
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
}

void ChocolateJail::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  // A hit from the same event that set the jail up is ignored: born at count 12, say, it stands
  // until the count moves on.
  if (game == nullptr || eventCountBorn == game->eventCount || destroying) return;
  destroying = true;
  eventCountBorn = game->eventCount;
  game->PrevThrowCollectItem(CollectBlockType::ChocolateJail);
  SoundSFX::Play(SFXIndex::ChocolateJailRemove);
  Utils::DisableAllSpriteRenderer(gameObject());
  engine::GameObject* effect = GetCrushPoolObject();
  if (effect != nullptr) effect->SetPosition(gameObject()->Position() + engine::Vec3{0, 0, -1});
  game->DecreaseCollect(CollectBlockType::ChocolateJail, false);
  DespawnCrushPoolObject(effect, 1.35f);
  StartRoutine(Open());
}

engine::Routine ChocolateJail::Open() {
  co_await engine::WaitSeconds{0.5};
  LetGoOfCell();
  Slot* cell = slot.Get();
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(true);
  SlotGravity::Reshading();
  if (cell != nullptr && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(cell->x, cell->y);
  engine::GameObject::Destroy(gameObject());
}

void ChocolateJail::OnDestroy() {
  // Covers a jail destroyed before Open has finished, which would otherwise leave the cell's
  // gravity off.
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(true);
}
