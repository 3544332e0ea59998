#pragma once
// The board of the sub-board in play (static `main`): the live cells by key
// x * 9 + y, position queries, chip creation, the single-cell crush service
// and scoring, and the lists of obstacles the board mechanics walk.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/Powerup.h"
#include "board/ScoreType.h"
#include "board/Side.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
class BlockInterface;
class Chip;
class MapBoardData;
class MilkCarton;
class NumberChocolateBlock;
class Slot;

class BoardManager : public engine::Component {
 public:
  static BoardManager* main;
  static constexpr float slotoffset = 68;

  // --- fields
  MapBoardData* boardData = nullptr;
  int32_t CurrentMapIndex = 0;
  engine::WeakRef<engine::GameObject> slotGroup;
  std::map<int, engine::WeakRef<Slot>> slots;
  std::array<std::string, 6> chipTypes{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
  float defaultMutekiTime = 0.4f;
  std::array<std::string, 2> SpritesSlotBackground{"cell/light", "cell/dark"};
  std::vector<engine::WeakRef<NumberChocolateBlock>> listNumberChocolate;
  std::vector<engine::WeakRef<MilkCarton>> listMilkCarton;
  std::vector<engine::WeakRef<engine::GameObject>> listCowBell;
  int32_t remainRescueFriendInBoard = 0;
  // Rescue figures by "{x}x{y}" of their anchor cell.
  std::map<std::string, engine::WeakRef<engine::GameObject>> ObjRescueGingerMan;
  engine::WeakRef<engine::GameObject> objPennivaleGateEnter;
  engine::WeakRef<engine::GameObject> objPennivaleGateExit;
  engine::WeakRef<engine::GameObject> objPennivaleGateExitArrow;

  BoardManager();
  ~BoardManager() override;

  // --- queries; a position off the 9 by 9 grid has no cell
  Slot* GetSlot(int x, int y) const;
  Slot* GetNearSlot(int x, int y, Side side) const;
  Slot* GetSlotByKey(int key) const;
  BlockInterface* GetBlock(int x, int y) const;
  engine::Vec3 GetSlotPosition(int x, int y) const;
  // The cell whose own x and y are these, wherever it sits in the table.
  Slot* GetSlotFromSlotPosition(int x, int y) const;
  // The board edge a road gate lies on.
  Side GetGateDirection(int gateX, int gateY) const;

  // --- crush service
  // Crushes one position: areas, floor, the chip (scored, unless protected)
  // and the obstacles; true when an obstacle took a fresh hit.
  bool SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip, int addScoreBlockCount,
                 int fromCrushId, Side crushDir, bool doPaintJelly, int subId);
  bool BlockCrush(int x, int y, bool radius, int fromCrushId, int subId);
  void SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount);

  // --- chip creation: spawned from "Blocks", placed at `position`, linked to cell (x, y)
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position);
  Chip* GetNewPlusMoveChip(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewColorHBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewColorVBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewRainbowBomb(int x, int y, engine::Vec3 position, bool isCombination);
  Chip* GetBringDownChip(int x, int y, engine::Vec3 position);
  Chip* GetOreoCrackerChip(int x, int y, engine::Vec3 position);
  // Replaces the chip of cell (x, y) by a special of kind p in colour
  // setChipId (-1: the cell's colour).
  Chip* AddPowerup(int x, int y, Powerup p, int setChipId);

  // --- goal layers
  // Milk on every cell of row `height`.
  void GenerateMilkTileRow(int height);
  void StartEffectPennivaleGateFillMilk(bool isEnterGate);

 private:
  Chip* SpawnChip(const std::string& poolName, int x, int y, engine::Vec3 position, const std::string& objectName);
  Chip* Special(Chip* chip, bool isCombination);
};
