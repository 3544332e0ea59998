// The between-turn moves of the board itself: rails carry their pieces one
// cell round the ring, moving areas slide to their other end, rotating
// squares turn a quarter; the chameleon and match-end steps; and the board
// lock those steps hold.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "board/BoardManager.h"
#include "board/BoardLockHold.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SimpleChip.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

constexpr int Key(int x, int y) { return x * MapData::MaxHeight + y; }

// A wait of a float time in seconds, as meant: 0.4f is 20 frames, not 21.
engine::WaitSeconds Wait(float seconds) { return {std::round(static_cast<double>(seconds) * 1e6) / 1e6}; }

// Where a piece that jumps the rail back to its start comes in from, by the
// rail picture of the cell it lands on, in pitches.
engine::Vec3 RailEntryOffset(int railImage) {
  switch (railImage) {
    case 1: case 6: case 11: return {-1, 0, 0};
    case 2: case 8: case 9: return {1, 0, 0};
    case 3: case 7: case 10: return {0, 1, 0};
    case 4: case 5: case 12: return {0, -1, 0};
    default: return {};
  }
}

// The cells of one rail ring from its start, in rail order; empty for a ring
// that does not close on cells (it is left alone).
std::vector<Slot*> RailRing(Slot& start) {
  std::vector<Slot*> ring;
  Slot* at = &start;
  for (int step = 0; step < MapData::MaxWidth * MapData::MaxHeight; ++step) {
    ring.push_back(at);
    at = at->railNextSlot.Get();
    if (at == nullptr) return {};
    if (at == &start) return ring;
  }
  return {};
}

// Slides a piece to its new cell; one that crossed the rail's jump first
// stands one pitch outside, on the side its rail picture says.
void SlideOnRail(engine::GameObject* piece, const Slot& from, const Slot& to, const MapBoardData* data,
                 float duration) {
  if (piece == nullptr) return;
  const engine::Vec3 target = to.gameObject()->Position();
  if (std::abs(to.x - from.x) + std::abs(to.y - from.y) > 1) {
    const int image = data != nullptr ? data->railImage.Get(to.x, to.y, 0) : 0;
    piece->SetPosition(target + RailEntryOffset(image) * BoardManager::slotoffset);
  }
  engine::Tweens::Move(piece, target, duration);
}

void MoveRailRing(BoardManager& board, Slot& start, float duration) {
  const std::vector<Slot*> ring = RailRing(start);
  if (ring.size() < 2) return;
  struct Content {
    Chip* chip;
    BlockInterface* block;
    bool gravity;
  };
  std::vector<Content> carried;
  carried.reserve(ring.size());
  for (Slot* cell : ring) carried.push_back({cell->GetChip(), cell->GetBlock(), cell->gravity});
  // Each cell takes what the cell before it held; the start cell last, from
  // the end of the ring.
  for (size_t i = 1; i <= ring.size(); ++i) {
    Slot& from = *ring[i - 1];
    Slot& to = *ring[i % ring.size()];
    const Content& c = carried[i - 1];
    if (c.block != nullptr) c.block->slot = &to;
    to.SetChip(c.chip);
    to.SetBlock(c.block);
    to.gravity = c.gravity;
    if (c.chip != nullptr) SlideOnRail(c.chip->gameObject(), from, to, board.boardData, duration);
    if (c.block != nullptr) SlideOnRail(c.block->gameObject(), from, to, board.boardData, duration);
  }
}

// Every sprite under the cells, for the layer change while a square turns.
std::vector<engine::SpriteRenderer*> SpritesUnder(const std::vector<Slot*>& cells) {
  std::vector<engine::SpriteRenderer*> out;
  for (Slot* cell : cells)
    for (auto* r : cell->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) out.push_back(r);
  return out;
}

// A cell back under the cell group at its grid place, unturned and unscaled:
// a pass through a scaled or turned pivot leaves float dust in its place.
void PutBack(Slot& cell, engine::GameObject* group) {
  engine::GameObject* go = cell.gameObject();
  go->SetParent(group);
  go->SetLocalEulerAngles({});
  go->SetLocalScale({1, 1, 1});
  go->SetLocalPosition({static_cast<float>(cell.x - 4) * BoardManager::slotoffset,
                        static_cast<float>(cell.y - 4) * BoardManager::slotoffset, 0});
}

