/*
 * Keeps a numbered block closed until its number is called, then puts a pooled chip of the same
 * colour and number into the cell and removes itself.
 */
#include "board/pieces/NumberChocolateBlock.h"

#include <string>

#include "board/Slot.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "board/pieces/PieceTemplates.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"

void NumberChocolateBlock::Initialize(int id, int order) {
  Initialize();
  colorID = id;
  inOrder = order;
  // The colour picks the kind: id 2 gives NumberChocolate_3.
  blockType = ObstacleCatalogue::KindOf(ObstacleFamily::NumberChocolate, id, 0);
}

void NumberChocolateBlock::Start() {
  BlockInterface::Start();
  if (spriteRenderer == nullptr) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  // Numbers count from 1 and pictures from 0, so number 3 takes picture 2; a number outside 1 to 9
  // keeps the present sprite.
  if (spriteRenderer != nullptr && inOrder >= 1 && inOrder <= 9)
    spriteRenderer->SetSprite(deactiveBlockSprites[static_cast<size_t>(inOrder - 1)]);
}

void NumberChocolateBlock::ActiveNumberChocolate(int order) {
  if (inOrder != order) return;
  Slot* cell = slot.Get();
  const std::string name = PieceTemplates::BlockPoolName(SpawnStringBlockType::NumberChocolate);
  if (cell != nullptr && !name.empty() && PoolExtension::IsEnablePoolGameBlocks()) {
    if (engine::GameObject* go = PoolExtension::PoolGameBlocks().Spawn(name, gameObject()->Position())) {
      go->SetName("NumberChocolate_" + std::to_string(cell->x) + "x" + std::to_string(cell->y));
      if (auto* chip = go->GetComponent<NumberChocolateChip>()) {
        chip->Initialize(colorID, inOrder);
        cell->SetChip(chip);
      } else {
        PoolExtension::PoolGameBlocks().Despawn(go);
      }
    }
  }
  // Reached even when no chip could be made, so the block goes either way; the flag keeps a second
  // call from removing it twice.
  if (!destroying) {
    destroying = true;
    Removal(0);
  }
}
