/*
 * Builds a level from its catalogue row and sub-board rows, holds it while it is edited or played,
 * and turns its goals and mode settings back into level text. Construction starts from the
 * defaults of Reset, checks and copies the row, then reads map_mode last because its meaning
 * depends on the goal family. Play starts with InitForGamePlay, which for the Digging family also
 * joins the sub-boards after the first into one long grid. The digging helpers then map board
 * cells into that grid by scroll direction and by the number of lines already brought in. Level
 * code conversions are passed on to BoardCodeTable.
 */
#include "level/MapData.h"

#include <algorithm>
#include <unordered_map>

#include "level/BoardCodeTable.h"
#include "level/LevelCatalogue.h"
#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "foundation/LocalizingStringManager.h"

std::unique_ptr<MapData> MapData::main;
MapData::Hooks MapData::hooks;

namespace {

// The hook is tested before it is called, since calling an unset std::function throws; without a
// hook the answer is false.
bool InEditor() { return MapData::hooks.isEditorScene && MapData::hooks.isEditorScene(); }

// Rejects the level instead of cutting the value, unlike AtMost. Only the upper bound is checked
// here.
void CheckWeight(int weight, int32_t gid, const char* field, const std::string& position) {
  if (weight > MapData::MaxWeight) {
    throw LevelDataError(gid, std::nullopt, field, position,
                         "weight " + std::to_string(weight) + " is above " + std::to_string(MapData::MaxWeight));
  }
}

// A count from a level row above what play can hold is cut to it, and said.
int AtMost(int value, int most, int32_t gid, const char* field) {
  // Values at or below the limit pass unchanged, negative ones included.
  if (value <= most) return value;
  engine::Log::Warning("level " + std::to_string(gid) + ": " + field + " " + std::to_string(value) + " cut to " +
                       std::to_string(most));
  return most;
}

}  // namespace

// ---------------------------------------------------------------- class-wide

void MapData::ResetClassState() {
  main.reset();
  hooks = Hooks{};
}
// Gives the reset to the registry under this class's name. It stands after main and hooks, so both
// are constructed before it.
static const engine::ClassStateReset kClassStateReset{"MapData", &MapData::ResetClassState};

// Levels count from 1, so one is taken off before the division: level 45 gives 44 / 45 + 1 = 1,
// level 46 gives 45 / 45 + 1 = 2.
int MapData::GetEpsidoeNoByLevel(int level) { return (level - 1) / LEVEL_NORMAL_COUNT_PER_EPISODE + 1; }

// One "R" for each cell of a full-size board, joined by commas.
std::string MapData::GetDefaultBoardData() {
  std::vector<std::string> cells(MaxWidth * MaxHeight, "R");
  return LevelText::Join(cells, ",");
}

// ---------------------------------------------------------------- level build

MapData::MapData() { Reset(); }

MapData::~MapData() = default;

