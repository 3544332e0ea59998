/*
 * Holds its cell until Rescue throws the object itself to the PennivaleConnect goal and frees the
 * cell.
 */
#include "board/pieces/ConnectionObj.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"

void ConnectionObj::Initialize() {
  HoldCell();
  if (Slot* cell = slot.Get()) cell->RockCandyRemove();
}

void ConnectionObj::Rescue() {
  if (destroying) return;
  destroying = true;
  BoardManager::RoadChanged();
  for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetSortingLayerName("GameEffect");
  if (GameMain::main != nullptr)
    GameMain::main->ThrowCollectItem(gameObject(), CollectBlockType::PennivaleConnect, 0.1f, std::nullopt);
  // The cell is let go before Reshading, so the pass runs on a board without this piece.
  LetGoOfCell();
  SlotGravity::Reshading();
}
