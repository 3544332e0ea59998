// The slimes' breeding and the candy factories' burst, between turns.
#include <vector>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/pieces/CandyFactory.h"
#include "board/pieces/GreenSlimeParent.h"
#include "engine/Routine.h"
#include "foundation/Utils.h"

engine::Routine GameMain::DoBreedingSlime() {
  co_await WaitForQuiet();
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  // Each parent breeds on the board as the ones before it left it; the
  // step does not wait for them.
  const std::vector<engine::WeakRef<BlockInterface>> parents = board->listSlime;
  for (size_t i = 0; i < parents.size(); ++i) {
    if (auto* parent = dynamic_cast<GreenSlimeParent*>(parents[i].Get())) parent->StartRoutine(parent->DoBreeding());
    if (i + 1 < parents.size()) co_await engine::NextFrame{};
  }
}

engine::Routine GameMain::DoBombCandyFactory() {
  canBombCandyFactory = true;
  completeBombCandyFactory = false;
  const auto busy = [this] {
    if (!CanIWait()) return true;
    BoardManager* board = BoardManager::main;
    if (board == nullptr) return false;
    for (const auto& ref : board->listCandyFactory)
      if (auto* factory = dynamic_cast<CandyFactory*>(ref.Get()); factory != nullptr && !factory->completeBombCandyFactory)
        return true;
    return false;
  };
  while (busy()) co_await engine::NextFrame{};
  completeBombCandyFactory = true;
  canBombCandyFactory = false;
}
