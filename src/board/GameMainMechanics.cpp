// Which between-turn pieces the board holds. The steps themselves are in
// GameMainBoardMoves.cpp (rails, moving areas, rotating squares),
// GameMainCrowBag.cpp (crows, pastry bags) and GameMainSlimeFactory.cpp
// (slimes, candy factories).
#include "board/BoardManager.h"
#include "board/GameMain.h"

bool GameMain::HasRailStart() const { return BoardManager::main != nullptr && !BoardManager::main->listRailStartSlot.empty(); }

bool GameMain::HasCrow() const { return BoardManager::main != nullptr && !BoardManager::main->listCrowBlock.empty(); }

bool GameMain::HasPastryBag() const { return BoardManager::main != nullptr && !BoardManager::main->listPastryBag.empty(); }

bool GameMain::HasSlime() const { return BoardManager::main != nullptr && !BoardManager::main->listSlime.empty(); }