// The default constructor runs first, so every path below starts from the Reset values and one
// blank sub-board. A throw after that point still destroys the object properly, because the
// delegated constructor has finished.
MapData::MapData(const LevelCatalogue& catalogue, int32_t gid_) : MapData() {
  if (gid_ < 1) throw LevelDataError("level number " + std::to_string(gid_) + " is below 1");
  const auto level = catalogue.dicServerGameData.find(gid_);
  if (level == catalogue.dicServerGameData.end()) {
    // Saved as a new level under its own number, never over another.
    gid = gid_;
    // The blank sub-board that Reset added stays and is marked new as well, so the level can be
    // used at once.
    isNewLevel = true;
    CurrentMapBoardData().isNewMap = true;
    return;
  }
  const PacketGameLevelData& row = level->second;

  // Checked before the cast below, so target can only hold a value from NotAssign up to, but not
  // including, Max.
  if (row.game_mode < static_cast<int32_t>(GoalTarget::NotAssign) ||
      row.game_mode >= static_cast<int32_t>(GoalTarget::Max)) {
    throw LevelDataError(row.gid, std::nullopt, "game_mode", "",
                         std::to_string(row.game_mode) + " is no goal family");
  }
  if (row.map_count < 0 || row.map_count > MaxMapCount) {
    throw LevelDataError(row.gid, std::nullopt, "map_count", "",
                         std::to_string(row.map_count) + " is not in 0.." + std::to_string(MaxMapCount));
  }
  // Kept as the row states it; it is not compared with the number of sub-boards actually loaded
  // below.
  receivedServerMapCount = row.map_count;
  // Set before the text fields are read, because ReadCollectData and ReadMapMode name the level by
  // this field in their warnings and errors.
  gid = row.gid;
  target = static_cast<GoalTarget>(row.game_mode);
  moveCount = orgMoveCount = AtMost(row.move_count, LevelLimits::MaxMoveCount, row.gid, "move_count");
  scorePoint = {row.star_point_1, row.star_point_2, row.star_point_3};
  bonusOpenConditionLevel = row.res_level;
  bonusOpenConditionStarCount = row.res_star;
  ReadCollectData(row.collect_data);

  // Drops the blank sub-board from Reset, which would otherwise stay in front of the loaded ones.
  listBoardData.clear();
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;

  // A level whose array holds no row at all has lost its sub-boards as much
  // as one without an array.
  const auto places = catalogue.dicArrayServerMapData.find(gid_);
  const bool lost = places == catalogue.dicArrayServerMapData.end() ||
                    std::none_of(places->second.begin(), places->second.end(),
                                 [](const auto& place) { return place.has_value(); });
  if (lost) {
    if (InEditor()) {
      if (hooks.openAlert) {
        const LocalizingStringManager* texts = LocalizingStringManager::Instance();
        hooks.openAlert(texts->GetLangValue("POPUP_ERROR_TITLE"), texts->GetLangValue("POPUP_MAP_DATA_LOST"));
      }
      // The row's values stay; the sub-boards start again as one new one.
      AddNewSubMap();
      ReadMapMode(row.map_mode);
      isNewLevel = false;
      return;
    }
    throw LevelDataError(row.gid, std::nullopt, "sub-board rows", "", "none in the catalogue");
  }
  // Empty places are skipped and the rest close up: with places 0 and 2 filled, the sub-boards get
  // indexes 0 and 1.
  for (const auto& place : places->second) {
    if (place) listBoardData.push_back(std::make_unique<MapBoardData>(*place));
  }
  // Needs target to be set already, since most map_mode keys are read only for certain goal
  // families.
  ReadMapMode(row.map_mode);
  isNewLevel = false;
}

// Reads goals written as "code:count" and joined by commas. Each entry goes to the slot of its own
// position, so with "N1:20,N2,O4:5" the middle entry is skipped with a warning, slot 1 stays empty
// and O4 lands in slot 2. Too many entries reject the level, while a count above the limit is cut.
// Empty text leaves the slots as they are.
void MapData::ReadCollectData(const std::string& text) {
  if (text.empty()) return;
  const std::vector<std::string> entries = LevelText::Split(text, ',');
  if (entries.size() > static_cast<std::size_t>(MaxCollect)) {
    throw LevelDataError(gid, std::nullopt, "collect_data", "",
                         std::to_string(entries.size()) + " goals, at most " + std::to_string(MaxCollect));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string> parts = LevelText::Split(entries[i], ':');
    if (parts.size() != 2) {
      engine::Log::Warning("level " + std::to_string(gid) + ": collect goal " + engine::OutsideText(entries[i]) +
                           " skipped");
      continue;
    }
    collectBlocks[i] = MapDataCollectBlock(parts[0], AtMost(LevelText::ToInt(parts[1]), LevelLimits::MaxGoalCount, gid,
                                                            "collect_data count"));
  }
}