void CheckRescueEverywhere(GameMain& game) {
  if (game.countOfEachTargetCount[static_cast<size_t>(CollectBlockType::RescueGingerMan)] <= 0) return;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) game.CheckRescueGingerMan(x, y);
}

}  // namespace

// --- the board lock

void GameMain::TakeBoardLock(bool lockDrop) {
  isPlaying = false;
  if (lockDrop) isLockDrop = true;
  animate += 1;
}

void GameMain::ReleaseBoardLock(bool lockDrop) {
  if (lockDrop) isLockDrop = false;
  isPlaying = true;
  animate -= 1;
}

engine::Routine GameMain::WaitForQuiet() {
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
}

// --- rails

engine::Routine GameMain::DoMoveRailBoard() {
  co_await WaitForQuiet();
  BoardLockHold lock(this, true);
  if (BoardManager* board = BoardManager::main) {
    const std::vector<engine::WeakRef<Slot>> starts = board->listRailStartSlot;
    for (const auto& start : starts)
      if (Slot* cell = start.Get()) MoveRailRing(*board, *cell, MoveRailAnimationDuration);
  }
  co_await Wait(MoveRailAnimationDuration);
  SlotGravity::Reshading();
  lock.Release();
  co_await WaitForQuiet();
}

// --- moving areas

engine::Routine GameMain::DoMoveBoard(bool firstMove) {
  co_await WaitForQuiet();
  if (isGameResult) co_return;
  BoardLockHold lock(this, true);
  moveGeneratorPosition.clear();
  BoardManager* board = BoardManager::main;
  MapBoardData* data = board != nullptr ? board->boardData : nullptr;
  // The cells that moved, old place to new, in the order they moved.
  std::vector<std::pair<BoardPosition, BoardPosition>> moved;
  std::vector<size_t> due;
  bool listed = false;
  float longest = 0;
  if (data != nullptr) {
    for (size_t i = 0; i < data->listMovingSlot.size(); ++i) {
      const MapDataMovingSlot& area = data->listMovingSlot[i];
      if (!firstMove && !area.isTrigger) continue;
      due.push_back(i);
      SoundSFX::Play(SFXIndex::GameBoardMove);
      for (const FromToCoordinate& step : GetMovingPathEachSlot(area)) {
        listed = true;
        Slot* cell = board->GetSlot(step.FromX, step.FromY);
        const float t = board->MoveSlot(step.FromX, step.FromY, step.ToX, step.ToY, waitingTimeMovingBoardByOne,
                                        engine::Ease::OutQuad);
        // Waited for the longest slide, so no cell is still on its way.
        longest = std::max(longest, t);
        if (cell == nullptr || board->GetSlot(step.ToX, step.ToY) != cell) continue;
        const BoardPosition from(step.FromX, step.FromY), to(step.ToX, step.ToY);
        moveGeneratorPosition[from] = to;
        moved.emplace_back(from, to);
      }
    }
  }
  if (listed) {
    waitingTimeOfMoveBoard = longest;
    // The border would stand in the way of the sliding cells.
    board->OffBoardOutline();
    co_await Wait(waitingTimeOfMoveBoard);
    if (board == BoardManager::main && data == board->boardData) {
      board->DrawBoardOutline();
      board->FadeBoardOutline(true);
      for (size_t i : due) {
        data->listMovingSlot[i].MoveEndGamePlay();
        board->DrawMovingSlotOutlineEffect(data->listMovingSlot[i]);
      }
      // Refill sources and bring-down entries travel with their cells.
      for (const auto& [from, to] : moved) {
        if (board->bringDownGenerator.Get(from.x, from.y, false)) {
          board->bringDownGenerator.At(to.x, to.y) = true;
          board->bringDownGenerator.At(from.x, from.y) = false;
        }
        if (auto it = board->dicGeneratorDrop.find(from);
            it != board->dicGeneratorDrop.end() && !board->dicGeneratorDrop.contains(to)) {
          board->dicGeneratorDrop.emplace(to, it->second);
          board->dicGeneratorDrop.erase(from);
        }
        if (auto it = board->dicGeneratorSpecialDrop.find(from);
            it != board->dicGeneratorSpecialDrop.end() && !board->dicGeneratorSpecialDrop.contains(to)) {
          board->dicGeneratorSpecialDrop.emplace(to, it->second);
          board->dicGeneratorSpecialDrop.erase(from);
        }
      }
      board->RefreshNearSlots();
      CheckRescueEverywhere(*this);
    }
  }
  lock.Release();
  co_await WaitForQuiet();
}

