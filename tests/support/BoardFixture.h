#pragma once
// Board tests start from a live level scene: the three pools, GameMain,
// BoardManager, the template registry and a HUD, with the pieces' templates
// registered. Build() lays a small board written as the level's own cell
// codes, top row first, at the bottom left of the 9 by 9 grid (the rest of the
// grid has no cells), through the same reader as shipped levels. It uses the
// level-row helper of tests/board, so only the board suite includes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/LevelFixture.h"
#include "board/MapBoardData.h"
#include "board/MapData.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/Wall.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/PieceTemplates.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "support/EngineFixture.h"
#include "ui/CPanelGameUI.h"

class BoardTest : public EngineTest {
 protected:
  static constexpr engine::Vec3 kHudPosition{0, 700, 0};

  GameMain* game = nullptr;
  BoardManager* board = nullptr;
  CPanelGameUI* hud = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    MapData::ResetClassState();
    Slot::ResetClassState();
    PieceTemplates::Register();
    for (const char* pool : {"Blocks", "GameEffect", "GamePlaying"})
      engine::GameObject::Create(std::string("Pool_") + pool)->AddComponent<engine::SpawnPool>(pool);
    engine::GameObject* scene = engine::GameObject::Create("Game");
    game = scene->AddComponent<GameMain>();
    board = scene->AddComponent<BoardManager>();
    scene->AddComponent<ContentAssistant>();
    engine::GameObject* ui = engine::GameObject::Create("HUD");
    ui->SetPosition(kHudPosition);
    hud = ui->AddComponent<CPanelGameUI>();
    game->isPlaying = true;
  }

  void TearDown() override {
    MapData::ResetClassState();
    Slot::ResetClassState();
    EngineTest::TearDown();
  }

  // Rows of cell codes, top row first; "R" a random chip, "N1".."N6" a colour,
  // "E" no chip, "0" no cell, "O..." an obstacle, ":DR" a drop direction ...
  void Build(const std::vector<std::string>& rowsTopFirst, GoalTarget target = GoalTarget::Score) {
    std::vector<std::string> rows(9 - rowsTopFirst.size(), Codes({}));
    for (const auto& row : rowsTopFirst) rows.push_back(Codes(row));
    PacketGameMapData row;
    row.gid = 1;
    row.mid = 1;
    row.board_data = LevelFixture::BoardText(rows);
    MapData::main = std::make_unique<MapData>();
    MapData::main->target = target;
    MapData::main->listBoardData.clear();
    MapData::main->listBoardData.push_back(std::make_unique<MapBoardData>(row));
    MapBoardData& data = *MapData::main->listBoardData.front();
    data.InitForGamePlay();
    data.FirstChipGeneration();
    board->boardData = &data;

    engine::GameObject* group = engine::GameObject::Create("Slots");
    board->slotGroup = group;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        if (!data.GetSlot(x, y)) continue;
        engine::GameObject* item = ContentAssistant::main->GetItem("SlotEmpty");
        item->SetName("Slot_" + std::to_string(x) + "x" + std::to_string(y));
        item->SetParent(group, false);
        item->SetLocalPosition({(x - 4) * BoardManager::slotoffset, (y - 4) * BoardManager::slotoffset, 0});
        Slot* cell = item->GetComponent<Slot>();
        cell->x = x;
        cell->y = y;
        cell->SetDropDirection(data.dropDirection.At(x, y));
        cell->SetDropLock(data.dropLock.At(x, y));
        board->slots[x * 9 + y] = cell;
      }
    }
    for (auto& [key, cell] : board->slots) cell->Initialize();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        if (data.wallsV.At(x, y)) AddWall(x, y, false);
        if (data.wallsH.At(x, y)) AddWall(x, y, true);
      }
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Slot* cell = board->GetSlot(x, y); cell != nullptr && data.blocks.At(x, y) != IBlockType::None)
          AddBlock(cell, data.blocks.At(x, y), data.inOrder.At(x, y));
    SlotGravity::Reshading();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        Slot* cell = board->GetSlot(x, y);
        const int c = data.GetChip(x, y);
        if (cell == nullptr || c < 0 || c == 9 || c == 10) continue;
        if (BlockInterface* b = cell->GetBlock(); b != nullptr && !MapData::IsBlockTypeIncludingChip(b->blockType))
          continue;
        board->GetNewSimpleChip(x, y, cell->gameObject()->Position(), c);
      }
    game->EventCounter();
  }

  // Steps one frame, then until nothing falls, matches or flies; the frames
  // stepped, or -1 when the board did not settle within `frames`.
  int Settle(int frames = 500) {
    engine::Engine::Step();
    const int more = engine::Engine::StepUntil(
        [this] { return game->CanIWait() && game->IsCompletedThrowCollectItem(); }, frames);
    return more < 0 ? -1 : more + 1;
  }

  Slot* At(int x, int y) const { return board->GetSlot(x, y); }
  Chip* ChipAt(int x, int y) const {
    Slot* cell = At(x, y);
    return cell != nullptr ? cell->GetChip() : nullptr;
  }
  int Goal(CollectBlockType type) const { return game->countOfEachTargetCount[static_cast<size_t>(type)]; }
  void SetGoal(CollectBlockType type, int count) {
    game->countOfEachTargetCount[static_cast<size_t>(type)] = count;
    game->countOfEachTargetCountPreValue[static_cast<size_t>(type)] = count;
  }

 private:
  static std::string Codes(const std::string& row) {
    std::string out = row;
    int n = 0;
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != ' ' && (i == 0 || row[i - 1] == ' ')) ++n;
    for (; n < 9; ++n) out += " 0";
    return out;
  }

  void AddWall(int x, int y, bool horizontal) {
    engine::GameObject* item = ContentAssistant::main->GetItem("Wall");
    Wall* wall = item->GetComponent<Wall>();
    wall->x = x;
    wall->y = y;
    wall->h = horizontal;
    wall->Initialize();
  }

  // The item of each obstacle kind, as the board build names them.
  static std::string ItemOf(IBlockType kind) {
    const int k = static_cast<int>(kind);
    const char* letters[6] = {"R", "O", "Y", "G", "B", "P"};
    if (kind == IBlockType::ChocolateJail) return "ChocolateJail";
    if (k >= 9 && k <= 11) return "Obstacle_Crunky_lv" + std::to_string(k - 8);
    if (kind == IBlockType::RescueFriend) return "Obstacle_gingerman_idle";
    if (k >= 21 && k <= 23) return "Obstacle_D_normal_lv" + std::to_string(k - 20);
    if (k >= 24 && k <= 26) return "Obstacle_D_normal_Candy_lv" + std::to_string(k - 23);
    if (k >= 27 && k <= 35) return "Obstacle_D_Question_b" + std::to_string((k - 27) / 3 + 1) + "_lv" + std::to_string((k - 27) % 3 + 1);
    if (kind == IBlockType::DiggingBlank) return "Obstacle_D_Blank";
    if (kind == IBlockType::MilkCarton) return "Obstacle_MilkCarton";
    if (kind == IBlockType::Pocket) return "Obstacle_Pocket";
    if (k >= 42 && k <= 50)
      return "Obstacle_D_normal_Treasure_G" + std::to_string((k - 42) / 3 + 1) + "_lv" + std::to_string((k - 42) % 3 + 1);
    if (k >= 51 && k <= 68) return std::string("Obstacle_Sprite_Drink_") + letters[(k - 51) / 3];
    if (k >= 69 && k <= 75) return "Obstacle_Number_Chocolate";
    return "";
  }

  void AddBlock(Slot* cell, IBlockType kind, int inOrder) {
    const std::string name = ItemOf(kind);
    if (name.empty()) return;
    engine::GameObject* item = ContentAssistant::main->GetItem(name, cell->gameObject()->Position());
    item->SetParent(cell->gameObject());
    BlockInterface* block = item->GetComponent<BlockInterface>();
    block->slot = cell;
    const int k = static_cast<int>(kind);
    if (auto* drink = dynamic_cast<SpriteDrink*>(block)) {
      drink->Initialize((k - 51) / 3, (k - 51) % 3);
      cell->SetBlock(block);
    } else if (auto* chocolate = dynamic_cast<NumberChocolateBlock*>(block)) {
      chocolate->Initialize(k == 69 ? board->boardData->GetRandomChip() : k - 70, inOrder);
      cell->SetBlock(block);
      board->listNumberChocolate.push_back(chocolate);
    } else {
      cell->SetBlock(block);
      block->Initialize();
      if (auto* carton = dynamic_cast<MilkCarton*>(block)) board->listMilkCarton.push_back(carton);
      if (kind == IBlockType::RescueFriend) board->remainRescueFriendInBoard += 1;
    }
  }
};
