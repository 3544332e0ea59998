// The move finder, the shuffles and the hint.
#include "board/GameMain.h"

std::vector<GameMain::Move> GameMain::FindMoves(bool) { return {}; }

engine::Routine GameMain::Shuffle(bool) { co_return; }
