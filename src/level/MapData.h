#pragma once
// The level being played or edited (`main`) and its sub-boards, built from
// the rows of a level catalogue (LevelCatalogue). Also the converters
// between the level codes and their values.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/DigGrid.h"
#include "level/DropDirection.h"
#include "level/GoalTarget.h"
#include "level/IBlockType.h"
#include "level/LevelCatalogue.h"
#include "level/LevelLimits.h"
#include "level/MapBoardData.h"
#include "level/MapDataCollectBlock.h"
#include "level/MapDataGeneratorSpecialDrop.h"
#include "level/Powerup.h"
#include "level/int2.h"
#include "foundation/HookState.h"

class MapData : public LevelLimits {
 public:
  // --- class-wide limits
  // (the limits its parts share come from LevelLimits)
  static constexpr int LEVEL_NORMAL_COUNT_PER_EPISODE = 45;
  static constexpr int MaxCollect = 4;
  static constexpr int MaxKindOfBringDown = 3;

  // --- class-wide state
  static std::unique_ptr<MapData> main;  // the current level; nullptr before the first

  // Calls into subsystems that sit above the level model. An unset hook does
  // nothing (or answers false / nullptr).
  struct Hooks {
    // Set by the scene flow when it exists: true while the level editor scene is open.
    std::function<bool()> isEditorScene;
    // Set by the popup layer when it exists: opens the common alert popup.
    std::function<void(const std::string& title, const std::string& text)> openAlert;
    // Set by the level editor when it exists: MapToolTopMenu.ChangeLevel(gid).
    std::function<void(int32_t gid)> editorChangeLevel;

    std::vector<HookState> States() const {
      return {HOOK_STATE(isEditorScene), HOOK_STATE(openAlert), HOOK_STATE(editorChangeLevel)};
    }
  };
  static Hooks hooks;

  // Forgets `main` and the hooks: the state of a fresh start.
  static void ResetClassState();
  static MapData* Main() { return main.get(); }

  static int GetEpsidoeNoByLevel(int level);
  static std::string GetDefaultBoardData();

  // --- instance fields, in declared order
  std::array<IBlockType, 6> bossThrowObsLists{IBlockType::ChocolateJail, IBlockType::Crunky_HP1,
                                              IBlockType::Crunky_HP2,    IBlockType::Crunky_HP3,
                                              IBlockType::Crow,          IBlockType::MagicalCrow};
  DigGrid<IBlockType> blocksDig;
  int bonusOpenConditionLevel = 0;  // the row's res_level
  int bonusOpenConditionStarCount = 0;
  std::array<int, 6> bossThrowObsProbs{};
  DigGrid<int> chipsDig;
  std::array<MapDataCollectBlock, MaxCollect> collectBlocks{};
  int currentBoardDataIndex = 0;
  int currentLineDataIndex = 0;
  int diggingScrollDirection = 1;
  std::array<int, MaxKindOfBringDown> dropBringDownProb{33, 33, 34};
  DigGrid<DropDirection> dropDirectionDig;
  DigGrid<bool> dropLockDig;
  std::vector<int> dropRandomBringDown;
  int32_t gid = 1;
  int heightDig = 0;
  bool isNewLevel = false;
  int keepShowBringDownObjectCount = 3;
  int levelMode = 0;
  std::vector<std::unique_ptr<MapBoardData>> listBoardData;
  int moveCount = 30;
  int orgMoveCount = 30;
  DigGrid<int> param1Dig;
  DigGrid<int> param2Dig;
  DigGrid<Powerup> powerUpsDig;
  int receivedServerMapCount = 0;
  // A sub-board was taken out since the server last stored this level's
  // sub-boards: the places of those after it moved.
  bool subMapRemoved = false;
  int reducingMoveCount = 0;
  DigGrid<int> rockCandyTileDig;
  std::array<int, 3> scorePoint{1000, 3000, 5000};
  GoalTarget target = GoalTarget::Score;
  DigGrid<int> tunnelDig;
  int widthDig = 0;

  MapData();
  // Builds level `gid` from the catalogue's rows. Throws LevelDataError when
  // `gid` is below 1, a row of it cannot be read, or (outside the editor) its
  // sub-boards are missing. A level the catalogue lacks keeps its number and
  // is new (isNewLevel); in the editor, one whose sub-boards are lost keeps
  // its row's values with one new, empty sub-board.
  MapData(const LevelCatalogue& catalogue, int32_t gid_);
  MapData(const MapData&) = delete;
  MapData& operator=(const MapData&) = delete;
  ~MapData();

  // A copy that shares nothing with this model (its sub-boards copied too).
  std::unique_ptr<MapData> Clone() const;

  void Reset();
  // The sub-board in play or being edited; never fails (adds one when none).
  MapBoardData& CurrentMapBoardData();
  int SubMapCount() const { return static_cast<int>(listBoardData.size()); }

  // --- writers
  std::string GetCollectJsonFormat() const;
  std::string GetParamJsonFormat() const;

  // --- editor operations
  void SetCurrentOneMap();
  MapBoardData& AddNewSubMap();
  void RemoveSubMap(int index);
  void MapToolReset();
  int GetRescueGingerManCount() const;
  int GetBringDownCount() const;  // dormant
  int GetRescueBlockCount() const { return 0; }  // dormant

  // --- play start: the current sub-board's InitForGamePlay, then the
  // level's bring-down bag and (goal family Digging) its digging grid
  void InitForGamePlay();
  // A uniform element of the bring-down bag (dormant); throws LevelDataError when it is empty.
  int GetRandomBringDown() const;

  // --- digging grid (goal family Digging)
  // The colour in the digging grid; 0 outside it.
  int GetChipDig(int x, int y) const { return chipsDig.Get(x, y, 0); }
  void SetWidthDigAndHeightDig();
  void InitForDiggingMode();
  int2 GetDiggingDirectionXYDelta() const;
  // One more line of the digging grid is on the board.
  void DigAddUpLineDataIndex() { ++currentLineDataIndex; }
  bool DigCheckLastLine(int x, int y) const;
  int2 TransformXYConsiderCurrentLineDataIndex(int x, int y) const;
  int2 TransformXYToBoardDataXY(int x, int y) const;  // dormant

  // --- level codes (class-wide)
  // Throws LevelDataError for a malformed code or a value outside its family.
  static IBlockType GetBlockTypeFromString(const std::string& code);
  static std::string GetBlockJsonFormat(IBlockType kind);
  static int GetBlockLayerNo(IBlockType kind);
  static bool IsBlockTypeIncludingChip(IBlockType kind);
  static bool IsNumberChocolate(IBlockType kind);
  static ChipType GetChipTypeFromString(const std::string& code);
  static int GetChipColorFromString(const std::string& code);
  static std::string GetChipJsonFormat(ChipType kind, int colour);
  static ChipType GetChipTypeFromPower(Powerup power);
  static Powerup ChipTypeToPowerup(ChipType kind);

 private:
  void ReadCollectData(const std::string& text);
  void ReadMapMode(const std::string& text);
};
