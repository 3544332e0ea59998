// The change to the next sub-board of a level: once the board is still, the
// next sub-board is built beyond the old exit gate and the cameras slide over
// to it; the old board goes when the slide is done.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/pieces/Chip.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SpawnPool.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"
#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "ui/CPanelGameUI.h"

BoardManager::SubBoardHooks BoardManager::subBoardHooks;
static const engine::ClassStateReset kSubBoardHooksReset{"BoardManager::subBoardHooks",
                                                         [] { BoardManager::subBoardHooks = {}; }};

void BoardManager::EnableHudMasking(int maskingType) {
  if (CPanelGameUI* hud = CPanelGameUI::Instance())
    hud->EnableGameCameraMasking(static_cast<CPanelGameUI::GameCameraMaskingType>(maskingType));
}

void BoardManager::DisableHudMasking() {
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->DisableGameCameraMasking();
}

namespace {

// Every object under `root`, parents before their children.
void CollectUnder(engine::GameObject* root, std::vector<engine::GameObject*>& out) {
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->Child(i);
    out.push_back(child);
    CollectUnder(child, out);
  }
}

// Hands every pooled object under `root` back to its pool, children first:
// a pooled child of a pooled parent would otherwise wait in the wrong pool.
void ReturnPooledUnder(engine::GameObject* root) {
  std::vector<engine::GameObject*> found;
  CollectUnder(root, found);
  engine::SpawnPool* pools[] = {PoolExtension::FindPoolGameBlocks(), PoolExtension::FindPoolGameEffect()};
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    for (engine::SpawnPool* pool : pools)
      if (pool != nullptr && pool->IsSpawned(*it)) {
        pool->Despawn(*it);
        break;
      }
}

// The items the build of `data` takes by name that read nothing of the
// board when they are made, in the order the build asks for them: the cells
// with their rock candy, the cells' milk layers, the walls, the border.
std::vector<std::string> PlainItemsOf(const BoardManager& board, const MapBoardData& data, int mapIndex,
                                      GoalTarget target) {
  std::vector<std::string> items;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      if (!data.GetSlot(x, y)) continue;
      items.emplace_back(data.rail.At(x, y) ? "SlotEmptyRail" : "SlotEmpty");
      if (!data.rail.At(x, y) && data.rockCandyTile.At(x, y) > 0) items.emplace_back("RockCandy");
    }
  if (target == GoalTarget::Pennivale || target == GoalTarget::CollectCracker)
    for (int x = 0; x < MapData::MaxWidth; ++x)
      for (int y = 0; y < MapData::MaxHeight; ++y)
        if (data.GetSlot(x, y)) items.emplace_back("MilkLayer");
  for (int x = 0; x < MapData::MaxWidth - 1; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (data.wallsV.At(x, y)) items.emplace_back("Wall");
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight - 1; ++y)
      if (data.wallsH.At(x, y)) items.emplace_back("Wall");
  for (const BoardManager::OutlinePiece& p : BoardManager::OutlinePiecesOf(data, mapIndex))
    items.push_back(board.BoardOutlineObjects[static_cast<size_t>(p.piece)]);
  return items;
}

// Makes the next board's plain items a few a frame while the change waits,
// so the frame that builds the board only wakes them. The last asked for is
// made first: the copy made last wakes first, so each one the build asks
// for is then the newest of its kind.
engine::Routine PrepareItems(std::vector<std::string> items) {
  constexpr size_t kPerFrame = 8;
  for (size_t made = 0; made < items.size();) {
    ContentAssistant* content = ContentAssistant::main;
    if (content == nullptr) co_return;
    for (const size_t end = std::min(items.size(), made + kPerFrame); made < end; ++made)
      content->Prepare(items[items.size() - 1 - made]);
    co_await engine::NextFrame{};
  }
}

