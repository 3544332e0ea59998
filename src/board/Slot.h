#pragma once
// One board cell: its grid position, its eight neighbours (walls cut them),
// the direction chips leave it by, its obstacle and chip links, the gravity
// pause and the floor layers (jelly, road milk, rock candy).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/DropDirection.h"
#include "foundation/Side.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ResetRegistry.h"

namespace engine {
class SpriteRenderer;
}
class BlockInterface;
class Chip;
class RockCandy;
class SlotForChip;
class SlotGravity;

class Slot : public engine::Component {
 public:
  // --- class-wide
  static inline int32_t jellyModeTileTestLogicIndex = 0;
  // False from the jelly set-up of a level until its first jelly flight lands.
  static inline bool isFirstJellyComplete = true;
  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"Slot", &ResetClassState};

  // --- fields, in declared order
  bool gravity = true;
  bool canBeCrush = true;
  bool canBeControl = true;
  bool isPausingGravity = false;
  bool generator = false;
  bool teleportTarget = false;
  bool isRailRoad = false;
  bool isSafeObs = false;
  engine::WeakRef<Slot> railNextSlot;
  bool IsControlLock = false;
  float fillingMilkEffectTime = 1.017f;
  engine::WeakRef<BlockInterface> block;
  bool initialized = false;
  int32_t x = 0;
  int32_t y = 0;
  engine::WeakRef<RockCandy> rockCandy;
  DropDirection dropDirection = DropDirection::Down;
  bool isFillMellith = false;
  bool IsFilledMellith = false;
  engine::WeakRef<engine::SpriteRenderer> MilkLayer;
  bool IsPaintedJelly = false;
  engine::WeakRef<engine::SpriteRenderer> JellyLayer;
  engine::WeakRef<engine::SpriteRenderer> EmptyLayer;
  std::vector<Side> fillingSide;
  int32_t fillMilkFrameCount = 0;
  // By Side (index 0, Null, stays empty); an absent neighbour or a wall leaves it empty.
  std::array<engine::WeakRef<Slot>, 9> nearSlot;
  std::array<bool, 9> wallMask{};
  std::array<bool, 9> dropWallMask{};
  SlotForChip* slotForChip = nullptr;
  SlotGravity* slotGravity = nullptr;
  bool bringDownEndSlot = false;
  engine::WeakRef<engine::SpriteRenderer> SlotSpriteRenderer;
  float delayPaintJellyTime = 1.4f;
  float jellyEffectSpeed = 1;
  bool isInfinityPauseGravity = false;

  void Awake() override;

  // --- set-up
  void Initialize();
  void SetPositionByGrid();
  void MoveGrid() { y += 1; }
  void Dig();
  void SetSlotBackground(int index);
  void SetRailImage(int) {}
  void SetDropDirection(DropDirection dir) { dropDirection = dir; }
  DropDirection DropDir() const { return dropDirection; }
  void SetDropLock(bool value) { dropLock_ = value; }
  bool DropLock() const { return dropLock_; }

  // --- chip and obstacle
  Chip* GetChip() const;
  // Writes the chip's colour into the board's chip grid and links it; with
  // nullptr the grid gets -1 and the link is emptied, the former chip untouched.
  void SetChip(Chip* c);
  BlockInterface* GetBlock() const { return block.Get(); }
  void SetBlock(BlockInterface* b);

  // --- neighbours; nullptr when absent or cut by a wall
  Slot* operator[](Side side) const;
  Slot* GetNearSlotDropDown() const;
  Slot* GetNearSlotDropUp() const;
  Slot* GetNearSlotDropLeft() const;
  Slot* GetNearSlotDropRight() const;
  Slot* GetNearSlotDropDownLeft() const;
  Slot* GetNearSlotDropDownRight() const;
  Side GetSideSlotHead() const;
  // The neighbour whose chips fall into this cell.
  Slot* GetNearSlotDropHead() const;
  bool GetShadow() const;
  // A chip is on its way into this cell down its chain of drop heads.
  bool GetChipShadow() const;

  // --- walls
  void SetWall(Side side);
  void SetDropWall(Side side);
  bool IsExistDropWall() const;

  // --- gravity pause: time > 0 ends by itself, time <= 0 lasts until ResumeGravity
  void PauseGravity(float time);
  engine::Routine WaitPauseGravity(float time);
  void ResumeGravity();

  // --- floor layers
  void GenerateJellyLayer();
  void PaintJelly(bool decreaseCollect);
  void PaintJellyFirst();
  void FillMilk();
  void FillMilkTile();
  bool IsEnableContinuousDiagonalFill() const { return fillMilkFrameCount > 0; }
  void InvokeBubbleEffectDespawn();
  void GenerateRockCandy(int level);
  void RockCandyCrush();
  void RockCandyFill() {}
  void RockCandyRemove();
  bool IsExistRockCandy() const;
  void GenerateEmptyLayer();
  void EnableEmptyLayer();
  void DisableEmptyLayer();

  // The board's chip and block grids at this cell; ignored off the board or without one.
  void WriteChipGrid(int value) const;
  void WriteBlockGrid(int value) const;

 private:
  Slot* Near(Side side) const;
  void LinkCompanions();
  engine::Routine JellyAppear();
  engine::Routine PaintJellyFirstRoutine();
  engine::Routine FillMilkRoutine();
  engine::Routine MarkFillStarted();
  engine::Routine BubbleEffectDespawnAfter(float seconds);

  bool dropLock_ = false;
  engine::RoutineHandle pauseRoutine_;
};
