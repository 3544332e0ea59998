#pragma once
// The board of the sub-board in play (static `main`): the live cells by key
// x * 9 + y, position queries, chip creation, the single-cell crush service
// and scoring, and the lists of obstacles the board mechanics walk.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "level/BoardPosition.h"
#include "level/BoardGrid.h"
#include "level/GoalTarget.h"
#include "level/IBlockType.h"
#include "level/MapDataGeneratorDrop.h"
#include "level/MapDataGeneratorSpecialDrop.h"
#include "level/Powerup.h"
#include "level/ScoreType.h"
#include "board/SlotTable.h"
#include "level/int2.h"
#include "foundation/HookState.h"
#include "foundation/Side.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
}
class BlockInterface;
class Chip;
class MapBoardData;
class MapDataMovingSlot;
class MapDataRotationSlot;
class MilkCarton;
class NumberChocolateBlock;
class Ribbon;
class Slot;

class BoardManager : public engine::Component {
 public:
  static BoardManager* main;
  static constexpr float slotoffset = 68;
  // Base time of one cell move, in seconds.
  static constexpr float MOVING_SLOT_TIME = 1.0f;
  // Update order of a cell's own components: before everything else, by key.
  static constexpr int kCellUpdateOrder = -100;

  // --- fields
  MapBoardData* boardData = nullptr;
  int32_t CurrentMapIndex = 0;
  engine::WeakRef<engine::GameObject> slotGroup;
  SlotTable slots;
  // Copies of the sub-board's generator tables, made at each build.
  std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDrop;
  std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDrop;
  BoardGrid<bool> bringDownGenerator;
  std::array<std::string, 6> chipTypesSimple{"R", "O", "Y", "G", "B", "P"};
  std::array<std::string, 6> chipTypes{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
  float defaultMutekiTime = 0.4f;
  std::array<std::string, 2> SpritesSlotBackground{"cell/light", "cell/dark"};
  // The diagonal steps up-right, down-left, up-left and down-right of the drag line.
  engine::Vec3 dragLineRotationVector45_1;
  engine::Vec3 dragLineRotationVector45_2;
  engine::Vec3 dragLineRotationVectorM45_1;
  engine::Vec3 dragLineRotationVectorM45_2;
  // Every walk over these lists, the wall list and the rail starts is in
  // build order (cells x outer, y inner), so the mechanics never depend on
  // pointer values.
  std::vector<engine::WeakRef<BlockInterface>> listCandyFactory;
  // Crows of both kinds.
  std::vector<engine::WeakRef<BlockInterface>> listCrowBlock;
  std::vector<engine::WeakRef<BlockInterface>> listPastryBag;
  // Slime parents.
  std::vector<engine::WeakRef<BlockInterface>> listSlime;
  std::vector<engine::WeakRef<NumberChocolateBlock>> listNumberChocolate;
  // The first cell of each rail loop.
  std::vector<engine::WeakRef<Slot>> listRailStartSlot;
  std::vector<engine::WeakRef<MilkCarton>> listMilkCarton;
  std::vector<engine::WeakRef<engine::GameObject>> listCowBell;
  int32_t remainRescueFriendInBoard = 0;
  // Rescue figures by "{x}x{y}" of their anchor cell.
  std::map<std::string, engine::WeakRef<engine::GameObject>> ObjRescueGingerMan;
  engine::WeakRef<engine::GameObject> rescueGingerManGroup;
  engine::WeakRef<engine::GameObject> objPennivaleGateEnter;
  engine::WeakRef<engine::GameObject> objPennivaleGateExit;
  engine::WeakRef<engine::GameObject> objPennivaleGateExitArrow;
  std::vector<engine::WeakRef<engine::GameObject>> listWall;
  // Distance of a road gate from its edge cell.
  float arrowOffset = 68;
  // Hands a new pastry bag its turns between makes and chocolates per make
  // (the level's two cell parameters); set by the pastry bag's own code.
  std::function<void(BlockInterface& bag, int makeTurnCount, int makeChocolateCount)> setUpPastryBag;

  // --- crush log (special chips and mixes): told of every SlotCrush before
  // it runs, with the position, the crushing colour and the direction of travel.
  // Tests and tools listen; the game leaves it empty.
  std::function<void(int x, int y, int fromCrushId, Side crushDir)> onSlotCrush;

  BoardManager();
  ~BoardManager() override;

  // --- build and removal
  void StartBoard();
  // Builds the sub-board MapData::main names: cells, blocks, walls, chips, specials.
  void CreateBoard();
  void RemoveBoard();
  void GenerateSlots();
  void GenerateBlocks();
  void GenerateWalls();
  // --- fixtures, in build order after the blocks
  void SetYarnBlocks();
  // Also after cell moves: tunnel cells are walled on their closed sides.
  void RefreshTunnelWall();
  void GenerateDropWalls();
  void GenerateChips();
  void GeneratePowerups();
  void SetRailSlot();
  void GeneratePennivaleGate();
  void GenerateJelly();
  void GenerateMilkTileFirst();
  void GenerateRescueGingerMan();
  // Creates the obstacle of kind `type` on cell (x, y); kinds without an item create nothing.
  BlockInterface* CompatibleCreateBlock(int x, int y, IBlockType type, int param1, int param2);
  static constexpr int width() { return 9; }
  static constexpr int height() { return 9; }
  static bool IsInvalidChipID(int chipID) { return chipID >= 0 && chipID < 6; }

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

  // Rises at every change of what the road's fill reads of the cells: their
  // fill, rock candy, rail flag, obstacle and links, and the cell table. A
  // road pass over a board whose count has not moved since a pass that moved
  // nothing would do nothing again (GameMainRoad.cpp).
  uint64_t RoadChanges() const { return roadChanges_ + slots.Changes(); }
  static void RoadChanged() {
    if (main != nullptr) ++main->roadChanges_;
  }

  // --- cell moves (BoardManagerSlotMove.cpp)
  // Moves the cell at (fromX, fromY) with its chip, obstacle and grid entries
  // to (targetX, targetY), sliding over (distance / pitch)^(1/3) x movingTime
  // seconds, and gives that time. Nothing moves, and movingTime comes back,
  // when there is no cell at the source, the target is off the board or
  // another cell stands there.
  float MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime, engine::Ease easeType);
  // After cells moved: neighbour links, tunnel walls, walls and shading again.
  void RefreshNearSlots();
  // The pulse that shows cells about to move: up to 1.2, a pause, back to 1.
  engine::Routine TweenScaleSlot(engine::GameObject* obj, engine::Ease easeType);
  // Puts a cell's components at the update places of its key, after it moved.
  static void ReorderSlot(Slot& cell);