// Reads the comma-separated settings that GetParamJsonFormat writes. A part with an unknown key,
// or with a key that belongs to another goal family, is ignored without a warning, and a setting
// that is absent keeps its earlier value.
void MapData::ReadMapMode(const std::string& text) {
  const bool bringDown = target == GoalTarget::BringDown || target == GoalTarget::CollectCracker;
  for (const std::string& part : LevelText::Split(text, ',')) {
    const std::string_view p = part;
    if (p.starts_with("ReducingMoveCount")) {
      // The offsets in this method are the key's length plus one for the separator:
      // "ReducingMoveCount" has 17 characters, so its number starts at 18.
      reducingMoveCount = LevelText::ToInt(LevelText::From(p, 18));
    } else if (bringDown && p.starts_with("KeepShow")) {
      keepShowBringDownObjectCount = LevelText::ToInt(LevelText::From(p, 9));
    } else if (bringDown && p.starts_with("Prob")) {
      const auto pieces = LevelText::Split(LevelText::From(p, 5), '/');
      // Pieces beyond the array are ignored and missing ones leave the old weight: "Prob:50" read
      // over the defaults gives 50, 33, 34.
      for (std::size_t i = 0; i < std::min<std::size_t>(pieces.size(), MaxKindOfBringDown); ++i) {
        dropBringDownProb[i] = LevelText::ToInt(pieces[i]);
        CheckWeight(dropBringDownProb[i], gid, "map_mode", "Prob weight " + std::to_string(i + 1));
      }
    } else if (target == GoalTarget::RescueVS && p.starts_with("ThrowProb")) {
      const auto pieces = LevelText::Split(LevelText::From(p, 10), '/');
      for (std::size_t i = 0; i < std::min<std::size_t>(pieces.size(), bossThrowObsProbs.size()); ++i) {
        bossThrowObsProbs[i] = LevelText::ToInt(pieces[i]);
        CheckWeight(bossThrowObsProbs[i], gid, "map_mode", "ThrowProb weight " + std::to_string(i + 1));
      }
    } else if (target == GoalTarget::Digging && p.starts_with("Direction")) {
      diggingScrollDirection = LevelText::ToInt(LevelText::From(p, 10));
    }
  }
}

// Copies field by field into a default-built level, so a field added to the class must be added
// here too, or the copy silently keeps its default.
std::unique_ptr<MapData> MapData::Clone() const {
  auto copy = std::make_unique<MapData>();
  copy->bossThrowObsLists = bossThrowObsLists;
  copy->blocksDig = blocksDig;
  copy->bonusOpenConditionLevel = bonusOpenConditionLevel;
  copy->bonusOpenConditionStarCount = bonusOpenConditionStarCount;
  copy->bossThrowObsProbs = bossThrowObsProbs;
  copy->chipsDig = chipsDig;
  copy->collectBlocks = collectBlocks;
  copy->currentBoardDataIndex = currentBoardDataIndex;
  copy->currentLineDataIndex = currentLineDataIndex;
  copy->diggingScrollDirection = diggingScrollDirection;
  copy->dropBringDownProb = dropBringDownProb;
  copy->dropDirectionDig = dropDirectionDig;
  copy->dropLockDig = dropLockDig;
  copy->dropRandomBringDown = dropRandomBringDown;
  copy->gid = gid;
  copy->heightDig = heightDig;
  copy->isNewLevel = isNewLevel;
  copy->keepShowBringDownObjectCount = keepShowBringDownObjectCount;
  copy->levelMode = levelMode;
  // The new object already holds one blank sub-board from its constructor; without this the copy
  // would have one too many.
  copy->listBoardData.clear();
  for (const auto& board : listBoardData) copy->listBoardData.push_back(std::make_unique<MapBoardData>(*board));
  copy->moveCount = moveCount;
  copy->orgMoveCount = orgMoveCount;
  copy->param1Dig = param1Dig;
  copy->param2Dig = param2Dig;
  copy->powerUpsDig = powerUpsDig;
  copy->receivedServerMapCount = receivedServerMapCount;
  copy->subMapRemoved = subMapRemoved;
  copy->reducingMoveCount = reducingMoveCount;
  copy->rockCandyTileDig = rockCandyTileDig;
  copy->scorePoint = scorePoint;
  copy->target = target;
  copy->tunnelDig = tunnelDig;
  copy->widthDig = widthDig;
  return copy;
}

// Restores the basic settings and leaves exactly one blank sub-board. Fields not set here, such as
// gid and the digging grids, keep their current values; in a new object those are the initialisers
// in the header.
void MapData::Reset() {
  reducingMoveCount = 0;
  target = GoalTarget::Score;
  moveCount = orgMoveCount = 30;
  scorePoint = {1000, 3000, 5000};
  dropBringDownProb = {33, 33, 34};
  for (MapDataCollectBlock& goal : collectBlocks) goal.Clear();
  listBoardData.clear();
  listBoardData.push_back(std::make_unique<MapBoardData>());
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;
}