engine::Routine GameMain::DoScaleMovingBoard(MapDataMovingSlot& movingSlot) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->slotGroup.Get() == nullptr) co_return;
  std::vector<Slot*> cells;
  for (const FromToCoordinate& step : GetMovingPathEachSlot(movingSlot))
    if (Slot* cell = board->GetSlot(step.FromX, step.FromY)) cells.push_back(cell);
  engine::GameObject* pivot = engine::GameObject::Create("scale_center", board->slotGroup.Get());
  pivot->SetPosition(board->GetSlotPosition(movingSlot.startX, movingSlot.startY));
  engine::WeakRef<engine::GameObject> pivotRef(pivot);
  std::vector<engine::WeakRef<Slot>> held(cells.begin(), cells.end());
  for (Slot* cell : cells) cell->gameObject()->SetParent(pivot);
  co_await board->TweenScaleSlot(pivot, engine::Ease::OutQuad);
  if (BoardManager::main != board) co_return;
  for (const auto& ref : held)
    if (Slot* cell = ref.Get(); cell != nullptr && board->slotGroup.Get() != nullptr)
      PutBack(*cell, board->slotGroup.Get());
  if (engine::GameObject* p = pivotRef.Get()) engine::GameObject::Destroy(p);
}

// --- rotating squares

engine::Routine GameMain::DoRotationBoard(bool firstMove) {
  co_await WaitForQuiet();
  if (isGameResult) co_return;
  if (MapBoardData* data = BoardManager::main != nullptr ? BoardManager::main->boardData : nullptr) {
    for (MapDataRotationSlot& square : data->listRotationSlot) StartRoutine(DoRotationBoardEachBoard(square, firstMove));
  }
  // Each turn holds one `animate` until it is done.
  co_await WaitForQuiet();
}