// The plain chips the build of `data` will most likely take, by colour: the
// fixed ones, and the drawn ones shared out by the colour weights with a
// margin. Only a guess: the draws are made by the build.
std::array<int, 6> ChipsLikelyIn(const MapBoardData& data) {
  std::array<int, 6> chips{};
  int drawn = 0;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      if (!data.GetSlot(x, y)) continue;
      const IBlockType block = data.blocks.At(x, y);
      if (block != IBlockType::None && BoardCodeTable::BlockLayer(block) != 2) continue;
      const int code = data.GetChip(x, y);
      // No chip: a plain cell left empty, or the two codes that are no plain chip.
      if ((code < 0 && block == IBlockType::None) || code == 9 || code == 10) continue;
      if (code >= 1 && code <= 6) {
        chips[static_cast<size_t>(code - 1)] += 1;
      } else {
        drawn += 1;
      }
    }
  int weights = 0;
  for (const int w : data.dropBlockProb) weights += std::max(0, w);
  // A colour's share of the drawn chips and a quarter more, rounded up.
  if (weights > 0)
    for (size_t c = 0; c < chips.size(); ++c)
      if (const int w = std::max(0, data.dropBlockProb[c]); w > 0)
        chips[c] += (drawn * w * 5 + weights * 4 - 1) / (weights * 4);
  return chips;
}

// Makes the plain chips the next board will likely take, a few a frame, as
// idle copies in the chip pool that step as if made by the build.
engine::Routine PrepareChips(std::array<int, 6> chips) {
  constexpr int kPerFrame = 8;
  for (int colour = 0; colour < static_cast<int>(chips.size()); ++colour) {
    const std::string& name = BoardManager::SimpleChipTemplate(colour);
    for (;;) {
      engine::SpawnPool* pool = PoolExtension::FindPoolGameBlocks();
      if (pool == nullptr) co_return;
      const int missing = chips[static_cast<size_t>(colour)] - pool->DespawnedCount(name);
      if (missing <= 0) break;
      for (int made = 0; made < std::min(missing, kPerFrame); ++made)
        if (!pool->PrepareAhead(name)) co_return;
      co_await engine::NextFrame{};
    }
  }
}

engine::Vec3 SideVector(Side side) {
  return {static_cast<float>(Utils::SideOffsetX(side)), static_cast<float>(Utils::SideOffsetY(side)), 0};
}

}  // namespace

engine::Routine BoardManager::GoNextMapOrClear() {
  CurrentMapIndex += 1;
  MapData* level = MapData::Main();
  if (level == nullptr || CurrentMapIndex >= level->SubMapCount()) co_return;
  // A faulty next sub-board is found before anything of the old one goes:
  // the old board stays in view while the level ends as one that does not
  // read at its start, so the road never connects to nothing again.
  const size_t next = static_cast<size_t>(level->currentBoardDataIndex + 1);
  try {
    if (next >= level->listBoardData.size() || level->listBoardData[next] == nullptr)
      throw LevelDataError("no sub-board " + std::to_string(next));
    CheckBuildable(*level->listBoardData[next], CurrentMapIndex);
  } catch (const LevelDataError& e) {
    CurrentMapIndex -= 1;
    if (GameMain* game = GameMain::main)
      game->ReportUnplayableLevel(std::string("next sub-board cannot be built: ") + e.what());
    else
      engine::Log::Error(std::string("next sub-board cannot be built: ") + e.what());
    co_return;
  }
  co_await MoveNextMap();
}