// An index out of range falls back to the first sub-board and is itself left unchanged. The
// reference lasts only as long as that sub-board stays in the list.
MapBoardData& MapData::CurrentMapBoardData() {
  if (currentBoardDataIndex >= 0 && currentBoardDataIndex < SubMapCount()) {
    return *listBoardData[static_cast<std::size_t>(currentBoardDataIndex)];
  }
  if (listBoardData.empty()) AddNewSubMap();
  return *listBoardData.front();
}

// ---------------------------------------------------------------- writers

std::string MapData::GetCollectJsonFormat() const {
  // Written goals are joined with ","; a goal is written when it has a code
  // and a count other than 0.
  std::vector<std::string> written;
  for (const MapDataCollectBlock& goal : collectBlocks) {
    if (goal.IsSet()) written.push_back(goal.GetJsonFormat());
  }
  // Unset slots leave no gap in the text, so goals in slots 0 and 2 come back in slots 0 and 1
  // when it is read again.
  return LevelText::Join(written, ",");
}

// Counterpart of ReadMapMode. A BringDown level with a reducing count of 2 and otherwise default
// values gives "ReducingMoveCount:2,KeepShow:3,Prob:33/33/34".
std::string MapData::GetParamJsonFormat() const {
  std::string out;
  if (reducingMoveCount > 0) out += "ReducingMoveCount:" + std::to_string(reducingMoveCount) + ",";
  switch (target) {
    case GoalTarget::BringDown:
    case GoalTarget::CollectCracker:
      out += "KeepShow:" + std::to_string(keepShowBringDownObjectCount) + ",Prob:" +
             std::to_string(dropBringDownProb[0]) + "/" + std::to_string(dropBringDownProb[1]) + "/" +
             std::to_string(dropBringDownProb[2]);
      break;
    case GoalTarget::RescueVS: {
      std::vector<std::string> weights;
      for (int w : bossThrowObsProbs) weights.push_back(std::to_string(w));
      out += "ThrowProb:" + LevelText::Join(weights, "/");
      break;
    }
    case GoalTarget::Digging:
      out += "Direction:" + std::to_string(diggingScrollDirection);
      break;
    default:
      break;
  }
  return out;
}

// ---------------------------------------------------------------- editor

void MapData::SetCurrentOneMap() {
  // Ownership is taken out of the list first, because the clear below destroys whatever the list
  // still owns.
  std::unique_ptr<MapBoardData> keep;
  if (currentBoardDataIndex >= 0 && currentBoardDataIndex < SubMapCount()) {
    keep = std::move(listBoardData[static_cast<std::size_t>(currentBoardDataIndex)]);
  } else if (!listBoardData.empty()) {
    keep = std::move(listBoardData.front());
  } else {
    keep = std::make_unique<MapBoardData>();
  }
  // The moved-out entry still counts as a place in the list, so this sees the size from before the
  // removal.
  if (SubMapCount() > 1) subMapRemoved = true;
  listBoardData.clear();
  listBoardData.push_back(std::move(keep));
  currentBoardDataIndex = 0;
}

// Appends without making the new sub-board current. The list owns sub-boards through pointers, so
// references to existing ones stay valid when it grows.
MapBoardData& MapData::AddNewSubMap() {
  listBoardData.push_back(std::make_unique<MapBoardData>());
  listBoardData.back()->isNewMap = true;
  return *listBoardData.back();
}

void MapData::RemoveSubMap(int index) {
  // The last remaining sub-board is never removed, and a bad index does nothing.
  if (SubMapCount() <= 1 || index < 0 || index >= SubMapCount()) return;
  listBoardData.erase(listBoardData.begin() + index);
  subMapRemoved = true;
  // Later sub-boards have moved down one place, so the old index could name a different one;
  // editing returns to the first.
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;
}

