/*
 * Holds its cell until RemoveBlock gives the cell back its gravity and despawns the box.
 */
#include "board/pieces/FruitsBox.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"

void FruitsBox::Initialize() {
  HoldCell();
  SlotGravity::Reshading();
}

void FruitsBox::RemoveBlock() {
  if (ContentAssistant::main != nullptr) ContentAssistant::main->GetItem("BlockCrush", gameObject()->Position());
  // Set before Reshading, so that pass already runs with the cell's gravity on.
  if (Slot* cell = slot.Get()) cell->gravity = true;
  SlotGravity::Reshading();
  if (PoolExtension::IsEnablePoolGameBlocks() && PoolExtension::PoolGameBlocks().IsSpawned(gameObject()))
    PoolExtension::PoolGameBlocks().Despawn(gameObject());
}
