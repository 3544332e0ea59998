// The crows' and pastry bags' turns of the between-turn pass.
#include "board/BoardLockHold.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/SlotGravity.h"
#include "board/pieces/Crow.h"
#include "board/pieces/PastryBag.h"
#include "foundation/Utils.h"

engine::Routine GameMain::DoMoveCrow() {
  magicalCrowHitCount = 0;
  co_await WaitForQuiet();
  if (isGameResult) co_return;
  // While the crows walk no chip may fall and no move may start.
  BoardLockHold lock(this, true);
  if (BoardManager* board = BoardManager::main) {
    // A crow may leave the list while the others walk; walk a copy.
    const auto crows = board->listCrowBlock;
    for (const auto& ref : crows)
      if (auto* crow = dynamic_cast<Crow*>(ref.Get()); crow != nullptr && !crow->destroying) crow->MoveCrow();
  }
  co_await engine::WaitSeconds{CrowMovingTime + 0.1};
  if (magicalCrowHitCount > 0) co_await engine::WaitSeconds{0.4};
  SlotGravity::Reshading();
  lock.Release();
  co_await WaitForQuiet();
}

engine::Routine GameMain::DoShotPastryBag() {
  co_await WaitForQuiet();
  co_await Utils::WaitFor([this] { return CanIGravity(); }, 0.1);
  engine::RoutineHandle last;
  bool started = false;
  if (BoardManager* board = BoardManager::main) {
    const auto bags = board->listPastryBag;
    for (size_t i = 0; i < bags.size() && canMakeChocolateJail; ++i) {
      if (i > 0) co_await engine::NextFrame{};
      auto* bag = dynamic_cast<PastryBag*>(bags[i].Get());
      if (bag == nullptr || !canMakeChocolateJail) continue;
      last = bag->StartRoutine(bag->ShotChocolate());
      started = true;
    }
  }
  if (started) co_await last;
  canMakeChocolateJail = true;
}