engine::Routine GameMain::DoRotationBoardEachBoard(MapDataRotationSlot& rotationSlot, bool firstMove) {
  BoardManager* board = BoardManager::main;
  if (!rotationSlot.isTrigger && !firstMove) co_return;
  if (board == nullptr || board->boardData == nullptr || board->slotGroup.Get() == nullptr) co_return;
  BoardLockHold lock(this, false);
  MapBoardData* data = board->boardData;
  engine::GameObject* group = board->slotGroup.Get();
  const int n = rotationSlot.size;
  const bool clockwise = rotationSlot.isClockwork;
  const int left = rotationSlot.Left();
  const int bottom = rotationSlot.Top() - n + 1;

  engine::GameObject* pivot = engine::GameObject::Create("rotation_center", group);
  engine::Vec3 centre = board->GetSlotPosition(rotationSlot.centerX, rotationSlot.centerY);
  // An even square turns about the corner between its four middle cells.
  if (rotationSlot.isGrid) centre = centre - engine::Vec3{BoardManager::slotoffset / 2, BoardManager::slotoffset / 2, 0};
  pivot->SetPosition(centre);
  engine::WeakRef<engine::GameObject> pivotRef(pivot);
  SoundSFX::Play(SFXIndex::GameBoardRotate);

  // New place of every cell of the square, looked up at its old place; the
  // grid codes go with it. Places off the board hold no cell.
  struct Turned {
    engine::WeakRef<Slot> cell;
    int ox, oy;
    int x, y;
    int chip;
    IBlockType block;
  };
  std::vector<Turned> turned;
  std::vector<Slot*> cells;
  std::vector<std::pair<int, int>> emptied;
  for (int u = 0; u < n; ++u)
    for (int v = 0; v < n; ++v) {
      const int ox = left + u, oy = bottom + v;
      const int nu = clockwise ? v : n - 1 - v;
      const int nv = clockwise ? n - 1 - u : u;
      const int nx = left + nu, ny = bottom + nv;
      if (!BoardGrid<bool>::Contains(ox, oy) || !BoardGrid<bool>::Contains(nx, ny)) continue;
      Slot* cell = board->slots.Get(Key(ox, oy));
      data->slots.At(nx, ny) = cell != nullptr;
      if (cell == nullptr) {
        emptied.emplace_back(nx, ny);
        continue;
      }
      turned.push_back({cell, ox, oy, nx, ny, data->chips.At(ox, oy), data->blocks.At(ox, oy)});
      cells.push_back(cell);
    }
  // The old keys leave the table together, so no lookup meets a half-turned square.
  for (const Turned& t : turned) {
    Slot* cell = t.cell.Get();
    board->slots.erase(Key(cell->x, cell->y));
  }
  for (const Turned& t : turned) {
    Slot* cell = t.cell.Get();
    cell->x = t.x;
    cell->y = t.y;
    cell->gameObject()->SetParent(pivot);
    // Chips and obstacles stay upright while the square turns under them.
    if (Chip* chip = cell->GetChip()) engine::Tweens::Rotate(chip->gameObject(), {}, 0.5).SetDelay(0.24);
    if (BlockInterface* block = cell->GetBlock())
      engine::Tweens::Rotate(block->gameObject(), {}, 0.5).SetDelay(0.24);
  }

  // The square is drawn above the board while it turns; each sprite goes
  // back to its own layer afterwards (cells and chips keep layers apart).
  board->FadeBoardOutline(false);
  std::vector<std::pair<engine::WeakRef<engine::SpriteRenderer>, std::string>> lifted;
  for (auto* r : SpritesUnder(cells)) {
    lifted.emplace_back(r, r->SortingLayerName());
    r->SetSortingLayerName("GameEffect");
  }
  engine::Tweens::Scale(pivot, 1.2f, 0.24).SetEase(engine::Ease::OutBack);
  co_await engine::WaitSeconds{0.24};
  if (engine::GameObject* p = pivotRef.Get())
    engine::Tweens::LocalRotateZ(p, clockwise ? -90.f : 90.f, RoationBoardAnimationDuration);
  co_await Wait(RoationBoardAnimationDuration);
  co_await engine::WaitSeconds{0.1};
  if (engine::GameObject* p = pivotRef.Get()) engine::Tweens::Scale(p, 1.0f, 0.24);
  co_await engine::WaitSeconds{0.24};
  if (BoardManager::main != board || board->boardData != data || board->slotGroup.Get() != group) co_return;

  for (const auto& [ref, layer] : lifted)
    if (engine::SpriteRenderer* sprite = ref.Get()) sprite->SetSortingLayerName(layer);
  // A source's place in its scripted list stays with the place, as the
  // source does: the cell that comes to stand there goes on from it.
  std::map<int, int32_t> dropIndexAt;
  for (const Turned& t : turned)
    if (Slot* cell = t.cell.Get())
      if (auto* source = cell->gameObject()->GetComponent<SlotGenerator>(); source != nullptr && source->Enabled())
        dropIndexAt[Key(t.ox, t.oy)] = source->generatorDropIndex;
  for (const Turned& t : turned) {
    Slot* cell = t.cell.Get();
    if (cell == nullptr) continue;
    data->chips.At(t.x, t.y) = t.chip;
    data->blocks.At(t.x, t.y) = t.block;
    board->slots[Key(t.x, t.y)] = cell;
    const BoardPosition at(t.x, t.y);
    const bool source = data->dicGeneratorDropBlock.contains(at) || data->dicGeneratorSpecialDropBlock.contains(at);
    auto* generator = cell->gameObject()->GetComponent<SlotGenerator>();
    if (source) {
      if (generator == nullptr) generator = cell->gameObject()->AddComponent<SlotGenerator>();
      generator->SetEnabled(true);
      cell->generator = true;
      const auto index = dropIndexAt.find(Key(t.x, t.y));
      generator->generatorDropIndex = index != dropIndexAt.end() ? index->second : 0;
    } else if (generator != nullptr) {
      cell->generator = false;
      generator->SetEnabled(false);
    }
    BoardManager::ReorderSlot(*cell);
    PutBack(*cell, group);
    if (Chip* chip = cell->GetChip()) chip->gameObject()->SetLocalEulerAngles({});
    if (BlockInterface* block = cell->GetBlock()) block->gameObject()->SetLocalEulerAngles({});
  }
  for (auto [x, y] : emptied) {
    data->chips.At(x, y) = -1;
    data->blocks.At(x, y) = IBlockType::None;
  }
  board->DrawBoardOutline();
  board->FadeBoardOutline(true);
  board->DrawRotationSlotOutlineEffect(rotationSlot);
  board->RefreshNearSlots();
  if (engine::GameObject* p = pivotRef.Get()) engine::GameObject::Destroy(p);
  CheckRescueEverywhere(*this);
  co_await engine::WaitSeconds{0.2};
  if (BoardManager::main == board && board->boardData == data) rotationSlot.MoveEndGamePlay();
  lock.Release();
}