// Overwrites the first goal slot only, then gives the current sub-board a generator drop list at
// every column of row MaxHeight - 1.
void MapData::MapToolReset() {
  collectBlocks[0] = MapDataCollectBlock("O2.1", 555);
  MapBoardData& board = CurrentMapBoardData();
  for (int x = 0; x < MaxWidth; ++x) board.AddGeneratorDropList(BoardPosition(x, MaxHeight - 1));
}

// Takes the count of the first slot with this code; further slots with the same code are not added
// up.
int MapData::GetRescueGingerManCount() const {
  for (const MapDataCollectBlock& goal : collectBlocks) {
    if (goal.blockType == "RB") return goal.count;
  }
  return 0;
}

int MapData::GetBringDownCount() const {
  for (const MapDataCollectBlock& goal : collectBlocks) {
    if (goal.blockType == "N0D") return goal.count;
  }
  return 0;
}

// ---------------------------------------------------------------- play start

void MapData::InitForGamePlay() {
  CurrentMapBoardData().InitForGamePlay();
  // Fills the bag that GetRandomBringDown draws from, using the level's three weights.
  MapBoardData::GenerateRandomList(dropRandomBringDown, dropBringDownProb);
  if (target == GoalTarget::Digging) InitForDiggingMode();
}

int MapData::GetRandomBringDown() const {
  if (dropRandomBringDown.empty()) throw LevelDataError("the bring-down bag is empty");
  // The draw is used directly as an index, so it relies on Range leaving out its upper bound.
  const auto drawn = engine::Random::Gameplay().Range(0, static_cast<int>(dropRandomBringDown.size()));
  return dropRandomBringDown[static_cast<std::size_t>(drawn)];
}

// ---------------------------------------------------------------- digging

void MapData::SetWidthDigAndHeightDig() {
  // Sub-board 0 is not part of the digging grid, so three sub-boards give a length of 2 *
  // MaxHeight. The max keeps an empty list from giving a negative size.
  const int joined = MaxHeight * std::max(0, SubMapCount() - 1);
  // Directions 1 and 2 scroll along y, 3 and 4 along x. Other values leave both sizes unchanged.
  if (diggingScrollDirection == 1 || diggingScrollDirection == 2) {
    widthDig = MaxWidth;
    heightDig = joined;
  } else if (diggingScrollDirection == 3 || diggingScrollDirection == 4) {
    widthDig = joined;
    heightDig = MaxHeight;
  }
}

void MapData::InitForDiggingMode() {
  // Sizes must be known before the grids are resized below.
  SetWidthDigAndHeightDig();
  blocksDig.Resize(widthDig, heightDig);
  chipsDig.Resize(widthDig, heightDig);
  tunnelDig.Resize(widthDig, heightDig);
  dropDirectionDig.Resize(widthDig, heightDig, DropDirection::Down);
  dropLockDig.Resize(widthDig, heightDig);
  rockCandyTileDig.Resize(widthDig, heightDig);
  powerUpsDig.Resize(widthDig, heightDig);
  param1Dig.Resize(widthDig, heightDig);
  param2Dig.Resize(widthDig, heightDig);
  // Without this return, an unknown direction would fall into the default case below and be laid
  // out as direction 4.
  if (diggingScrollDirection < 1 || diggingScrollDirection > 4) return;

  const int n = SubMapCount();
  for (int j = 1; j < n; ++j) {
    int offX = 0, offY = 0;
    // Places sub-board 1 where digging begins. With n = 3, direction 1 puts sub-board 1 at
    // MaxHeight and sub-board 2 at 0, as lines are taken from the high end down; direction 2 puts
    // them at 0 and MaxHeight.
    switch (diggingScrollDirection) {
      case 1: offY = MaxHeight * (n - 1 - j); break;
      case 2: offY = MaxHeight * (j - 1); break;
      case 3: offX = MaxWidth * (n - 1 - j); break;
      default: offX = MaxWidth * (j - 1); break;
    }
    const MapBoardData& board = *listBoardData[static_cast<std::size_t>(j)];
    for (int x = 0; x < MaxWidth; ++x) {
      for (int y = 0; y < MaxHeight; ++y) {
        const int u = x + offX, v = y + offY;
        if (!blocksDig.Contains(u, v)) continue;
        // A cell without a slot becomes DiggingBlank whatever block it holds; the other layers are
        // copied as they are.
        blocksDig.At(u, v) = board.slots.At(x, y) ? board.blocks.At(x, y) : IBlockType::DiggingBlank;
        chipsDig.At(u, v) = board.chips.At(x, y);
        tunnelDig.At(u, v) = board.tunnel.At(x, y);
        dropDirectionDig.At(u, v) = board.dropDirection.At(x, y);
        dropLockDig.At(u, v) = board.dropLock.At(x, y);
        rockCandyTileDig.At(u, v) = board.rockCandyTile.At(x, y);
        powerUpsDig.At(u, v) = board.powerUps.At(x, y);
        param1Dig.At(u, v) = board.param1.At(x, y);
        param2Dig.At(u, v) = board.param2.At(x, y);
      }
    }
  }
}

