#pragma once
// One sub-board of a level: a 9 by 9 grid per layer of the cell (does it
// exist, its chip, the special piece on it, its obstacle, tiles, flags, drop
// direction), the generator lists, the rail successors and the moving and
// rotating areas. Read from a sub-board row, written back by the editor.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "level/BoardGrid.h"
#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/DropDirection.h"
#include "level/GoalTarget.h"
#include "level/IBlockType.h"
#include "level/MapDataGeneratorDrop.h"
#include "level/MapDataGeneratorSpecialDrop.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "level/MovingDirection.h"
#include "level/Powerup.h"
#include "foundation/RescueGingerManSize.h"

class PacketGameMapData;

class MapBoardData {
 public:
  using Flags = BoardGrid<bool>;
  using Ints = BoardGrid<int>;

  // --- fields, in declared order
  BoardGrid<IBlockType> blocks;
  Flags bringDownGenerator;  // "BDS"
  Flags bringDownGoal;       // "BDE"
  int chipCount = 0;
  Ints chips;  // level colour 1..6, 0 random, -1 none; board colour 0..5 after FirstChipGeneration
  Ints clothButton;
  std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDropBlock;
  std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDropBlock;
  std::map<BoardPosition, BoardPosition> dicRailNextPosition;
  std::array<int, 6> dropBlockProb{25, 25, 25, 25, 0, 0};
  BoardGrid<DropDirection> dropDirection;
  Flags dropLock;
  std::vector<int> dropRandomChipColor;
  Flags dropWallsH;
  Flags dropWallsV;
  int gateEnterX = -1;
  int gateEnterY = -1;
  int gateExitX = -1;
  int gateExitY = -1;
  int height = 9;
  Ints inOrder;
  bool isNewMap = false;
  Flags jellyTile;
  Ints knot;
  std::vector<MapDataMovingSlot> listMovingSlot;
  std::vector<MapDataRotationSlot> listRotationSlot;
  Flags milkTile;
  BoardGrid<IBlockType> orgBlocks;  // test-play copies, kept by the editor
  Ints orgChips;
  BoardGrid<RescueGingerManSize> orgRescueGingerManSize;
  Flags orgSlots;
  Ints orgTunnel;
  Ints param1;
  Ints param2;
  BoardGrid<Powerup> powerUps;
  Flags rail;
  Ints railImage;
  BoardGrid<RescueGingerManSize> rescueGinerManSize;
  Ints rescueGingerManSubPosX;
  Ints rescueGingerManSubPosY;
  Ints rescueMouseRoadType;
  Ints ribbon;
  Ints rockCandyTile;
  Flags safeObsSlot;
  Flags slots{true};
  Ints teleport;
  Ints tunnel;
  int tutorial1X = -1;
  int tutorial1Y = -1;
  int tutorial2X = -1;
  int tutorial2Y = -1;
  Flags wallsH;
  Flags wallsV;
  int width = 9;
  Flags yarn;

  // Every cell exists, with a random chip falling down.
  MapBoardData() = default;
  // Reads the row's fields in the order road, board_data, moving, rotation,
  // drop_block_prob, drop, map_param; empty and "NULL" fields are skipped.
  // Throws LevelDataError naming the row, the field and the place.
  explicit MapBoardData(const PacketGameMapData& row);

  // --- writers
  std::string GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const;
  std::string GetBoardJsonFormat(GoalTarget goalTarget) const;
  std::string GetRoadJsonFormat() const;
  std::string GetMovingJsonFormat() const;
  std::string GetRotaitonJsonFormat() const;
  std::string GetDropBlockProbJsonFormat() const;
  std::string GetGeneratorDropJsonFormat() const;
  std::string GetGeneratorSpecialDropJsonFormat() const;
  std::string GetMapParamJsonFormat() const;

  // --- queries
  bool GetSlot(int x, int y) const { return slots.Get(x, y, false); }
  int GetChip(int x, int y) const { return chips.Get(x, y, 0); }
  bool IsExitPosition(int x, int y) const { return x == gateExitX && y == gateExitY; }

  // --- play start (the board build calls both, in this order, the first
  // through its level's MapData::InitForGamePlay)
  void InitForGamePlay();
  void FirstChipGeneration();
  void NewRandomChipFirstGeneration(int x, int y, bool unmatching);

  // --- colour draws, from the gameplay random source. Drawing from an empty
  // bag throws LevelDataError.
  int GetRandomChip() const;
  int GetRandomChipExceptOneColor(int colour) const;
  // `generators`: the board's special generators, nullptr without a board.
  void AddChipTypeInRandomList(std::map<BoardPosition, MapDataGeneratorSpecialDrop>* generators);
  // Fills `bag` with index i as many times as weights[i] (negative weights count as 0).
  template <std::size_t N>
  static void GenerateRandomList(std::vector<int>& bag, const std::array<int, N>& weights) {
    GenerateRandomList(bag, weights.data(), N);
  }
  static void GenerateRandomList(std::vector<int>& bag, const int* weights, std::size_t count);
  int GetChipCount() const;

  // --- editor operations; cells off the board are ignored
  void SetChip(int x, int y, ChipType kind, int colour);
  void SetBlock(int x, int y, IBlockType kind);
  void SetRescueBear(int x, int y, int w, int h);
  void RemoveRescueBear(int x, int y);
  // False (and nothing set) when either cell is off the board.
  bool SetRailNextPosition(int x, int y, int nx, int ny);
  void RemoveRail(int x, int y);
  void AddGeneratorDropList(BoardPosition p);
  void RemoveGeneratorDropList(BoardPosition p);
  void SetGeneratorDropBlock(BoardPosition p, int index, const std::string& code);
  void AddGeneratorSpecialDropList(BoardPosition p);
  void RemoveGeneratorSpecialDropList(BoardPosition p);
  void SetGeneratorSpecialDropBlock(BoardPosition p, int index, const std::string& code, int weight);
  // False when a square with that centre exists or it would leave the board.
  bool AddRotationSlot(bool isGrid, int cx, int cy, int size, bool clockwise);
  void RemoveRotationSlot(int cx, int cy);
  // False when a block with that start exists or it would leave the board.
  bool AddMovingSlot(int sx, int sy, MovingDirection direction, int w, int h, int steps);
  void RemoveMovingSlot(int sx, int sy);

  // Width and height of a rescue footprint; (0, 0) for Null.
  static std::pair<int, int> RescueSize(RescueGingerManSize size);
  // The footprint of w by h cells, Null when there is none.
  static RescueGingerManSize RescueSizeOf(int w, int h);
};