engine::Routine BoardManager::MoveNextMap() {
  GameMain* game = GameMain::main;
  MapData* level = MapData::Main();
  if (game == nullptr || level == nullptr) co_return;
  co_await Utils::WaitFor([game] { return game->CanIWait(); }, 0.1);

  game->IsMovingNextMap = true;
  const size_t nextIndex = static_cast<size_t>(level->currentBoardDataIndex + 1);
  engine::RoutineHandle preparing, preparingChips;
  if (nextIndex < level->listBoardData.size() && level->listBoardData[nextIndex] != nullptr) {
    const MapBoardData& next = *level->listBoardData[nextIndex];
    preparing = StartRoutine(PrepareItems(PlainItemsOf(*this, next, CurrentMapIndex, level->target)));
    preparingChips = StartRoutine(PrepareChips(ChipsLikelyIn(next)));
  }
  co_await engine::WaitSeconds{0.75};

  if (subBoardHooks.enableGameCameraMasking) subBoardHooks.enableGameCameraMasking(SubBoardHooks::kMaskPennivale);
  // Nothing on the old board falls any more.
  for (auto& [key, ref] : slots)
    if (Slot* cell = ref.Get())
      if (SlotGravity* gravity = cell->gameObject()->GetComponent<SlotGravity>()) {
        engine::GameObject::Destroy(gravity);
        cell->slotGravity = nullptr;
      }
  oldSlotGroup = slotGroup;
  slotGroup = nullptr;
  co_await engine::NextFrame{};

  game->SetBestMovesNull();
  const Side exitSide =
      boardData != nullptr ? GetGateDirection(boardData->gateExitX, boardData->gateExitY) : Side::Right;
  level->currentBoardDataIndex += 1;
  level->currentLineDataIndex = 0;
  // What the build would take over or destroy stays with the old board and
  // goes with it: its outline, the gates, the rescue figures and their group.
  std::vector<engine::WeakRef<engine::GameObject>> heldAside;
  for (auto* ref : {&BoardOutlineGroup, &objPennivaleGateEnter, &objPennivaleGateExit, &objPennivaleGateExitArrow,
                    &rescueGingerManGroup}) {
    heldAside.push_back(*ref);
    ref->Reset();
  }
  ObjRescueGingerMan.clear();
  {
    struct Building {
      bool& flag;
      explicit Building(bool& f) : flag(f) { flag = true; }
      ~Building() { flag = false; }
    } building(buildingNextMap_);
    CreateBoard();
  }
  // What the build did not take (a level of another shape than foreseen).
  preparing.Stop();
  preparingChips.Stop();  // the chips made ahead wait in their pool for later spawns
  if (ContentAssistant* content = ContentAssistant::main) content->DropPrepared();

  engine::GameObject* oldGroup = oldSlotGroup.Get();
  engine::GameObject* newGroup = slotGroup.Get();
  const engine::Vec3 shift = SideVector(exitSide) * kNextMapDistance;
  if (newGroup != nullptr && oldGroup != nullptr) newGroup->SetPosition(oldGroup->Position() + shift);
  // The effect camera draws the board's effects over the main camera's view,
  // so both travel together.
  std::vector<engine::GameObject*> cameras;
  if (engine::Camera* mainCamera = engine::Camera::Main()) cameras.push_back(mainCamera->gameObject());
  if (engine::Camera* effect = game->GameEffectCamera; effect != nullptr && effect != engine::Camera::Main())
    cameras.push_back(effect->gameObject());
  for (engine::GameObject* camera : cameras) engine::Tweens::Move(camera, camera->Position() + shift, 1.0);
  co_await engine::WaitSeconds{1.0};

  engine::GameObject* old = oldSlotGroup.Get();
  // Pieces that stood off the old board go on their own; the rest go with it.
  for (auto& ref : heldAside)
    if (engine::GameObject* go = ref.Get(); go != nullptr && (old == nullptr || !go->IsChildOf(old)))
      engine::GameObject::Destroy(go);
  ReleaseOldSlotGroup();
}

void BoardManager::ReleaseOldSlotGroup() {
  // Over, also when the level was left before the old board was put aside.
  if (GameMain* game = GameMain::main) game->IsMovingNextMap = false;
  engine::GameObject* old = oldSlotGroup.Get();
  if (old == nullptr) return;
  // Chips leaving the old cells must not write the new board's grid, now
  // or when they come out of the pool again on the new board.
  MapBoardData* live = boardData;
  boardData = nullptr;
  for (Slot* cell : old->GetComponentsInChildren<Slot>(true))
    if (Chip* chip = cell->GetChip()) chip->ParentRemove();
  ReturnPooledUnder(old);
  boardData = live;
  // Off at once: until its deferred destruction it would still step.
  old->SetActive(false);
  engine::GameObject::Destroy(old);
  oldSlotGroup = nullptr;
  if (subBoardHooks.disableGameCameraMasking) subBoardHooks.disableGameCameraMasking();
}
