/*
 * Keeps a drink's level, picture and block kind in step while hits wear it down. BlockCrush
 * filters hits by event and colour, then CrushSpriteDrink takes one level; CrushByForce skips that
 * filter.
 */
#include "board/pieces/SpriteDrink.h"

#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void SpriteDrink::Initialize() {
  HoldCell();
  // Marks the current event as already counted, so the crush that is under way when the drink
  // appears cannot hurt it.
  if (GameMain::main != nullptr) eventCountBorn = GameMain::main->eventCount;
}

void SpriteDrink::Initialize(int id, int level) {
  Initialize();
  DrinkID = id;
  // Shifts 0..2 to 1..3: level 2 gives Level 3, shown by levelSprites[2].
  Level = level + 1;
  blockType = ObstacleCatalogue::KindOf(ObstacleFamily::SpriteDrink, id, Level);
}

void SpriteDrink::Start() {
  BlockInterface::Start();
  if (spriteRenderer == nullptr) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  ShowLevel();
}

void SpriteDrink::ShowLevel() {
  // The range check keeps Level 0 from becoming a huge index.
  if (spriteRenderer != nullptr && Level >= 1 && Level <= 3)
    spriteRenderer->SetSprite(levelSprites[static_cast<size_t>(Level - 1)]);
}

void SpriteDrink::BlockCrush(int fromCrushId, int subId) {
  GameMain* game = GameMain::main;
  if (game == nullptr || eventCountBorn == game->eventCount) return;
  eventCountBorn = game->eventCount;
  if (DrinkID == fromCrushId || DrinkID == subId) CrushSpriteDrink();
}

void SpriteDrink::CrushSpriteDrink() {
  if (Level <= 0) return;  // already gone: a second hit in the same frame counts nothing
  Level -= 1;
  if (Level > 0) {
    ShowLevel();
    blockType = ObstacleCatalogue::KindOf(ObstacleFamily::SpriteDrink, DrinkID, Level);
    return;
  }
  // Read before Removal, so the rescue check still has the cell's coordinates afterwards.
  Slot* cell = slot.Get();
  if (GameMain::main != nullptr) GameMain::main->DecreaseCollect(CollectBlockType::CarbonatedDrink, true);
  Removal(0);
  if (cell != nullptr && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(cell->x, cell->y);
}
