#pragma once
// One board cell: its grid position, its eight neighbours (walls cut them),
// the direction chips leave it by, its obstacle and chip links, the gravity
// pause and the floor layers (jelly, road milk, rock candy).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/MatchInputs.h"
#include "level/DropDirection.h"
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
  MatchInput<bool> canBeCrush{true};
  bool canBeControl = true;
  bool isPausingGravity = false;
  bool generator = false;
  bool teleportTarget = false;
  // Written through SetRailRoad, which tells the road's fill.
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

 private:
  // The chip link of slotForChip, kept beside it: the fall step reads the
  // chips of neighbour cells every frame without going through their links.
  // Written only by SlotForChip::Link of this cell; the chip lists the cells
  // that name it and empties them when it goes (Chip::~Chip).
  friend class SlotForChip;
  friend class Chip;
  void SetChipHere(Chip* c);
  Chip* chipHere_ = nullptr;
  // What the fall step reads of every cell every frame, beside the chip
  // copy so that a cell costs one cache line: the three cells below by the
  // drop direction, and the drop lock. The cells whose fallNear_ name this
  // one are listed in fallNearOf_; a cell that goes takes itself out of
  // both, so no entry ever names a gone cell.
  std::array<Slot*, 3> fallNear_{};
  bool dropLock_ = false;
  // The chip here is asleep at rest on this cell (Chip::Sleep); it names
  // this cell in its restsOn_ while this is set, and a new chip here ends both.
  bool chipAsleepHere_ = false;
  // Rises at every change of the chip copy, so a step that renewed a handle
  // for this cell's chip knows it still names it without looking at the chip.
  uint32_t chipLinks_ = 0;
  // Rises at every change of fallNear_ or the drop lock, so a fall step that
  // kept an outcome knows the cells below are those it looked at.
  uint32_t fallShape_ = 0;

 public:
  SlotGravity* slotGravity = nullptr;
  bool bringDownEndSlot = false;
  engine::WeakRef<engine::SpriteRenderer> SlotSpriteRenderer;
  float delayPaintJellyTime = 1.4f;
  float jellyEffectSpeed = 1;
  bool isInfinityPauseGravity = false;

  ~Slot() override;
  void Awake() override;

  // --- set-up
  void Initialize();
  void SetPositionByGrid();
  void MoveGrid() { y += 1; }
  void Dig();
  void SetSlotBackground(int index);
  void SetRailImage(int) {}
  void SetRailRoad(bool value);
  void SetDropDirection(DropDirection dir) {
    dropDirection = dir;
    RefreshFallNear();
  }
  DropDirection DropDir() const { return dropDirection; }
  void SetDropLock(bool value) {
    if (dropLock_ == value) return;
    dropLock_ = value;
    ++fallShape_;
  }
  bool DropLock() const { return dropLock_; }

  // --- chip and obstacle
  Chip* GetChip() const;
  // GetChip, read from the copy kept here (the same answer).
  Chip* ChipHere() const { return slotForChip != nullptr ? chipHere_ : nullptr; }
  uint32_t ChipLinks() const { return chipLinks_; }
  uint32_t FallShape() const { return fallShape_; }
  // The chip here sleeps at rest on this cell: it stands exactly on it.
  bool ChipAsleepHere() const { return chipAsleepHere_; }
  // Writes the chip's colour into the board's chip grid and links it; with
  // nullptr the grid gets -1 and the link is emptied, the former chip untouched.
  void SetChip(Chip* c);
  BlockInterface* GetBlock() const { return block.Get(); }
  void SetBlock(BlockInterface* b);

  // --- neighbours; nullptr when absent or cut by a wall
  // Inline: gravity asks them of every cell every frame.
  Slot* operator[](Side side) const { return Near(side); }
  Slot* GetNearSlotDropDown() const { return Near(ByDrop(kDropDown, dropDirection)); }
  Slot* GetNearSlotDropUp() const { return Near(ByDrop(kDropUp, dropDirection)); }
  Slot* GetNearSlotDropLeft() const { return Near(ByDrop(kDropLeft, dropDirection)); }
  Slot* GetNearSlotDropRight() const { return Near(ByDrop(kDropRight, dropDirection)); }
  Slot* GetNearSlotDropDownLeft() const { return Near(ByDrop(kDropDownLeft, dropDirection)); }
  Slot* GetNearSlotDropDownRight() const { return Near(ByDrop(kDropDownRight, dropDirection)); }
  Side GetSideSlotHead() const { return ByDrop(kDropUp, dropDirection); }
  // GetNearSlotDropDown, GetNearSlotDropDownLeft and GetNearSlotDropDownRight
  // as kept for the fall step: the same cells, without the lookups.
  Slot* FallDown() const { return fallNear_[0]; }
  Slot* FallDownLeft() const { return fallNear_[1]; }
  Slot* FallDownRight() const { return fallNear_[2]; }
  // The three cells below by index: down, down left, down right.
  Slot* FallNear(size_t i) const { return fallNear_[i]; }
  // The neighbour whose chips fall into this cell.
  Slot* GetNearSlotDropHead() const;
  bool GetShadow() const;
  // A chip is on its way into this cell down its chain of drop heads.
  bool GetChipShadow() const;

  // Takes every neighbour link from the board again, as after a cell move;
  // the walls are cut again by their caller.
  void RefreshNear();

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
  static constexpr int kDirections = 4;
  using DropSides = std::array<Side, kDirections>;
  // Neighbour sides relative to the drop direction, indexed Down, Right, Left, Up.
  static constexpr DropSides kDropDown{Side::Bottom, Side::Right, Side::Left, Side::Top};
  static constexpr DropSides kDropUp{Side::Top, Side::Left, Side::Right, Side::Bottom};
  static constexpr DropSides kDropLeft{Side::Left, Side::Bottom, Side::Top, Side::Right};
  static constexpr DropSides kDropRight{Side::Right, Side::Top, Side::Bottom, Side::Left};
  static constexpr DropSides kDropDownLeft{Side::BottomLeft, Side::BottomRight, Side::TopLeft, Side::TopRight};
  static constexpr DropSides kDropDownRight{Side::BottomRight, Side::TopRight, Side::BottomLeft, Side::TopLeft};

  static Side ByDrop(const DropSides& table, DropDirection dir) {
    const int i = static_cast<int>(dir);
    return i >= 0 && i < kDirections ? table[static_cast<size_t>(i)] : Side::Null;
  }
  static size_t SideIndex(Side side) {
    const int i = static_cast<int>(side);
    return i >= 1 && i <= 8 ? static_cast<size_t>(i) : 0;
  }
  Slot* Near(Side side) const {
    const size_t i = SideIndex(side);
    return i == 0 ? nullptr : nearSlot[i].Get();
  }
  void LinkCompanions();
  // Works out fallNear_ again; called wherever nearSlot or dropDirection changes.
  void RefreshFallNear();
  engine::Routine JellyAppear();
  engine::Routine PaintJellyFirstRoutine();
  engine::Routine FillMilkRoutine();
  engine::Routine MarkFillStarted();
  engine::Routine BubbleEffectDespawnAfter(float seconds);

  engine::RoutineHandle pauseRoutine_;
  std::vector<Slot*> fallNearOf_;
};
