/*
 * Switches a cell's fall step off while the child stands and on again when it goes. Initialize
 * ties the child to its cell and parent, one counted hit starts Pop, and Pop frees the cell after
 * a short wait.
 */
#include "board/pieces/GreenSlimeChild.h"

#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"

void GreenSlimeChild::Initialize(GreenSlimeParent* parent) {
  Slot* cell = slot.Get();
  // `slot` must be set before this call; without a cell nothing is set up and the parent link
  // stays empty.
  if (cell == nullptr) return;
  parentSlime = parent;
  HoldCell();
  gravity = cell->slotGravity;
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(false);
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
}

void GreenSlimeChild::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  if (game == nullptr || destroying || eventCountBorn == game->eventCount) return;
  destroying = true;
  eventCountBorn = game->eventCount;
  StartRoutine(Pop());
  // The parent loses its breeding at the hit, not when Pop ends.
  if (GreenSlimeParent* parent = parentSlime.Get()) parent->CanBreeding = false;
}

engine::Routine GreenSlimeChild::Pop() {
  SoundSFX::Play(SFXIndex::GreenSlimeRemove);
  if (PoolExtension::IsEnablePoolGameEffect())
    if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::GreenSlimePop)) {
      e->SetPosition(gameObject()->Position());
      PoolExtension::PoolGameEffect().Despawn(e, 1.0);
    }
  co_await engine::WaitSeconds{0.333};
  LetGoOfCell();
  Slot* cell = slot.Get();
  // The fall step comes back before Reshading, and `cell` was read before Destroy, so its
  // coordinates still serve the check at the end.
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(true);
  SlotGravity::Reshading();
  engine::GameObject::Destroy(gameObject());
  if (cell != nullptr && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(cell->x, cell->y);
}

void GreenSlimeChild::OnDestroy() {
  // However the child goes, its cell may fall again.
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(true);
}