// The step leads away from the edge that DigCheckLastLine tests: direction 1 moves y by +1 and its
// edge is y == 0. An unknown direction gives no step.
int2 MapData::GetDiggingDirectionXYDelta() const {
  switch (diggingScrollDirection) {
    case 1: return {0, 1};
    case 2: return {0, -1};
    case 3: return {1, 0};
    case 4: return {-1, 0};
    default: return {0, 0};
  }
}

bool MapData::DigCheckLastLine(int x, int y) const {
  switch (diggingScrollDirection) {
    case 1: return y == 0;
    case 2: return y == MaxHeight - 1;
    case 3: return x == 0;
    case 4: return x == MaxWidth - 1;
    default: return false;
  }
}

// Gives the digging-grid cell for the line brought in most recently; only the coordinate across
// the scroll axis comes from the caller. In direction 1 a count of 1 gives row heightDig - 1, the
// next count the row before it. A count of 0 gives a cell outside the grid, for which GetChipDig
// answers 0.
int2 MapData::TransformXYConsiderCurrentLineDataIndex(int x, int y) const {
  // The count of main wins whenever main exists, even when this is called on another MapData such
  // as a clone.
  const int line = main ? main->currentLineDataIndex : currentLineDataIndex;
  switch (diggingScrollDirection) {
    case 1: return {x, heightDig - line};
    case 2: return {x, line - 1};
    case 3: return {widthDig - line, y};
    case 4: return {line - 1, y};
    default: return {x, y};
  }
}

// Reduces a digging-grid cell to its place within its own sub-board: in direction 1, y = MaxHeight
// + 2 becomes 2. Which sub-board it was is not told.
int2 MapData::TransformXYToBoardDataXY(int x, int y) const {
  switch (diggingScrollDirection) {
    case 1:
    case 2: return {x, y % MaxHeight};
    case 3:
    case 4: return {x % MaxWidth, y};
    default: return {x, y};
  }
}

// ---------------------------------------------------------------- level codes

IBlockType MapData::GetBlockTypeFromString(const std::string& code) { return BoardCodeTable::GetBlockTypeFromString(code); }

std::string MapData::GetBlockJsonFormat(IBlockType kind) { return BoardCodeTable::BlockCode(kind); }

int MapData::GetBlockLayerNo(IBlockType kind) { return BoardCodeTable::BlockLayer(kind); }

// Decided by the layer number alone: a block on layer 2 counts as including a chip.
bool MapData::IsBlockTypeIncludingChip(IBlockType kind) { return BoardCodeTable::BlockLayer(kind) == 2; }

bool MapData::IsNumberChocolate(IBlockType kind) { return BoardCodeTable::IsNumberChocolate(kind); }

ChipType MapData::GetChipTypeFromString(const std::string& code) { return BoardCodeTable::GetChipTypeFromString(code); }

// A chip code carries both kind and colour, so reading one fully takes this call and
// GetChipTypeFromString.
int MapData::GetChipColorFromString(const std::string& code) { return BoardCodeTable::GetChipColorFromString(code); }

std::string MapData::GetChipJsonFormat(ChipType kind, int colour) { return BoardCodeTable::GetChipJsonFormat(kind, colour); }

ChipType MapData::GetChipTypeFromPower(Powerup power) { return BoardCodeTable::PowerupChip(power); }

Powerup MapData::ChipTypeToPowerup(ChipType kind) { return BoardCodeTable::ChipPowerup(kind); }
