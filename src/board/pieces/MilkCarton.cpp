/*
 * Raises the shared milk height by one row per hit and, when it equals the target, clears away the
 * level's bells and cartons.
 */
#include "board/pieces/MilkCarton.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "engine/GameObject.h"

void MilkCarton::BlockCrush(int, int) {
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  if (destroying || game == nullptr || board == nullptr) return;
  game->curOreoMilkHeight += 1;
  board->GenerateMilkTileRow(game->curOreoMilkHeight);
  if (game->curOreoMilkHeight != game->targetOreoMilkHeight) return;
  destroying = true;
  game->canMakeOreoCracker = true;
  for (const auto& bell : board->listCowBell)
    if (engine::GameObject* b = bell.Get()) engine::GameObject::Destroy(b);
  board->listCowBell.clear();
  // Moved out first, so that removing a carton cannot disturb the list being walked.
  const auto cartons = std::move(board->listMilkCarton);
  board->listMilkCarton.clear();
  for (const auto& carton : cartons)
    if (MilkCarton* c = carton.Get()) c->DestroyMilkCarton();
}
