// The road of a road level: milk flows from the entry gate through every
// cell it can reach; rock candy and rail cells hold it. Reaching the exit
// gate with every rescue friend freed connects the road.
#include <cstdint>
#include <optional>

#include "level/BoardGrid.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/pieces/ConnectionObj.h"
#include "board/pieces/RescueFriend.h"
#include "engine/Routine.h"
#include "foundation/Utils.h"

namespace {

constexpr int Index(int x, int y) { return x * MapData::MaxHeight + y; }

bool Blocked(const Slot& cell) { return cell.IsExistRockCandy() || cell.isRailRoad; }

// A cell is started once: a second start would reset its first fill step
// and the milk would never move on before the cell is full.
void StartFill(Slot& cell) {
  if (!cell.isFillMellith && !cell.IsFilledMellith) cell.FillMilk();
}

// The flank through which milk may pass a diagonal: the vertical one when
// its fill has started, else the horizontal one; nullptr when neither has.
Slot* DiagonalFlank(const Slot& cell, Side side) {
  Slot* vertical = cell[Utils::SideVertical(side)];
  if (vertical != nullptr && vertical->isFillMellith) return vertical;
  Slot* horizontal = cell[Utils::SideHorizontal(side)];
  if (horizontal != nullptr && horizontal->isFillMellith) return horizontal;
  return nullptr;
}

// Everything a road pass reads beside the cells, and the board's count of
// cell changes: a pass over equal inputs, after a pass that left them
// equal, would walk the same cells and start and free nothing.
struct RoadInputs {
  const BoardManager* board = nullptr;
  const MapBoardData* data = nullptr;
  uint64_t changes = 0;
  int gates[4] = {};
  int32_t remainFriends = 0;
  bool playing = false;
  bool connected = false;
  bool connectedOnly = false;
  bool operator==(const RoadInputs&) const = default;
};

}  // namespace

engine::Routine GameMain::PennivaleRoutine() {
  const auto inputs = [this] {
    RoadInputs in;
    in.board = BoardManager::main;
    in.data = in.board != nullptr ? in.board->boardData : nullptr;
    if (in.board != nullptr) {
      in.changes = in.board->RoadChanges();
      in.remainFriends = in.board->remainRescueFriendInBoard;
    }
    if (in.data != nullptr) {
      in.gates[0] = in.data->gateEnterX;
      in.gates[1] = in.data->gateEnterY;
      in.gates[2] = in.data->gateExitX;
      in.gates[3] = in.data->gateExitY;
    }
    in.playing = isPlaying;
    in.connected = isConnectedPennivale;
    in.connectedOnly = isConnectedOnlyPennivale;
    return in;
  };
  // The inputs of the last pass, when it changed none of them.
  std::optional<RoadInputs> settled;
  co_await engine::WaitSeconds{0.6};
  for (;;) {
    if (isConnectedPennivale && isTurnResultEnd) {
      isChecked.fill(false);
      co_await waitConnectedPennivale();
      settled.reset();
    }
    const RoadInputs before = inputs();
    if (settled != before) {
      isChecked.fill(false);
      if (!isConnectedPennivale) {
        const BoardManager* board = BoardManager::main;
        const MapBoardData* data = board != nullptr ? board->boardData : nullptr;
        if (data != nullptr && (CheckPennivale(data->gateEnterX, data->gateEnterY) || RemainCheckPennivale()))
          isConnectedPennivale = true;
      }
      CheckRemainSlotHaveToFillMilk();
      if (inputs() == before) settled = before;
      else settled.reset();
    }
    co_await engine::NextFrame{};
  }
}

bool GameMain::CheckPennivale(int x, int y) {
  if (!isPlaying) return false;
  // A gate of -1 or a step off the grid names no entry of the table.
  if (!BoardGrid<bool>::Contains(x, y)) return false;
  isChecked[static_cast<size_t>(Index(x, y))] = true;
  BoardManager* board = BoardManager::main;
  Slot* cell = board != nullptr ? board->GetSlot(x, y) : nullptr;
  if (cell == nullptr || Blocked(*cell)) return false;
  StartFill(*cell);

  if (BlockInterface* block = cell->GetBlock()) {
    if (auto* friendBlock = dynamic_cast<RescueFriend*>(block)) friendBlock->Rescue();
    else if (auto* piece = dynamic_cast<ConnectionObj*>(block)) piece->Rescue();
  }

  for (Side side : Utils::allSides) {
    const int nx = x + Utils::SideOffsetX(side);
    const int ny = y + Utils::SideOffsetY(side);
    if ((*cell)[side] == nullptr || board->GetSlot(nx, ny) == nullptr) continue;
    if (isChecked[static_cast<size_t>(Index(nx, ny))]) continue;
    if (Utils::IsDiagonalSide(side) && DiagonalFlank(*cell, side) == nullptr) continue;
    if (cell->IsEnableContinuousDiagonalFill() && CheckPennivale(nx, ny)) return true;
  }

  if (board->boardData == nullptr || !board->boardData->IsExitPosition(x, y)) return false;
  isConnectedOnlyPennivale = true;
  return board->remainRescueFriendInBoard == 0;
}

bool GameMain::RemainCheckPennivale() {
  const BoardManager* board = BoardManager::main;
  if (board == nullptr) return false;
  for (size_t i = 0; i < isChecked.size(); ++i) {
    if (isChecked[i]) continue;
    const int x = static_cast<int>(i) / MapData::MaxHeight;
    const int y = static_cast<int>(i) % MapData::MaxHeight;
    const Slot* cell = board->GetSlot(x, y);
    if (cell != nullptr && cell->IsFilledMellith && CheckPennivale(x, y)) return true;
  }
  return false;
}

bool GameMain::CheckRemainSlotHaveToFillMilk() {
  const BoardManager* board = BoardManager::main;
  if (board == nullptr) return true;
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      Slot* cell = board->GetSlot(x, y);
      // A cell walked this frame was started by the walk already.
      if (cell == nullptr || Blocked(*cell) || cell->IsFilledMellith || isChecked[static_cast<size_t>(Index(x, y))])
        continue;
      for (Side side : Utils::allSides) {
        const Slot* near = (*cell)[side];
        if (near == nullptr) continue;
        if (Utils::IsDiagonalSide(side) && DiagonalFlank(*cell, side) == nullptr) continue;
        if (near->IsFilledMellith) {
          StartFill(*cell);
          break;
        }
      }
    }
  }
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      const Slot* cell = board->GetSlot(x, y);
      if (cell == nullptr || Blocked(*cell) || cell->IsFilledMellith) continue;
      for (Side side : Utils::straightSides)
        if (const Slot* near = (*cell)[side]; near != nullptr && near->IsFilledMellith) return false;
    }
  }
  return true;
}

engine::Routine GameMain::waitConnectedPennivale() {
  const MapData* level = MapData::Main();
  if (level == nullptr || level->target != GoalTarget::Pennivale) co_return;
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  for (;;) {
    if (CheckRemainSlotHaveToFillMilk() && IsCompletedThrowCollectItem() && completeBombCandyFactory) {
      if (!isConnectedPennivale) break;
      BoardManager* board = BoardManager::main;
      if (board == nullptr) break;
      co_await board->GoNextMapOrClear();
      break;
    }
    co_await engine::NextFrame{};
  }
  isConnectedPennivale = false;
  isConnectedOnlyPennivale = false;
}
