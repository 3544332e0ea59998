#pragma once
// Board tests start from the game's own level scene (LevelScene: cameras,
// pools, GameMain, BoardManager, the swap animator, the input controller and
// the HUD). Build() lays a small board written as the level's own cell
// codes, top row first, at the bottom left of the 9 by 9 grid (the rest of the
// grid has no cells), through the same reader as shipped levels. It uses the
// level-row helper of tests/board, so only the board suite includes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "board/LevelFixture.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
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
#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "ui/CPanelGameUI.h"

class BoardTest : public EngineTest {
 protected:
  static constexpr engine::Vec3 kHudPosition{0, LevelScene::kBoardY, 0};
  // 0.2 s at the fixed step of 50 frames a second.
  static constexpr int kSettledFrames = 10;

  LevelScene::Pieces levelScene;
  GameMain* game = nullptr;
  BoardManager* board = nullptr;
  CPanelGameUI* hud = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Missing sound clips and the like are no news in a board test.
    engine::Log::SetLevel(engine::LogLevel::Off);
    levelScene = LevelScene::Build();
    game = levelScene.game;
    board = levelScene.board;
    hud = levelScene.hud;
    game->isPlaying = true;
  }

  // Rows of cell codes, top row first; "R" a random chip, "N1".."N6" a colour,
  // "E" no chip, "0" no cell, "O..." an obstacle, ":DR" a drop direction ...
  // `drop` is the row's generator lists ("xy=e:e:...", "GS|xy=code-weight:...").
  void Build(const std::vector<std::string>& rowsTopFirst, GoalTarget target = GoalTarget::Score,
             const std::string& drop = "") {
    BuildLevel({BoardRow(rowsTopFirst, drop)}, target);
  }

  // The sub-board row Build lays: the rows at the bottom left of the grid.
  static PacketGameMapData BoardRow(const std::vector<std::string>& rowsTopFirst, const std::string& drop = "") {
    std::vector<std::string> rows(9 - rowsTopFirst.size(), Codes({}));
    for (const auto& row : rowsTopFirst) rows.push_back(Codes(row));
    PacketGameMapData row;
    row.gid = 1;
    row.mid = 1;
    row.board_data = LevelFixture::BoardText(rows);
    row.drop = drop;
    return row;
  }

  // A level of these sub-board rows with goal `target`, built at its first
  // sub-board; `edit` changes the level model first, as the editor would.
  void BuildLevel(const std::vector<PacketGameMapData>& subBoards, GoalTarget target,
                  const std::function<void(MapData&)>& edit = {}) {
    MapData::main = std::make_unique<MapData>();
    MapData::main->target = target;
    MapData::main->listBoardData.clear();
    for (const PacketGameMapData& row : subBoards)
      MapData::main->listBoardData.push_back(std::make_unique<MapBoardData>(row));
    if (edit) edit(*MapData::main);
    board->StartBoard();
  }

  // The per-frame match finder, as the level session starts it.
  void StartFinder() { engine::Scheduler::Shared().Start(game->FindingSolutionsRoutine()); }

  // Steps one frame, then until nothing falls, matches or flies for 0.2 s on
  // end: longer than the game's settled wait (0.1 s), so that chips flying
  // into a new special (0.15 s, held by no counter) have landed too. The
  // frames stepped, or -1 when the board did not settle within `frames`.
  int Settle(int frames = 500) {
    engine::Engine::Step();
    int idle = 0;
    const int more = engine::Engine::StepUntil(
        [this, &idle] {
          idle = game->CanIWait() && game->IsCompletedThrowCollectItem() ? idle + 1 : 0;
          return idle > kSettledFrames;
        },
        frames);
    return more < 0 ? -1 : more + 1;
  }

  // The bottom-left `columns` by `rows` of the board as the tests write it,
  // top row first: "N1".."N6" a plain chip, "H1"/"V1" a line bomb, "B1" an
  // area bomb, "RB" a colour bomb, "E" a cell without a chip, "0" no cell,
  // "?" any other chip.
  std::vector<std::string> Board(int columns, int rows) const {
    std::vector<std::string> out;
    for (int y = rows - 1; y >= 0; --y) {
      std::string line;
      for (int x = 0; x < columns; ++x) {
        if (x > 0) line += " ";
        line += CellText(x, y);
      }
      out.push_back(line);
    }
    return out;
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
  std::string CellText(int x, int y) const {
    Slot* cell = At(x, y);
    if (cell == nullptr) return "0";
    Chip* chip = cell->GetChip();
    if (chip == nullptr) return "E";
    const std::string colour = std::to_string(chip->id + 1);
    switch (chip->chipType) {
      case ChipType::SimpleChip: return "N" + colour;
      case ChipType::HBomb: return "H" + colour;
      case ChipType::VBomb: return "V" + colour;
      case ChipType::SimpleBomb: return "B" + colour;
      case ChipType::RainbowBomb: return "RB";
      default: return "?";
    }
  }

  static std::string Codes(const std::string& row) {
    std::string out = row;
    int n = 0;
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != ' ' && (i == 0 || row[i - 1] == ' ')) ++n;
    for (; n < 9; ++n) out += " 0";
    return out;
  }

};
