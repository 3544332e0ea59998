// The between-turn board mechanics that the turn loop starts: rails, moving
// and rotating boards. Until each is built it is a routine that ends at
// once and its board has none of its pieces, so the turn loop runs through
// it unchanged. The slimes and candy factories are in
// GameMainSlimeFactory.cpp, the crows and pastry bags in GameMainCrowBag.cpp.
#include "board/GameMain.h"
#include "board/BoardManager.h"
#include "board/MapDataMovingSlot.h"
#include "board/MapDataRotationSlot.h"

engine::Routine GameMain::DoMoveRailBoard() { co_return; }

engine::Routine GameMain::DoMoveBoard(bool) { co_return; }

engine::Routine GameMain::DoScaleMovingBoard(MapDataMovingSlot&) { co_return; }

engine::Routine GameMain::DoRotationBoard(bool) { co_return; }

engine::Routine GameMain::DoRotationBoardEachBoard(MapDataRotationSlot&, bool) { co_return; }

engine::Routine GameMain::DoScaleRotationBoard(MapDataRotationSlot&) { co_return; }


engine::Routine GameMain::DoChameleonChangeColor() { co_return; }

engine::Routine GameMain::DoMatchEndProcess() { co_return; }

bool GameMain::HasRailStart() const { return BoardManager::main != nullptr && !BoardManager::main->listRailStartSlot.empty(); }

bool GameMain::HasCrow() const { return BoardManager::main != nullptr && !BoardManager::main->listCrowBlock.empty(); }

bool GameMain::HasPastryBag() const { return BoardManager::main != nullptr && !BoardManager::main->listPastryBag.empty(); }

bool GameMain::HasSlime() const { return BoardManager::main != nullptr && !BoardManager::main->listSlime.empty(); }