engine::Routine GameMain::DoScaleRotationBoard(MapDataRotationSlot& rotationSlot) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->slotGroup.Get() == nullptr) co_return;
  std::vector<engine::WeakRef<Slot>> held;
  engine::GameObject* pivot = engine::GameObject::Create("scale_center", board->slotGroup.Get());
  pivot->SetPosition(board->GetSlotPosition(rotationSlot.centerX, rotationSlot.centerY));
  engine::WeakRef<engine::GameObject> pivotRef(pivot);
  const int left = rotationSlot.Left(), top = rotationSlot.Top();
  for (int x = left; x < left + rotationSlot.size; ++x)
    for (int y = top; y > top - rotationSlot.size; --y)
      if (Slot* cell = board->GetSlot(x, y)) {
        cell->gameObject()->SetParent(pivot);
        held.emplace_back(cell);
      }
  co_await board->TweenScaleSlot(pivot, engine::Ease::OutQuad);
  if (BoardManager::main != board) co_return;
  for (const auto& ref : held)
    if (Slot* cell = ref.Get(); cell != nullptr && board->slotGroup.Get() != nullptr)
      PutBack(*cell, board->slotGroup.Get());
  if (engine::GameObject* p = pivotRef.Get()) engine::GameObject::Destroy(p);
}

// --- never started by the turn loop

engine::Routine GameMain::DoChameleonChangeColor() {
  co_await WaitForQuiet();
  BoardManager* board = BoardManager::main;
  if (isGameResult || board == nullptr || board->slotGroup.Get() == nullptr) co_return;
  isPlaying = false;
  chameleonColorChanged = 0;
  for (auto& [key, ref] : board->slots)
    if (Slot* cell = ref.Get())
      if (auto* chip = dynamic_cast<SimpleChip*>(cell->GetChip())) chip->DoDynamic();
  if (chameleonColorChanged > 0) co_await engine::WaitSeconds{0.8};
  isPlaying = true;
  co_await engine::NextFrame{};
  co_await WaitForQuiet();
}

engine::Routine GameMain::DoMatchEndProcess() {
  co_await WaitForQuiet();
  BoardManager* board = BoardManager::main;
  if (board != nullptr && !board->listCandyFactory.empty()) co_await DoBombCandyFactory();
  co_await Utils::WaitFor([this] { return SpewingCandyFactoryCount == 0; }, 0.2);
  // A digging level scrolls on while its dig blocks stand near the entering edge.
  if (const MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Digging)
    if (BoardManager* now = BoardManager::main; now != nullptr && CheckDiggingCondition())
      co_await now->ProcessDigMoveNextLine();
}
