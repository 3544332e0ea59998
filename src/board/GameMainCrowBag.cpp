// The crows' and pastry bags' turns of the between-turn pass.
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/SlotGravity.h"
#include "board/pieces/Crow.h"
#include "board/pieces/PastryBag.h"
#include "foundation/Utils.h"

namespace {

// While the crows walk no chip may fall and no move may start; the board
// counts as busy so that nothing else settles meanwhile.
void HoldBoard(GameMain& game) {
  game.isPlaying = false;
  game.isLockDrop = true;
  game.animate += 1;
}

void ReleaseBoard(GameMain& game) {
  game.isLockDrop = false;
  game.isPlaying = true;
  game.animate -= 1;
}

}  // namespace

engine::Routine GameMain::DoMoveCrow() {
  magicalCrowHitCount = 0;
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  if (isGameResult) co_return;
  HoldBoard(*this);
  if (BoardManager* board = BoardManager::main) {
    // A crow may leave the list while the others walk; walk a copy.
    const auto crows = board->listCrowBlock;
    for (const auto& ref : crows)
      if (auto* crow = dynamic_cast<Crow*>(ref.Get()); crow != nullptr && !crow->destroying) crow->MoveCrow();
  }
  co_await engine::WaitSeconds{CrowMovingTime + 0.1};
  if (magicalCrowHitCount > 0) co_await engine::WaitSeconds{0.4};
  SlotGravity::Reshading();
  ReleaseBoard(*this);
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
}

engine::Routine GameMain::DoShotPastryBag() {
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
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