  // --- crush service
  // Crushes one position: areas, floor, the chip (scored, unless protected)
  // and the obstacles; true when an obstacle took a fresh hit.
  bool SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip, int addScoreBlockCount,
                 int fromCrushId, Side crushDir, bool doPaintJelly, int subId);
  bool BlockCrush(int x, int y, bool radius, int fromCrushId, int subId);
  void SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount);
  // SlotCrush after `delay` seconds, as a routine of the board; the result is dropped.
  void DelaySlotCrush(float delay, int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                      int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId);

  // --- chip creation: spawned from "Blocks", placed at `position`, linked to cell (x, y)
  // The pool template of a plain chip of colour `id` (0..5).
  static const std::string& SimpleChipTemplate(int id);
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position);
  Chip* GetNewPlusMoveChip(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewColorHBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewColorVBomb(int x, int y, engine::Vec3 position, int id, bool isCombination);
  Chip* GetNewRainbowBomb(int x, int y, engine::Vec3 position, bool isCombination);
  Chip* GetBringDownChip(int x, int y, engine::Vec3 position);
  Chip* GetOreoCrackerChip(int x, int y, engine::Vec3 position);
  // A small candy on cell (x, y); there is no pooled object for one, so this
  // gives nothing in play.
  Chip* GetNewCandyChip(int x, int y, engine::Vec3 position, bool isCombination);
  // Replaces the chip of cell (x, y) by a special of kind p in colour
  // setChipId (-1: the cell's colour).
  Chip* AddPowerup(int x, int y, Powerup p, int setChipId);
  // A special of kind p on a plain chip drawn from the board.
  Chip* AddPowerup(Powerup p);
  // Lines a new chip of (x, y) up one pitch behind the falling chip ahead of it.
  void SetChipPositionNextDownChip(int x, int y);
  // The line piece of the fruits-box drag chain between two points, turned along it.
  engine::GameObject* GetNewFruitBoxDragLine(engine::Vec3 from, engine::Vec3 to);

  // --- goal layers
  // Jelly levels, after the level's start message: the first jelly, then the empty layers.
  void GenerateJellyFirst();
  void GenerateEmptyTile();
  // Milk on every cell of row `height`.
  void GenerateMilkTileRow(int height);
  void StartEffectPennivaleGateFillMilk(bool isEnterGate);

  // --- sub-board change (BoardManagerSubBoard.cpp)
  // The HUD's board mask: a test seam that holds the HUD's own calls by
  // default, and again after the reset.
  struct SubBoardHooks {
    // With the HUD's mask kind: the road's band or the digging window.
    static constexpr int kMaskPennivale = 0;
    static constexpr int kMaskDigging = 1;
    std::function<void(int maskingType)> enableGameCameraMasking = &BoardManager::EnableHudMasking;
    std::function<void()> disableGameCameraMasking = &BoardManager::DisableHudMasking;

    std::vector<HookState> States() const {
      return {HOOK_STATE(enableGameCameraMasking), HOOK_STATE(disableGameCameraMasking)};
    }
  };
  static SubBoardHooks subBoardHooks;
  static void EnableHudMasking(int maskingType);
  static void DisableHudMasking();
  // Distance of the next sub-board from the old one: a board and a pitch.
  static constexpr float kNextMapDistance = slotoffset * 9 + slotoffset;
  // The old board group while the next one slides in; empty otherwise.
  engine::WeakRef<engine::GameObject> oldSlotGroup;
  // Play moves on to the next sub-board; on the last one only the index rises.
  engine::Routine GoNextMapOrClear();
  // Waits for a still board, builds the next sub-board beyond the old exit
  // gate and slides the cameras over to it.
  engine::Routine MoveNextMap();
  // Throws the level's fault when the sub-board cannot be built; the board
  // in play is left alone.
  void CheckBuildable(const MapBoardData& data, int mapIndex) const;
  // Ends a change: the old board's pooled pieces back, its group destroyed,
  // the mask hidden. Also for a level left in the middle of a change.
  void ReleaseOldSlotGroup();

  // --- ribbon chains (BoardManagerRibbon.cpp); the positions are not used.
  // True when no other piece of the chain of `startRibbonData` has a knot.
  bool CheckCanRemoveRibbonBlock(int sx, int sy, const Ribbon* startRibbonData) const;
  // Re-links the chain outward from `startRibbonData` on both sides, so that
  // prevRibbon leads away on one side and nextRibbon on the other.
  void ReplaceRibbonLink(int sx, int sy, Ribbon* startRibbonData);

  // --- board outline and tutorial guide (BoardManagerOutline.cpp)
  // "outline" under the board group: the border pieces, one per corner that has a type.
  engine::WeakRef<engine::GameObject> BoardOutlineGroup;
  // Border piece templates by outline type 0..17 (14..17: a digging board's outer corners).
  static std::array<std::string, 18> DefaultOutlineObjects();
  std::array<std::string, 18> BoardOutlineObjects = DefaultOutlineObjects();
  float outlineRectObjectOffset = 15;
  float outlineRoundObjectOffset = 20;
  float outlineStraightHOffsetX = 34;
  float outlineStraightHOffsetY = 34;
  float outlineStraightVOffsetX = 34;
  float outlineStraightVOffsetY = 34;
  // True while the tutorial guide shows; the hint then points at its pair.
  bool enabledTutorialOutlineEffect = false;
  std::vector<engine::WeakRef<engine::GameObject>> objTutorialEffects;
  engine::WeakRef<engine::GameObject> objTutorialGuideCursor;
  static constexpr double kOutlineFadeTime = 0.42;
  static constexpr double kTutorialCursorPassTime = 2.84;

  // The outline type of the corner with this mask of cells around it
  // (1 upper left, 2 upper right, 4 lower left, 8 lower right); -1 for none.
  static int GetOutlineType(int mask);
  // Where the piece of `type` for corner (i, j) stands, in world units.
  engine::Vec3 GetOutlinePosition(int type, int i, int j) const;
  // The border's pieces for a board: the corner's type (which places it),
  // the piece drawn there (an index of BoardOutlineObjects) and the corner.
  struct OutlinePiece {
    int type, piece, i, j;
  };
  static std::vector<OutlinePiece> OutlinePiecesOf(const MapBoardData& data, int mapIndex);
  void DrawBoardOutline();
  void DrawMovingSlotOutlineEffect(MapDataMovingSlot& movingSlot);
  void DrawRotationSlotOutlineEffect(MapDataRotationSlot& rotationSlot);
  // The sides of (x, y) whose neighbour is off the board or not flagged:
  // 1 left, 2 right, 4 top, 8 bottom.
  static int GetOutlineSideType(const BoardGrid<bool>& flags, int x, int y);
  // One edge piece per side bit on `cell`, each added to `list` when given.
  void DrawOutlineEffect(std::vector<engine::WeakRef<engine::GameObject>>* list, Slot& cell, int sides);
  void OffBoardOutline();
  // Stops a running border fade and starts a new one.
  void FadeBoardOutline(bool isFadeIn);
  engine::Routine ProcessFadeBoardOutline(bool isFadeIn);
  void DrawTutorialOutlineEffect();
  void RemoveTutorialOutlineEffect();
  engine::Routine doTutorialCursorAnimation(int startX, int startY, int endX, int endY);

  // --- digging scroll (BoardManagerDig.cpp): the board moves one line along
  // the level's digging direction, the far line leaves and a line of the
  // digging grid comes in. The level's match-end step starts it.
  // True while one line moves; a second line does not start meanwhile.
  bool isProcessDigBoard = false;
  // A moving line shows the HUD's digging window (subBoardHooks).
  // Brings in the next line, and more while the level's digging condition holds.
  engine::Routine ProcessDigMoveNextLine();
  // Moves every cell one line on and builds the entering line.
  engine::Routine ProcessDigBoard();
  void DigExecuteForLoopContents(int x, int y);
  // The new cell of (x, y) from digging-grid cell `dig`; nullptr when a cell stands there.
  Slot* DigCreateSlot(int x, int y, int2 dig);
  void DigCreateBlock(int x, int y, int2 dig);
  void DigCreateChip(int x, int y, int2 dig);
  void DigCreatePowerups(int x, int y, int2 dig);
  // The cell of (x, y) slides off the board and goes.
  engine::Routine ProcessDigDestroySlot(int x, int y);
  void DigDestroySlotData(int x, int y);
  void DigDestroySlot(Slot* from, Slot* to, int x, int y);
  // How far the dig blocks reach from the entering edge; 0 without any.
  int SearchHighestDigBlock() const;
  // The digging grid has no line left to bring in.
  bool DigCheckLineDataIndexEnd() const;

 private:
  uint64_t roadChanges_ = 0;
  // The change's own build runs: its RemoveBoard keeps the old board aside.
  bool buildingNextMap_ = false;
  // The running border fade ("ProcessFadeBoardOutline"); at most one.
  engine::RoutineHandle fadeBoardOutlineRoutine_;
  void SetOutlineColor(engine::Color color);
  void createTutorialOutlineEffect(int x, int y, Side side);
  // The bring-down exit and entry signs and the cracker level's cow bell of one cell.
  void PlaceBringDownSigns(Slot& cell, GoalTarget target);
  engine::Routine DelaySlotCrushRoutine(float delay, int x, int y, bool radius, ScoreType scoreType,
                                        bool includeCrushChip, int addScoreBlockCount, int fromCrushId, Side crushDir,
                                        bool doPaintJelly, int subId);
  Chip* SpawnChip(const std::string& poolName, int x, int y, engine::Vec3 position, const std::string& objectName);
  Chip* Special(Chip* chip, bool isCombination);
};
