/*
 * Turns a level's MapBoardData into a live board of cells, obstacles, yarn, rails, walls, chips
 * and goal pieces, takes it down again, and serves cell lookups, crushes and chip spawns while it
 * is played. CreateBoard checks the data first, then removes the old board and runs the build
 * steps in a fixed order, since later steps look up the cells and obstacles of earlier ones. The
 * cells are shared through `slots`, keyed by x * MaxHeight + y, and the level data through
 * `boardData`, which some build steps also write to. In play, SlotCrush clears a cell's chip and
 * passes the hit on to BlockCrush for the obstacle, while AddPowerup and the GetNew functions draw
 * chips from the block pool through SpawnChip.
 */
#include "board/BoardManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "level/BoardFixtureCheck.h"
#include "level/BoardGrid.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/LevelDataError.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "board/ScoreEffect.h"
#include "board/ScoreManager.h"
#include "board/Slot.h"
#include "board/pieces/AnimationBringdownEntry.h"
#include "board/pieces/AnimationBringdownExit.h"
#include "board/pieces/AnimationGingermanUnderTile.h"
#include "board/pieces/AnimationPennivaleExit.h"
#include "board/pieces/AnimationRailPortal.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/BringDownChip.h"
#include "board/pieces/Chip.h"
#include "board/pieces/FixtureTemplates.h"
#include "board/pieces/SimpleChip.h"
#include "board/pieces/PieceTemplates.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/SpriteDrink.h"
#include "board/pieces/Yarn.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Wall.h"
#include "ui/CPanelGameUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "engine/Templates.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"

BoardManager* BoardManager::main = nullptr;

namespace {

// Adds the colour to the red entry, so each family must keep its six colours in a row, in id
// order. With BombRed and colour 2 the result is the entry two places after BombRed. The sum is
// not range checked, which is why the GetNew functions test IsColor first.
SpawnStringBlockType Family(SpawnStringBlockType red, int colorId) {
  return static_cast<SpawnStringBlockType>(static_cast<int>(red) + colorId);
}

// Also turns away -1, the colour AddPowerup is left with when the cell has no chip and there is no
// board data to draw one from.
bool IsColor(int id) { return id >= 0 && id < 6; }

// The object names a chip of each colour takes, made once rather than per spawn.
enum class ChipName : int { Simple, PlusMove, Bomb, ColorHBomb, ColorVBomb, Count };

// The reference points into a table that lives until the program ends, so callers may keep it.
// Neither index is checked: `id` must have passed IsColor, and Count is the table's size, not a
// kind to ask for.
const std::string& ChipObjectName(ChipName kind, int id) {
  static const auto names = [] {
    // The colours as chipTypes names them.
    const std::array<std::string, 6> colours{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
    // In the order of ChipName, which indexes this array. Some prefixes end in an underscore and
    // some don't: colour 0 gives "Chip_Red" but "ColorHBombRed".
    const std::array<const char*, static_cast<size_t>(ChipName::Count)> prefixes{"Chip_", "PMChip_", "Bomb_",
                                                                                   "ColorHBomb", "ColorVBomb"};
    std::array<std::array<std::string, 6>, static_cast<size_t>(ChipName::Count)> table;
    for (size_t k = 0; k < table.size(); ++k)
      for (size_t c = 0; c < colours.size(); ++c) table[k][c] = prefixes[k] + colours[c];
    return table;
  }();
  return names[static_cast<size_t>(kind)][static_cast<size_t>(id)];
}


// "Slot_<x>x<y>" of every cell, made once rather than per board build.
const std::string& CellObjectName(int x, int y) {
  static const auto names = [] {
    std::array<std::string, MapData::MaxWidth * MapData::MaxHeight> n;
    // Uses the same index as the keys of `slots`: with nine rows, cell (2, 3) is entry 2 * 9 + 3 =
    // 21 and is named "Slot_2x3".
    for (int cx = 0; cx < MapData::MaxWidth; ++cx)
      for (int cy = 0; cy < MapData::MaxHeight; ++cy)
        n[static_cast<size_t>(cx * MapData::MaxHeight + cy)] = "Slot_" + std::to_string(cx) + "x" + std::to_string(cy);
    return n;
  }();
  return names[static_cast<size_t>(x * MapData::MaxHeight + y)];
}

// One frame of the board: input (-1000); every cell's own components in key
// order x * 9 + y (falls, slides, teleports); chips and everything else in
// creation order (0); the refill sources in key order
// (SlotGenerator::kUpdateOrderBase); then routines, tweens and late work.
// Every gameplay draw (colours, slides, generators, specials) comes from the
// gameplay source in that order, so a seed replays a level to the bit
// (kCellUpdateOrder).

}  // namespace

// The newest manager becomes `main`. The four drag line vectors have length 1 (d is about 0.707),
// because GetNewFruitBoxDragLine compares them with a normalised step. Each _1 and _2 pair points
// opposite ways along one diagonal.
BoardManager::BoardManager() {
  main = this;
  setUpPastryBag = &PastryBag::SetUpOnBoard;
  const float d = 1.0f / std::sqrt(2.0f);
  dragLineRotationVector45_1 = {d, d, 0};
  dragLineRotationVector45_2 = {-d, -d, 0};
  dragLineRotationVectorM45_1 = {-d, d, 0};
  dragLineRotationVectorM45_2 = {d, -d, 0};
}

// Clears `main` only while it still names this object, so a manager destroyed after its successor
// was made does not wipe out the successor.
BoardManager::~BoardManager() {
  if (main == this) main = nullptr;
}

// --- build and removal

namespace {

// The first cell whose obstacle the game has no item for, as its place and
// the fault: built, it would be an open cell where the level has a piece.
std::optional<std::pair<std::string, std::string>> UnbuildableBlock(const MapBoardData& data) {
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      // An obstacle listed on a hole is no fault, since GenerateBlocks builds obstacles only where
      // a cell exists.
      if (!data.GetSlot(x, y)) continue;
      const IBlockType kind = data.blocks.At(x, y);
      const ObstacleRow* row = ObstacleCatalogue::Find(kind);
      // Kinds without a catalogue row or a template name pass: CompatibleCreateBlock makes nothing
      // for them either. What is reported is a row that names a template nobody registered.
      if (row == nullptr || row->templateName.empty() || engine::Templates::IsRegistered(row->templateName)) continue;
      return std::make_pair("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")",
                            "the game cannot build obstacle kind " + std::to_string(static_cast<int>(kind)) + " (" +
                                row->className + ")");
    }
  return std::nullopt;
}

}  // namespace

// Reports a fault by throwing LevelDataError and changes nothing itself. The fixture check comes
// first, then the obstacle kinds; the first fault found ends the check. Without a loaded level the
// error carries gid 0.
void BoardManager::CheckBuildable(const MapBoardData& data, int mapIndex) const {
  const MapData* level = MapData::Main();
  const int32_t gid = level != nullptr ? level->gid : 0;
  // The fixture steps walk rails, yarn runs and footprints as the row gives
  // them; a row that would take them off the grid or round for ever is the
  // level's fault, reported before anything of the old board goes.
  if (const auto fault = BoardFixtureCheck::Find(data))
    throw LevelDataError(gid, std::nullopt, "sub-board " + std::to_string(mapIndex) + " " + fault->field,
                         fault->position, fault->detail);
  if (const auto fault = UnbuildableBlock(data))
    throw LevelDataError(gid, std::nullopt, "sub-board " + std::to_string(mapIndex) + " board_data", fault->first,
                         fault->second);
}

// The index has to be 0 before the build, because CreateBoard resets the whole game only for the
// first sub-board.
void BoardManager::StartBoard() {
  CurrentMapIndex = 0;
  CreateBoard();
}

// Builds the current sub-board from nothing. Without a level it returns and leaves the old board
// standing.
void BoardManager::CreateBoard() {
  MapData* level = MapData::Main();
  if (level == nullptr) return;
  // Has to come before RemoveBoard: if it throws, the board on screen is still whole.
  CheckBuildable(level->CurrentMapBoardData(), CurrentMapIndex);
  RemoveBoard();
  FixtureTemplates::Register();
  // Set after RemoveBoard, which nulls it. It points at the level's own data rather than a copy,
  // so what the steps below write (opened digging cells, cleared drop wall flags, a removed gate
  // exit) stays in the level.
  boardData = &level->CurrentMapBoardData();
  level->InitForGamePlay();
  if (GameMain* game = GameMain::main) {
    game->ResetBoard();
    // Later sub-boards get only ResetBoard, so what Reset clears carries over from one sub-board
    // to the next.
    if (CurrentMapIndex == 0) game->Reset();
  }
  // The cells come first, because the steps after this find their places through GetSlot or
  // `slots`. Moving a step up past this line would make it find no cells and quietly build
  // nothing.
  GenerateSlots();
  GenerateBlocks();
  // After the obstacles, because yarn is laid only in cells that have no block yet.
  SetYarnBlocks();
  RefreshTunnelWall();
  GenerateWalls();
  GenerateDropWalls();
  // After the obstacles and the yarn, since a cell whose block does not include a chip is left
  // without one.
  GenerateChips();
  // After the chips: AddPowerup replaces the chip it finds and takes over that chip's colour.
  GeneratePowerups();
  SetRailSlot();
  switch (level->target) {
    case GoalTarget::Pennivale: GeneratePennivaleGate(); break;
    case GoalTarget::Jelly: GenerateJelly(); break;
    case GoalTarget::CollectCracker: GenerateMilkTileFirst(); break;
    default: break;
  }
  if (level->GetRescueGingerManCount() > 0) GenerateRescueGingerMan();
  DrawTutorialOutlineEffect();
  if (GameMain::main != nullptr) GameMain::main->EventCounter();
}

// Takes the board down in a strict order: unlink the chips, return pooled objects, switch the
// group off, destroy it, then empty the lists. Lists not emptied here are cleared by the builders
// that fill them: the bells in GenerateSlots, the number chocolates and milk cartons in
// GenerateBlocks.
void BoardManager::RemoveBoard() {
  RemoveTutorialOutlineEffect();
  // Emptied even while a sub-board change holds the old group aside: the
  // rail starts of the old board must not turn on the next one.
  listRailStartSlot.clear();
  // A level left in the middle of a sub-board change.
  if (!buildingNextMap_) ReleaseOldSlotGroup();
  // No group means no board was built or it is already gone, so a second call in a row ends here.
  engine::GameObject* group = slotGroup.Get();
  if (group == nullptr) return;
  // Chips leaving for their pools write their cells' grid; the old model may
  // be gone already, and the next one must not take those writes. A pooled
  // chip keeps no link to an old cell either: relinked on the next board it
  // would clear that cell's position in the new grid.
  boardData = nullptr;
  for (auto& [key, cell] : slots)
    if (Slot* s = cell.Get())
      if (Chip* chip = s->GetChip()) chip->ParentRemove();
  // After the unlinking above, which still needs the chips attached to their cells.
  if (PoolExtension::IsEnablePoolGameEffect()) PoolExtension::PoolGameEffect().DespawnAll();
  if (PoolExtension::IsEnablePoolGameBlocks()) PoolExtension::PoolGameBlocks().DespawnAll();
  // Off at once: until its deferred destruction the old cells would still
  // step and could take pooled chips that the next board already uses.
  group->SetActive(false);
  // Destruction is deferred, so the reference is dropped right away; a later GetSlotPosition must
  // not measure from the dying group.
  engine::GameObject::Destroy(group);
  slotGroup = nullptr;
  slots.clear();
  listWall.clear();
  listCandyFactory.clear();
  listCrowBlock.clear();
  listPastryBag.clear();
  listSlime.clear();
  // The figures went with the board group; so did the gates, unless one
  // stood off the board on a position without a cell.
  ObjRescueGingerMan.clear();
  // A gate that went with the group answers null and only has its reference reset.
  for (auto* gate : {&objPennivaleGateEnter, &objPennivaleGateExit, &objPennivaleGateExitArrow}) {
    if (engine::GameObject* go = gate->Get()) engine::GameObject::Destroy(go);
    gate->Reset();
  }
}

// Makes the cells in two passes. The first creates, configures and registers each one; the second
// initialises them once all are known. Obstacles, walls between cells and chips come from later
// steps.
void BoardManager::GenerateSlots() {
  MapData* level = MapData::Main();
  const bool digging = level != nullptr && level->target == GoalTarget::Digging;
  static const std::string kRailCell = "SlotEmptyRail", kPlainCell = "SlotEmpty";
  engine::GameObject* group = engine::GameObject::Create("Slots");
  slotGroup = group;
  // The HUD says where the board's place on screen is.
  CPanelGameUI* hud = CPanelGameUI::Instance();
  engine::Vec3 at = hud != nullptr ? hud->GetBoardPosition() : engine::Vec3{};
  // `count` takes in the open cells of the whole board, and just its parity is used. As x is the
  // outer loop, the first hit gives the leftmost used column and the last hit the rightmost.
  int count = 0;
  int firstColumn = -1, lastColumn = -1;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (boardData->GetSlot(x, y)) {
        ++count;
        if (firstColumn < 0) firstColumn = x;
        lastColumn = x;
      }
  if (count % 2 == 0) at.y -= slotoffset / 2;
  if (firstColumn >= 0) {
    // Columns 0 to 7 of nine leave 0 empty on the left and 1 on the right: 0 - 1 = -1, and -1 % 2
    // is -1 in C++, so the test has to be against 0 and not 1. An odd difference sets x to half a
    // cell, replacing the HUD's x; y above is only lowered from the HUD's value.
    const int emptyLeft = firstColumn, emptyRight = MapData::MaxWidth - 1 - lastColumn;
    if ((emptyLeft - emptyRight) % 2 != 0) at.x = slotoffset / 2;
  }
  group->SetPosition(at);

  // The totals further down are summed on these members, so the level's own drop tables keep their
  // values.
  dicGeneratorDrop = boardData->dicGeneratorDropBlock;
  dicGeneratorSpecialDrop = boardData->dicGeneratorSpecialDropBlock;
  bringDownGenerator = BoardGrid<bool>();
  slots.clear();
  listCowBell.clear();
  std::vector<Slot*> created;
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      // On a digging level a hole becomes a real cell with a blank obstacle, which GenerateBlocks
      // then builds. This has to precede the hole test below, which would otherwise skip the cell.
      // The centring above counted only the cells that were open by then.
      if (digging && !boardData->GetSlot(x, y)) {
        boardData->slots.At(x, y) = true;
        boardData->blocks.At(x, y) = IBlockType::DiggingBlank;
      }
      if (!boardData->GetSlot(x, y)) continue;
      engine::GameObject* item = ContentAssistant::main->GetItem(boardData->rail.At(x, y) ? kRailCell : kPlainCell);
      if (item == nullptr) continue;
      item->SetName(CellObjectName(x, y));
      item->SetParent(group, false);
      // Cell (4, 4) lies on the group's origin; (0, 0) is four cells to the left and four below
      // it. GetSlotPosition repeats this formula, so the two must change together.
      item->SetLocalPosition({static_cast<float>(x - 4) * slotoffset, static_cast<float>(y - 4) * slotoffset, 0});
      Slot* cell = item->GetComponent<Slot>();
      if (cell == nullptr) continue;
      cell->x = x;
      cell->y = y;
      // Rail cells use their own item and get neither the two-tone background nor rock candy. For
      // the others (x + y) % 2 alternates like a chessboard: (0, 0) gives 0, (1, 0) gives 1 and
      // (1, 1) gives 0 again.
      if (!boardData->rail.At(x, y)) {
        cell->SetSlotBackground((x + y) % 2);
        if (boardData->rockCandyTile.At(x, y) > 0) cell->GenerateRockCandy(boardData->rockCandyTile.At(x, y));
      }
      cell->SetDropDirection(boardData->dropDirection.At(x, y));
      cell->SetDropLock(boardData->dropLock.At(x, y));
      const BoardPosition key(x, y);
      // One generator is enough for a cell listed in both tables.
      if (dicGeneratorDrop.contains(key) || dicGeneratorSpecialDrop.contains(key)) {
        item->AddComponent<SlotGenerator>();
        if (auto it = dicGeneratorSpecialDrop.find(key); it != dicGeneratorSpecialDrop.end()) {
          // Zeroed first because the loop adds up: entries of 30, 20 and 50 give 100, and without
          // the reset an earlier total would be counted in again.
          it->second.totalProb = 0;
          for (const auto& entry : it->second.dropBlocks) it->second.totalProb += entry.prob;
        }
      }
      bringDownGenerator.At(x, y) = boardData->bringDownGenerator.At(x, y);
      if (boardData->teleport.At(x, y) > 0) item->AddComponent<SlotTeleport>()->targetID = boardData->teleport.At(x, y);
      if (level != nullptr && boardData->bringDownGoal.At(x, y) &&
          (level->target == GoalTarget::BringDown || level->target == GoalTarget::CollectCracker))
        cell->bringDownEndSlot = true;
      // Needs the cell's x, y and drop direction and its bringDownGenerator flag, so it has to
      // stay below the lines that set them.
      if (level != nullptr) PlaceBringDownSigns(*cell, level->target);
      // Keeps the highest row that holds a goal cell: goals in rows 2 and 5 give 5. The maximum
      // also takes in the value the game already had.
      if (level != nullptr && level->target == GoalTarget::CollectCracker && boardData->bringDownGoal.At(x, y) &&
          GameMain::main != nullptr)
        GameMain::main->targetOreoMilkHeight = std::max(GameMain::main->targetOreoMilkHeight, y);
      cell->isSafeObs = boardData->safeObsSlot.At(x, y);
      // Cells step first in the frame, in key order, so falls and refills never
      // depend on creation order; chips and the rest follow in creation order.
      // Refill sources keep their own later order (SlotGenerator::kUpdateOrderBase).
      for (const auto& c : item->Components())
        if (!c->IsDestroying() && engine::As<SlotGenerator>(c.get()) == nullptr)
          c->SetUpdateOrder(kCellUpdateOrder + x * MapData::MaxHeight + y);
      // Registered under the key GetSlot computes. A cell skipped above for a missing item or Slot
      // component has no entry, and lookups then treat it like a hole.
      slots[x * MapData::MaxHeight + y] = cell;
      created.push_back(cell);
    }
  }
  DrawBoardOutline();
  for (MapDataMovingSlot& area : boardData->listMovingSlot) DrawMovingSlotOutlineEffect(area);
  for (MapDataRotationSlot& square : boardData->listRotationSlot) DrawRotationSlotOutlineEffect(square);
  // Done as a second pass because in the first one the cells above and to the right of a new cell
  // would not be in `slots` yet. The outlines are drawn by then too.
  for (Slot* cell : created) cell->Initialize();
}

// Builds one obstacle on an existing cell and files it in the list its catalogue row names.
// Returns null when there is no cell, no row, no template name or no usable item. The runtime type
// of the block picks the set-up below; `param1` and `param2` matter to pastry bags alone.
BlockInterface* BoardManager::CompatibleCreateBlock(int x, int y, IBlockType type, int param1, int param2) {
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr || ContentAssistant::main == nullptr) return nullptr;
  const ObstacleRow* row = ObstacleCatalogue::Find(type);
  if (row == nullptr || row->templateName.empty()) return nullptr;
  engine::GameObject* item = ContentAssistant::main->GetItem(row->templateName, cell->gameObject()->Position());
  if (item == nullptr) return nullptr;
  item->SetName(row->namePrefix + std::to_string(x) + "x" + std::to_string(y));
  item->SetParent(cell->gameObject());
  BlockInterface* block = item->GetComponent<BlockInterface>();
  if (block == nullptr) return nullptr;
  // An item shared by several kinds takes the cell's kind; so does one without a kind of its own.
  if (row->kindFromCell || block->blockType == IBlockType::None) block->blockType = type;
  // Set before any of the Initialize calls, so a block can reach its cell from there.
  block->slot = cell;
  if (auto* drink = dynamic_cast<SpriteDrink*>(block)) {
    // The catalogue counts levels from 1 and the drink from 0, so a row of level 3 passes 2.
    drink->Initialize(row->colour, row->level - 1);
    cell->SetBlock(block);
  } else if (auto* chocolate = dynamic_cast<NumberChocolateBlock*>(block)) {
    // A negative colour in the row means none is fixed, and one is drawn from the board's colours.
    // The number comes from the cell's entry in `inOrder`.
    chocolate->Initialize(row->colour < 0 ? boardData->GetRandomChip() : row->colour, boardData->inOrder.At(x, y));
    cell->SetBlock(block);
    if (row->list == ObstacleList::NumberChocolate) listNumberChocolate.push_back(chocolate);
  } else if (auto* carton = dynamic_cast<MilkCarton*>(block)) {
    block->Initialize();
    cell->SetBlock(block);
    if (row->list == ObstacleList::MilkCarton) listMilkCarton.push_back(carton);
  } else {
    // The block is attached before it is initialised, the other way round from the three branches
    // above. Keep each branch's order when adding a kind.
    cell->SetBlock(block);
    block->Initialize();
    // Counted up here and set to zero by GenerateBlocks, so building such an obstacle during play
    // raises the count as well.
    if (row->family == ObstacleFamily::RescueFriend) remainRescueFriendInBoard += 1;
    switch (row->list) {
      case ObstacleList::CandyFactory: listCandyFactory.push_back(block); break;
      case ObstacleList::Crow: listCrowBlock.push_back(block); break;
      case ObstacleList::Slime: listSlime.push_back(block); break;
      case ObstacleList::PastryBag:
        // The hook is PastryBag::SetUpOnBoard unless it was replaced. When it is empty the bag is
        // still listed, just without its set-up.
        if (setUpPastryBag) setUpPastryBag(*block, param1, param2);
        listPastryBag.push_back(block);
        break;
      default: break;
    }
    // A blank of a digging level shuts its cell entirely: crushes stop at it in SlotCrush and
    // BlockCrush, it cannot be controlled, and walls stand on its four straight sides.
    if (row->family == ObstacleFamily::DigBlank) {
      cell->canBeCrush = false;
      cell->canBeControl = false;
      for (Side side : Utils::straightSides) cell->SetWall(side);
    }
  }
  return block;
}

// Empties the lists and the friend count first, since CompatibleCreateBlock only appends and adds;
// otherwise entries of the previous sub-board would stay in.
void BoardManager::GenerateBlocks() {
  listCandyFactory.clear();
  listCrowBlock.clear();
  listPastryBag.clear();
  listSlime.clear();
  listNumberChocolate.clear();
  listMilkCarton.clear();
  remainRescueFriendInBoard = 0;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (GetSlot(x, y) != nullptr && boardData->blocks.At(x, y) != IBlockType::None)
        CompatibleCreateBlock(x, y, boardData->blocks.At(x, y), boardData->param1.At(x, y), boardData->param2.At(x, y));
  // Once, after the last obstacle, because it works on the board as a whole and not on a single
  // cell.
  SlotGravity::Reshading();
}

// Places the wall items first and initialises them in a separate loop, so no wall is initialised
// while others are still to come.
void BoardManager::GenerateWalls() {
  listWall.clear();
  if (ContentAssistant::main == nullptr) return;
  // A wall flag on a hole is passed over, because the wall item needs a cell as its parent.
  auto place = [this](int x, int y, bool horizontal) {
    Slot* cell = GetSlot(x, y);
    if (cell == nullptr) return;
    engine::GameObject* item = ContentAssistant::main->GetItem("Wall");
    Wall* wall = item != nullptr ? item->GetComponent<Wall>() : nullptr;
    if (wall == nullptr) return;
    item->SetName((horizontal ? "WallH_" : "WallV_") + std::to_string(x) + "x" + std::to_string(y));
    item->SetParent(cell->gameObject(), false);
    // A vertical wall stands on the cell's right edge, a horizontal one on its top edge.
    item->SetLocalPosition(horizontal ? engine::Vec3{0, slotoffset / 2, 0} : engine::Vec3{slotoffset / 2, 0, 0});
    // The wall item stands upright, so a horizontal one is laid down by a quarter turn.
    if (horizontal) item->SetLocalEulerAngles({0, 0, -90});
    wall->x = x;
    wall->y = y;
    wall->h = horizontal;
    listWall.push_back(item);
  };
  // The last column has no right neighbour and the top row none above: their flags are never read.
  for (int x = 0; x < MapData::MaxWidth - 1; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (boardData->wallsV.At(x, y)) place(x, y, false);
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight - 1; ++y)
      if (boardData->wallsH.At(x, y)) place(x, y, true);
  for (auto& item : listWall)
    if (engine::GameObject* go = item.Get())
      if (Wall* wall = go->GetComponent<Wall>()) wall->Initialize();
}

// FirstChipGeneration settles the colours in the board data before any chip is spawned; the loop
// then turns the stored ids into chips.
void BoardManager::GenerateChips() {
  boardData->FirstChipGeneration();
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      Slot* cell = GetSlot(x, y);
      const int c = boardData->GetChip(x, y);
      // A negative id, 9 and 10 mean no plain chip for this cell. Ids 6 to 8 would pass this test,
      // but GetNewSimpleChip refuses whatever is not a colour from 0 to 5.
      if (cell == nullptr || c < 0 || c == 9 || c == 10) continue;
      // An obstacle that shares its cell with a chip lets one through; any other keeps the cell
      // without a chip.
      if (BlockInterface* b = cell->GetBlock(); b != nullptr && !MapData::IsBlockTypeIncludingChip(b->blockType))
        continue;
      GetNewSimpleChip(x, y, cell->gameObject()->Position(), c);
    }
}

// Passes -1 as the colour, so a special takes the colour of the chip GenerateChips put there, or a
// random one where the cell has no chip.
void BoardManager::GeneratePowerups() {
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (GetSlot(x, y) != nullptr && static_cast<int>(boardData->powerUps.At(x, y)) > 0)
        AddPowerup(x, y, boardData->powerUps.At(x, y), -1);
}

// --- queries

Slot* BoardManager::GetSlotByKey(int key) const {
  // Looks in the map alone, without GetSlot's tests for the grid and for holes. The key has to be
  // built as x * MaxHeight + y.
  return slots.Get(key);
}

// Answers null for a position off the grid, a hole, or a cell that could not be made. Without the
// first test (0, 9) would give key 9 on nine rows, which is cell (1, 0).
Slot* BoardManager::GetSlot(int x, int y) const {
  // Checked before the key is made: x * 9 + y of an off-board position names another cell.
  if (!BoardGrid<bool>::Contains(x, y)) return nullptr;
  // Unchecked is allowed because Contains has just passed. With no board data the hole test is
  // left out and the map alone decides.
  if (boardData != nullptr && !boardData->slots.Unchecked(x, y)) return nullptr;
  return slots.Get(x * MapData::MaxHeight + y);
}

// Side::Null has no neighbour. Positions past the edge and holes are left to GetSlot, so callers
// can walk outward until they get null.
Slot* BoardManager::GetNearSlot(int x, int y, Side side) const {
  if (side == Side::Null) return nullptr;
  return GetSlot(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
}

BlockInterface* BoardManager::GetBlock(int x, int y) const {
  Slot* cell = GetSlot(x, y);
  return cell != nullptr ? cell->GetBlock() : nullptr;
}

// Computed from the group rather than read from a cell, so it also works for holes and for
// positions off the grid: (5, 3) is one cell right of and one below the origin. Without a group
// the origin is zero.
engine::Vec3 BoardManager::GetSlotPosition(int x, int y) const {
  const engine::GameObject* group = slotGroup.Get();
  const engine::Vec3 origin = group != nullptr ? group->Position() : engine::Vec3{};
  return origin + engine::Vec3{static_cast<float>(x - 4) * slotoffset, static_cast<float>(y - 4) * slotoffset, 0};
}

// Matches the x and y a cell carries, not the key it is filed under, so it still finds a cell
// whose coordinates have been changed. It scans the keys in order, and the lowest one wins if two
// cells carry the same position.
Slot* BoardManager::GetSlotFromSlotPosition(int x, int y) const {
  for (int gx = 0; gx < MapData::MaxWidth; ++gx)
    for (int gy = 0; gy < MapData::MaxHeight; ++gy)
      if (Slot* s = GetSlotByKey(gx * MapData::MaxHeight + gy); s != nullptr && s->x == x && s->y == y) return s;
  return nullptr;
}

// Rows are tested before columns, so a corner counts as bottom or top: (0, 0) gives Bottom. Any
// position not on the bottom, top or left edge answers Right, an inner one included.
Side BoardManager::GetGateDirection(int gateX, int gateY) const {
  const int height = boardData != nullptr ? boardData->height : MapData::MaxHeight;
  if (gateY == 0) return Side::Bottom;
  if (gateY == height - 1) return Side::Top;
  if (gateX == 0) return Side::Left;
  return Side::Right;
}

// --- crush service

bool BoardManager::SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                             int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId) {
  // The listener and the area triggers run before the tests below, so they also hear of hits on
  // holes and on cells that cannot be crushed.
  if (onSlotCrush) onSlotCrush(x, y, fromCrushId, crushDir);
  if (boardData != nullptr) {
    for (auto& area : boardData->listMovingSlot) area.CheckTriggerCrushSlot(x, y);
    for (auto& area : boardData->listRotationSlot) area.CheckTriggerCrushSlot(x, y);
  }
  Slot* cell = GetSlot(x, y);
  if (cell != nullptr) {
    // Stops before the score, the chip and the obstacle, so a shut cell loses nothing.
    if (!cell->canBeCrush) return false;
    // Picks one of three cases: an obstacle covers the cell, so its floor is untouched; the cell
    // is bare on a jelly level; or it is bare on another level and its rock candy is hit.
    if (BlockInterface* block = cell->GetBlock()) {
      // BlockCrush reads `radius` only if the cell has no obstacle by the time it runs. Clearing
      // it here keeps a cell that began the hit as one of these two kinds from passing it on to
      // its neighbours.
      if (block->blockType == IBlockType::ChocolateJail || block->blockType == IBlockType::GreenSlimeChild)
        radius = false;
    } else if (MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Jelly) {
      // On a jelly level the rock candy is not touched, even when `doPaintJelly` is false.
      if (doPaintJelly) cell->PaintJelly(true);
    } else {
      // The computer never has the turn, so the rock candy is always crushed.
      cell->RockCandyCrush();
    }
  }
  if (includeCrushChip && cell != nullptr) {
    Chip* chip = cell->GetChip();
    // A chip that answers IsMuteki gives no points and stays, but the obstacle part at the end
    // still runs.
    if (chip != nullptr && !chip->IsMuteki()) {
      // Before the chip is replaced or destroyed, because the score label uses its colour id. An
      // inactive chip scores as well but is not destroyed below.
      SetScore(x, y, scoreType, chip->id, addScoreBlockCount);
      if (chip->gameObject()->ActiveInHierarchy()) {
        // A line bomb hit along its own line fires across it.
        if (chip->chipType == ChipType::HBomb && (crushDir == Side::Right || crushDir == Side::Left))
          chip = AddPowerup(x, y, Powerup::ColorVBomb, -1);
        else if (chip->chipType == ChipType::VBomb && (crushDir == Side::Top || crushDir == Side::Bottom))
          chip = AddPowerup(x, y, Powerup::ColorHBomb, -1);
        // AddPowerup hands back the crosswise bomb in place of the old chip, with the same colour,
        // and it is that one which goes off. It is null if the spawn failed, hence the test.
        if (chip != nullptr) chip->DestroyChip(fromCrushId, crushDir, false);
      }
    }
  }
  // The result speaks for the cell's obstacle alone: destroying a chip without hitting an obstacle
  // returns false.
  return BlockCrush(x, y, radius, fromCrushId, subId);
}

// Hits the cell's own obstacle if it has one; if not, and `radius` is set, the hit goes to the
// four straight neighbours. True means an obstacle on this very cell took it and was not already
// being destroyed.
bool BoardManager::BlockCrush(int x, int y, bool radius, int fromCrushId, int subId) {
  Slot* cell = GetSlot(x, y);
  if (cell != nullptr && !cell->canBeCrush) return false;
  BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
  // Spreads one step only: each neighbour's block gets its own BlockCrush call, not this function,
  // so the hit does not travel further from here. Neighbours that were hit do not change the
  // result, which is false for a cell without an obstacle.
  if (block == nullptr && radius) {
    for (Side side : Utils::straightSides) {
      Slot* near = GetNearSlot(x, y, side);
      if (near == nullptr || !near->canBeCrush) continue;
      if (BlockInterface* b = near->GetBlock(); b != nullptr && b->CanBeCrushedByNearSlot())
        b->BlockCrush(fromCrushId, subId);
    }
  }
  if (block == nullptr) return false;
  // Read before the hit, because the hit itself may start the destruction. A second hit on a dying
  // obstacle thus reports false.
  const bool wasDestroying = block->destroying;
  block->BlockCrush(fromCrushId, subId);
  return !wasDestroying;
}

// Adds the points to the game score and shows the same figure over the cell. Nothing is scored
// without a game, without a cell or for ScoreType::None.
void BoardManager::SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount) {
  GameMain* game = GameMain::main;
  if (game == nullptr || scoreType == ScoreType::None) return;
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr) return;
  int32_t points = ScoreManager::Instance()->GetScoreUnit(scoreType);
  if (addScoreBlockCount >= 1) points += addScoreBlockCount * ScoreManager::baseBlockScore;
  // The combo multiplies the sum, extra blocks included. With a unit of 20, 2 blocks at a base of
  // 10 and a combo of 3 it makes (20 + 2 * 10) * 3 = 120. A combo of 0 counts as 1, and bonus time
  // leaves the multiplier out.
  if (!game->isBonusTime) points *= std::max(1, game->ComboCount);
  game->SetScore(game->Score() + points);
  ScoreEffect::SetScoreEffect(points, cell->gameObject()->Position(), colorId);
}

void BoardManager::DelaySlotCrush(float delay, int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                                  int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly,
                                  int subId) {
  // The arguments are copied into the routine, so nothing of the caller has to outlive the delay.
  // The result of the later crush is dropped.
  StartRoutine(DelaySlotCrushRoutine(delay, x, y, radius, scoreType, includeCrushChip, addScoreBlockCount,
                                     fromCrushId, crushDir, doPaintJelly, subId));
}

engine::Routine BoardManager::DelaySlotCrushRoutine(float delay, int x, int y, bool radius, ScoreType scoreType,
                                                    bool includeCrushChip, int addScoreBlockCount, int fromCrushId,
                                                    Side crushDir, bool doPaintJelly, int subId) {
  // The cell is looked up after the wait, so the hit falls on whatever stands at (x, y) by then,
  // which may be a different chip or an empty place.
  co_await engine::WaitSeconds{delay};
  SlotCrush(x, y, radius, scoreType, includeCrushChip, addScoreBlockCount, fromCrushId, crushDir, doPaintJelly,
            subId);
}

// --- chip creation

Chip* BoardManager::SpawnChip(const std::string& poolName, int x, int y, engine::Vec3 position,
                              const std::string& objectName) {
  // Every chip maker ends here. A missing pool or an empty or unknown name gives null, which the
  // callers pass on.
  engine::SpawnPool* pool = poolName.empty() ? nullptr : PoolExtension::FindPoolGameBlocks();
  if (pool == nullptr) return nullptr;
  engine::GameObject* go = pool->Spawn(poolName);
  if (go == nullptr) return nullptr;
  Chip* chip = go->GetComponent<Chip>();
  if (chip == nullptr) {
    engine::Log::Warning("pooled object " + poolName + " carries no chip");
    // Given back at once; an object without a chip would otherwise stay counted as spawned, with
    // nobody holding it.
    pool->Despawn(go);
    return nullptr;
  }
  go->SetPosition(position);
  // A pooled chip comes back with the name it was given last time.
  if (!objectName.empty() && go->Name() != objectName) go->SetName(objectName);
  // Attached after it has been placed. Without a cell at (x, y) the chip is still returned,
  // standing free at `position`.
  if (Slot* cell = GetSlot(x, y)) cell->SetChip(chip);
  return chip;
}

// The last step shared by the special chips. It lets null through, so a failed spawn can be handed
// straight in. A chip made by a combination also gets `defaultMutekiTime`; SlotCrush neither
// scores nor destroys a chip while it answers IsMuteki.
Chip* BoardManager::Special(Chip* chip, bool isCombination) {
  if (chip == nullptr) return nullptr;
  chip->ShowCreateEffect();
  if (isCombination) chip->SetMutekiTime(defaultMutekiTime);
  return chip;
}

// Does not check the id: callers must pass a colour from 0 to 5.
const std::string& BoardManager::SimpleChipTemplate(int id) {
  return SpawnStringBlock::Get(Family(SpawnStringBlockType::SimpleBlockRed, id));
}

// A plain chip appears without the create effect the specials show, and any id outside the six
// colours gives null.
Chip* BoardManager::GetNewSimpleChip(int x, int y, engine::Vec3 position, int id) {
  if (!IsColor(id)) return nullptr;
  return SpawnChip(SimpleChipTemplate(id), x, y, position, ChipObjectName(ChipName::Simple, id));
}

// Draws the colour from the board's own set, so there has to be a board.
Chip* BoardManager::GetNewSimpleChip(int x, int y, engine::Vec3 position) {
  if (boardData == nullptr) return nullptr;
  return GetNewSimpleChip(x, y, position, boardData->GetRandomChip());
}

Chip* BoardManager::GetNewPlusMoveChip(int x, int y, engine::Vec3 position, int id) {
  if (!IsColor(id)) return nullptr;
  // The pool name comes from PieceTemplates, as for the cracker, and not from SpawnStringBlock as
  // for the bombs.
  Chip* chip = SpawnChip(PieceTemplates::BlockPoolName(Family(SpawnStringBlockType::PlusMoveChipRed, id)), x, y, position,
                         ChipObjectName(ChipName::PlusMove, id));
  if (chip != nullptr) chip->ShowCreateEffect();
  return chip;
}

// The id is tested before the names are built, since both the pool entry and the object name are
// looked up by it. The two line bomb makers below follow the same pattern.
Chip* BoardManager::GetNewBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::BombRed, id)), x, y, position,
                           ChipObjectName(ChipName::Bomb, id)),
                 isCombination);
}

Chip* BoardManager::GetNewColorHBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::HBombRed, id)), x, y, position,
                           ChipObjectName(ChipName::ColorHBomb, id)),
                 isCombination);
}

Chip* BoardManager::GetNewColorVBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::VBombRed, id)), x, y, position,
                           ChipObjectName(ChipName::ColorVBomb, id)),
                 isCombination);
}

// Has no colour, so there is neither an id to refuse nor a table name to look up.
Chip* BoardManager::GetNewRainbowBomb(int x, int y, engine::Vec3 position, bool isCombination) {
  return Special(SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::RainbowBomb), x, y, position, "RainbowBomb"),
                 isCombination);
}

Chip* BoardManager::GetBringDownChip(int x, int y, engine::Vec3 position) {
  Chip* chip =
      SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::BringDownObjectBag), x, y, position, "BringDownObject");
  if (auto* bag = dynamic_cast<BringDownChip*>(chip)) bag->spriteType = 1;
  // Counted only when a chip really came out of the pool, so a failed spawn does not use up one of
  // the level's pieces.
  if (chip != nullptr && GameMain::main != nullptr) GameMain::main->createdBringDownCount += 1;
  return chip;
}

Chip* BoardManager::GetOreoCrackerChip(int x, int y, engine::Vec3 position) {
  Chip* chip = SpawnChip(PieceTemplates::BlockPoolName(SpawnStringBlockType::OreoCracker), x, y, position, "Oreo");
  if (chip != nullptr && GameMain::main != nullptr) GameMain::main->createdBringDownCount += 1;
  return chip;
}

Chip* BoardManager::GetNewCandyChip(int x, int y, engine::Vec3 position, bool isCombination) {
  // Keeps the pool's object name; the cell takes it as its child.
  return Special(SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::SmallCandy), x, y, position, ""), isCombination);
}

// Swaps the chip on a cell for a special one, for the board build as well as for play. A
// `setChipId` of -1 keeps the former chip's colour or, on an empty cell, draws one; any other
// value is taken as the colour.
Chip* BoardManager::AddPowerup(int x, int y, Powerup p, int setChipId) {
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr) return nullptr;
  Chip* former = cell->GetChip();
  int colour = setChipId;
  // Read before the former chip goes back to its pool, after which its id may no longer be relied
  // on.
  if (colour == -1) colour = former != nullptr ? former->id : (boardData != nullptr ? boardData->GetRandomChip() : -1);
  // Only a chip the pool has out at the moment may be handed back; the pool is not even looked up
  // when the cell is empty.
  if (engine::SpawnPool* blocks = former != nullptr ? PoolExtension::FindPoolGameBlocks() : nullptr;
      blocks != nullptr && blocks->IsSpawned(former->gameObject())) {
    // The cell lets the former chip go, so nothing is left linked to a pooled
    // object, and the chip is never handed back once it is in its pool.
    former->ParentRemove();
    blocks->Despawn(former->gameObject());
    former = nullptr;
  }
  const engine::Vec3 at = cell->gameObject()->Position();
  switch (p) {
    case Powerup::SimpleBomb: return GetNewBomb(x, y, at, colour, false);
    case Powerup::RainbowBomb: return GetNewRainbowBomb(x, y, at, false);
    case Powerup::ColorHBomb: return GetNewColorHBomb(x, y, at, colour, false);
    case Powerup::ColorVBomb: return GetNewColorVBomb(x, y, at, colour, false);
    case Powerup::ColorRandomLineBomb:
      switch (engine::Random::Gameplay().Range(0, 3)) {
        case 0: return GetNewColorHBomb(x, y, at, colour, false);
        case 1: return GetNewColorVBomb(x, y, at, colour, false);
        default: return former;
      }
    case Powerup::Plus5Move: return GetNewPlusMoveChip(x, y, at, colour);
    case Powerup::BringDownObject: return GetBringDownChip(x, y, at);
    case Powerup::Chameleon: {
      // Starts as a plain chip of the chosen colour and is then switched over. If the spawn fails
      // the cast gives null and the switch is left out.
      Chip* chip = GetNewSimpleChip(x, y, at, colour);
      if (auto* simple = dynamic_cast<SimpleChip*>(chip)) simple->SetPowerupChameleon();
      return chip;
    }
    case Powerup::OreoCracker: return GetOreoCrackerChip(x, y, at);
    default: return former;
  }
}

// Puts the special on a randomly picked plain chip of the board and returns null when there is
// none.
Chip* BoardManager::AddPowerup(Powerup p) {
  engine::GameObject* group = slotGroup.Get();
  if (group == nullptr) return nullptr;
  // The board's plain chips in key order, which is the order the cells were made in.
  std::vector<SimpleChip*> chips;
  // The draw below picks an index in this list, so its order decides which chip a given seed hits.
  // Changing the walk would change replays.
  for (auto& [key, cell] : slots)
    if (Slot* s = cell.Get())
      if (auto* simple = dynamic_cast<SimpleChip*>(s->GetChip())) chips.push_back(simple);
  if (chips.empty()) return nullptr;
  // The last chip is drawn only when it is the only one.
  const int n = static_cast<int>(chips.size());
  // A lone chip is taken without a draw, so that case leaves the gameplay random sequence where it
  // was.
  SimpleChip* chosen = chips[static_cast<size_t>(n == 1 ? 0 : engine::Random::Gameplay().Range(0, n - 1))];
  // The chip knows its cell through its link; a chip that has none gets no special.
  SlotForChip* link = chosen->ParentSlot();
  Slot* at = link != nullptr ? link->slot : nullptr;
  return at != nullptr ? AddPowerup(at->x, at->y, p, -1) : nullptr;
}

// Puts a cell's chip exactly one cell behind the falling chip ahead of it, at the same speed, so
// the two move as one column. It does nothing unless the chip ahead is moving.
void BoardManager::SetChipPositionNextDownChip(int x, int y) {
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr) return;
  Chip* chip = cell->GetChip();
  Slot* down = cell->GetNearSlotDropDown();
  Chip* ahead = down != nullptr ? down->GetChip() : nullptr;
  if (chip == nullptr || ahead == nullptr || !ahead->move) return;
  engine::Vec3 behind = ahead->gameObject()->Position();
  // Shifts against the drop direction: with the chip ahead at y = 100 and cells 70 apart, a Down
  // cell puts this one at y = 170. An unknown direction leaves before anything has been changed.
  switch (cell->DropDir()) {
    case DropDirection::Down: behind.y += slotoffset; break;
    case DropDirection::Right: behind.x -= slotoffset; break;
    case DropDirection::Left: behind.x += slotoffset; break;
    case DropDirection::Up: behind.y -= slotoffset; break;
    default: return;
  }
  chip->gameObject()->SetPosition(behind);
  // Already falling, so its first step keeps the speed it takes over instead
  // of starting a fall of its own from rest; the train stays closed.
  if (!chip->move) {
    // The fall is entered by hand, so the game's `gravity` count has to go up here too. The test
    // on `move` keeps a chip that is already falling from being counted twice.
    chip->move = true;
    chip->Wake();
    chip->gameObject()->SetLocalScale(Chip::dropScale);
    if (GameMain::main != nullptr) GameMain::main->gravity += 1;
  }
  // Also done for a chip that was already falling; with unequal speeds the gap of one cell would
  // open or close.
  chip->velocity = ahead->velocity;
}

// Makes the piece of line that leaves `from` toward `to`, turned to one of four positions. The
// caller gets the object, or null if the template is missing.
engine::GameObject* BoardManager::GetNewFruitBoxDragLine(engine::Vec3 from, engine::Vec3 to) {
  engine::Vec3 d = to - from;
  const float length = d.Length();
  // Two equal points would divide by zero; they leave `d` at zero, which gives an upright piece
  // standing on `from`.
  if (length > 0) d = d * (1 / length);
  const auto near = [&d](engine::Vec3 v) { return (d - v).Length() < 0.1f; };
  // The piece stands upright: a step left or right lays it down.
  float angle = 0;
  if (near({1, 0, 0}) || near({-1, 0, 0})) angle = 90;
  else if (near(dragLineRotationVector45_1) || near(dragLineRotationVector45_2)) angle = -45;
  else if (near(dragLineRotationVectorM45_1) || near(dragLineRotationVectorM45_2)) angle = 45;
  engine::GameObject* line = engine::Templates::Instantiate("DragLine");
  if (line == nullptr) return nullptr;
  // Half a cell along the step whatever its length, which for two straight neighbours is the edge
  // between them.
  line->SetPosition(from + d * (slotoffset / 2));
  line->SetLocalEulerAngles({0, 0, angle});
  return line;
}

// --- goal layers

void BoardManager::GenerateMilkTileRow(int height) {
  // A height past either end is ignored, so a caller raising the milk row by row may overshoot.
  // Holes in the row are skipped.
  if (height < 0 || height >= MapData::MaxHeight) return;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    if (Slot* cell = GetSlot(x, height)) cell->FillMilkTile();
}

void BoardManager::StartEffectPennivaleGateFillMilk(bool isEnterGate) {
  engine::GameObject* gate = isEnterGate ? objPennivaleGateEnter.Get() : objPennivaleGateExit.Get();
  if (gate == nullptr) return;
  // The arrow goes when the exit's flow starts, and it goes even if the flow item then cannot be
  // made.
  if (!isEnterGate)
    if (engine::GameObject* arrow = objPennivaleGateExitArrow.Get()) engine::GameObject::Destroy(arrow);
  if (ContentAssistant::main == nullptr) return;
  engine::GameObject* flow = ContentAssistant::main->GetItem("Eff_PVmode_fillmilk");
  if (flow == nullptr) return;
  flow->SetParent(gate, false);
  flow->SetLocalPosition({});
  flow->SetLocalScale({1, 1, 1});
  flow->SetLocalEulerAngles({0, 0, isEnterGate ? 0.0f : 180.0f});
}

// Called while the cells are still being made. The exit sign belongs to BringDown, the cow bell to
// CollectCracker, and the entry sign to both.
void BoardManager::PlaceBringDownSigns(Slot& cell, GoalTarget target) {
  const int x = cell.x, y = cell.y;
  const bool bringDown = target == GoalTarget::BringDown, cracker = target == GoalTarget::CollectCracker;
  // A sign on the cell's edge by its drop direction: `out` is the offset on a
  // Down cell (the exit's below, the entry's above); the others turn with it.
  auto sign = [&cell](const char* name, float out) {
    engine::GameObject* item = ContentAssistant::main->GetItem(name);
    if (item == nullptr) return;
    if (std::string_view(name) == "BringDownStartInfo") item->AddComponent<AnimationBringdownEntry>();
    else item->AddComponent<AnimationBringdownExit>();
    item->SetParent(cell.gameObject(), false);
    engine::Vec3 at{0, out, 0};
    float turn = 0;
    // Each case is the point (0, out) rotated by `turn`. The exit sign with out = -48 on a Right
    // cell lands at (48, 0), the edge its pieces leave by, while the entry sign with 48 lands at
    // (-48, 0).
    switch (cell.DropDir()) {
      case DropDirection::Right: at = {-out, 0, 0}, turn = 90; break;
      case DropDirection::Left: at = {out, 0, 0}, turn = -90; break;
      case DropDirection::Up: at = {0, -out, 0}, turn = 180; break;
      default: break;
    }
    item->SetLocalPosition(at);
    item->SetLocalEulerAngles({0, 0, turn});
  };
  if (ContentAssistant::main == nullptr) return;
  if (bringDown && boardData->bringDownGoal.At(x, y)) sign("BringDownEndInfo", -48);
  if ((bringDown || cracker) && bringDownGenerator.At(x, y)) sign("BringDownStartInfo", 48);
  if (cracker && boardData->bringDownGoal.At(x, y)) {
    if (engine::GameObject* bell = ContentAssistant::main->GetItem("CowBell")) {
      bell->SetParent(cell.gameObject(), false);
      bell->SetLocalPosition({0, 23, 0});
      listCowBell.push_back(bell);
    }
  }
}

// Paints just the cells the level marks as jelly; the layers themselves are made for all cells by
// GenerateJelly.
void BoardManager::GenerateJellyFirst() {
  if (boardData == nullptr) return;
  for (auto& [key, ref] : slots)
    if (Slot* cell = ref.Get(); cell != nullptr && boardData->jellyTile.Get(cell->x, cell->y, false))
      cell->PaintJellyFirst();
}

// Gives all cells an empty layer, but switches it on at once only where a candy factory or a
// pastry bag stands. A test index of 0 turns the whole step off.
void BoardManager::GenerateEmptyTile() {
  if (Slot::jellyModeTileTestLogicIndex == 0) return;
  for (auto& [key, ref] : slots) {
    Slot* cell = ref.Get();
    if (cell == nullptr) continue;
    cell->GenerateEmptyLayer();
    if (BlockInterface* b = cell->GetBlock()) {
      const ObstacleRow* row = ObstacleCatalogue::Find(b->blockType);
      if (row != nullptr && (row->family == ObstacleFamily::CandyFactory || row->family == ObstacleFamily::PastryBag))
        cell->EnableEmptyLayer();
    }
  }
}

// --- fixtures. Every walk below goes over the cells in key order (x outer,
// y inner), which is the order of `slots`.

namespace {

constexpr std::array<Side, 4> kDiagonalSides{Side::TopRight, Side::TopLeft, Side::BottomRight, Side::BottomLeft};

// Null for no cell, no block or a block of another kind, so the walks below can use it as their
// stop test.
Yarn* YarnOf(Slot* cell) { return cell != nullptr ? dynamic_cast<Yarn*>(cell->GetBlock()) : nullptr; }

// The turn of a rail portal by its cell's rail picture, on the cell the rail
// leaves and on the cell it reaches; nothing for a picture outside 1 to 16.
std::optional<float> PortalTurn(int railImage, bool leaving) {
  static constexpr std::array<std::array<float, 2>, 12> kTurns{{{270, 90},
                                                                {90, 270},
                                                                {180, 0},
                                                                {0, 180},
                                                                {270, 180},
                                                                {180, 90},
                                                                {90, 0},
                                                                {0, 270},
                                                                {180, 270},
                                                                {270, 0},
                                                                {0, 90},
                                                                {90, 180}}};
  if (railImage < 1 || railImage > 16) return std::nullopt;
  // Sixteen pictures share twelve rows: 13 to 16 use rows 0 to 3 again. Picture 14 gives row 1,
  // like picture 2, so 90 on the cell being left and 270 on the one being reached.
  const int row = railImage > 12 ? railImage - 13 : railImage - 1;
  return kTurns[static_cast<size_t>(row)][leaving ? 0 : 1];
}

}  // namespace

// Works in two passes: the first creates the yarns and their strands, the second links neighbours.
// Linking needs the whole run to exist, so the passes cannot be merged.
void BoardManager::SetYarnBlocks() {
  if (boardData == nullptr || ContentAssistant::main == nullptr) return;
  const MapBoardData& b = *boardData;
  // Answers false off the grid, which ends the walks at the edge. In the tests below it has to
  // stand before the unguarded `clothButton.At` with the same position.
  auto yarnAt = [&b](int x, int y) { return b.yarn.Get(x, y, false); };
  auto layYarn = [this, &b](int x, int y) -> Yarn* {
    Slot* cell = GetSlot(x, y);
    if (cell == nullptr) return nullptr;
    // A cell is reached several times, from both ends of a run and from crossing runs. The first
    // visit makes the yarn and its button, later ones get the same yarn back. Another obstacle in
    // the cell gives null, and no strand is laid there.
    if (cell->GetBlock() == nullptr) {
      engine::GameObject* item = ContentAssistant::main->GetItem("Yarn", cell->gameObject()->Position());
      Yarn* yarn = item != nullptr ? item->GetComponent<Yarn>() : nullptr;
      if (yarn == nullptr) return nullptr;
      item->SetLocalScale({1, 1, 1});
      item->SetName("Yarn_" + std::to_string(x) + "x" + std::to_string(y));
      item->SetParent(cell->gameObject());
      cell->SetBlock(yarn);
      yarn->slot = cell;
      yarn->Initialize();
      if (b.clothButton.At(x, y) > 0) yarn->CreateClothButton(b.clothButton.At(x, y));
    }
    return YarnOf(cell);
  };
  // Each run between two buttons is laid from both ends, so every button gets
  // a strand toward each run that leaves it.
  for (auto& [key, ref] : slots) {
    const Slot* button = ref.Get();
    if (button == nullptr) continue;
    const int x = button->x, y = button->y;
    if (b.clothButton.At(x, y) <= 0 || !yarnAt(x, y)) continue;
    for (Side side : Utils::straightSides) {
      const int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
      // With buttons at x = 2 and x = 5 in one row, the walk to the right stops at d = 3, on the
      // far button. The loop below then lays strands to the right on 2, 3 and 4; starting from 5
      // it lays strands to the left on 5, 4 and 3.
      int d = 1;
      while (yarnAt(x + d * dx, y + d * dy) && b.clothButton.At(x + d * dx, y + d * dy) <= 0) ++d;
      // The run broke off at a gap or the edge without reaching a second button, so it gets no
      // strands.
      if (!yarnAt(x + d * dx, y + d * dy)) continue;
      for (int i = 0; i < d; ++i)
        if (Yarn* yarn = layYarn(x + i * dx, y + i * dy)) yarn->CreateYarn(side);
    }
  }
  for (auto& [key, ref] : slots) {
    Slot* cell = ref.Get();
    Yarn* button = YarnOf(cell);
    if (button == nullptr || b.clothButton.At(cell->x, cell->y) <= 0) continue;
    for (Side side : Utils::straightSides) {
      // `previous` trails one step behind `at`. For buttons at 2 and 5 the links to the right are
      // 2 to 3, 3 to 4 and 4 to 5; the links to the left are made when the walk starts from 5.
      Yarn* previous = button;
      Slot* at = GetNearSlot(cell->x, cell->y, side);
      // Along a run each yarn is linked to the next one on the same side; the
      // far button is linked too, and the walk ends there.
      for (Yarn* next = YarnOf(at); next != nullptr; next = YarnOf(at)) {
        previous->SetSideYarn(side, next);
        if (next->clothButtonLevel > 0) break;
        previous = next;
        at = GetNearSlot(at->x, at->y, side);
      }
    }
  }
}

// Any tunnel code closes the four diagonals, so pieces cannot slip in or out at a corner, plus two
// straight sides, which leaves two open. An unknown code closes the diagonals alone.
void BoardManager::RefreshTunnelWall() {
  if (boardData == nullptr) return;
  for (auto& [key, ref] : slots) {
    Slot* cell = ref.Get();
    if (cell == nullptr) continue;
    const int code = boardData->tunnel.Get(cell->x, cell->y, 0);
    if (code == 0) continue;
    for (Side side : kDiagonalSides) cell->SetWall(side);
    // The two closed straight sides of each tunnel shape.
    switch (code) {
      // Codes 1 and 2 close opposite sides and make a straight passage; 3 to 6 close two adjoining
      // sides and make a bend. Code 3 shuts top and right, so the way runs between left and
      // bottom.
      case 1: cell->SetWall(Side::Top), cell->SetWall(Side::Bottom); break;
      case 2: cell->SetWall(Side::Left), cell->SetWall(Side::Right); break;
      case 3: cell->SetWall(Side::Top), cell->SetWall(Side::Right); break;
      case 4: cell->SetWall(Side::Top), cell->SetWall(Side::Left); break;
      case 5: cell->SetWall(Side::Left), cell->SetWall(Side::Bottom); break;
      case 6: cell->SetWall(Side::Right), cell->SetWall(Side::Bottom); break;
      default: break;
    }
  }
}

// Each flag marks the border to the cell above (H) or to the right (V) and is set on both cells:
// an H flag on (3, 4) gives (3, 4) a wall on top and (3, 5) one at the bottom. A check from either
// side then finds it.
void BoardManager::GenerateDropWalls() {
  if (boardData == nullptr) return;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      // GetSlot answers nothing past the edge, so an edge flag is cleared like one next to a hole.
      if (boardData->dropWallsH.At(x, y)) {
        Slot *own = GetSlot(x, y), *above = GetSlot(x, y + 1);
        if (own != nullptr && above != nullptr) {
          above->SetDropWall(Side::Bottom);
          own->SetDropWall(Side::Top);
        } else {
          // Written to the level's own board data, so later readers of the flag see no wall there
          // either.
          boardData->dropWallsH.At(x, y) = false;
        }
      }
      if (boardData->dropWallsV.At(x, y)) {
        Slot *own = GetSlot(x, y), *right = GetSlot(x + 1, y);
        if (own != nullptr && right != nullptr) {
          right->SetDropWall(Side::Left);
          own->SetDropWall(Side::Right);
        } else {
          boardData->dropWallsV.At(x, y) = false;
        }
      }
    }
}

// Links the rail cells into rings through `railNextSlot`, notes one start cell per ring and puts
// portals where the rail jumps.
void BoardManager::SetRailSlot() {
  listRailStartSlot.clear();
  if (boardData == nullptr) return;
  // The portal colours are looks only: they come from the cosmetic source.
  int colour = engine::Random::Cosmetic().Range(0, 6);
  std::set<int> visited;
  for (auto& [key, ref] : slots) {
    Slot* first = ref.Get();
    // Cells walked as part of an earlier ring are skipped, so a closed ring enters the start list
    // once, by its cell with the lowest key.
    if (first == nullptr || !boardData->rail.At(first->x, first->y) || visited.contains(key)) continue;
    listRailStartSlot.push_back(first);
    Slot* at = first;
    // The row check has made every loop close on cells; the bound only guards
    // boards made in code.
    for (int step = 0; step < MapData::MaxWidth * MapData::MaxHeight; ++step) {
      const auto next = boardData->dicRailNextPosition.find(BoardPosition(at->x, at->y));
      if (next == boardData->dicRailNextPosition.end()) {
        visited.erase(first->x * MapData::MaxHeight + first->y);  // an open loop ends quietly
        break;
      }
      Slot* to = GetSlot(next->second.x, next->second.y);
      if (to == nullptr) break;
      visited.insert(at->x * MapData::MaxHeight + at->y);
      at->SetRailRoad(true);
      // Set before the test for the start at the end of the loop, so the last cell also gets its
      // link back to the first one.
      at->railNextSlot = to;
      // More than one cell away on either axis is a jump: (2, 3) to (6, 3) gets a portal at both
      // ends, (2, 3) to (3, 3) gets none.
      if (std::abs(to->x - at->x) > 1 || std::abs(to->y - at->y) > 1) {
        // Both ends use one name and so share a colour; the next pair takes the next colour, and
        // after the sixth it starts over.
        const std::string name = "EffPotal" + chipTypesSimple[static_cast<size_t>(colour % 6)];
        for (auto [cell, leaving] : {std::pair{at, true}, std::pair{to, false}}) {
          engine::GameObject* item = ContentAssistant::main != nullptr ? ContentAssistant::main->GetItem(name) : nullptr;
          if (item == nullptr) continue;
          item->AddComponent<AnimationRailPortal>();
          item->SetParent(cell->gameObject(), false);
          item->SetLocalPosition({});
          // A picture without an entry in the table leaves the portal at the angle its item came
          // with.
          if (auto turn = PortalTurn(boardData->railImage.At(cell->x, cell->y), leaving))
            item->SetLocalEulerAngles({0, 0, *turn});
        }
        colour += 1;
      }
      at = to;
      if (at == first) break;
    }
  }
}

// Sets up the entry gate and, except on the last sub-board, the exit gate with its arrow. Each
// gate hangs just outside its edge cell, turned toward that edge.
void BoardManager::GeneratePennivaleGate() {
  MapData* level = MapData::Main();
  if (boardData == nullptr || level == nullptr || ContentAssistant::main == nullptr) return;
  // The index counts from 0, so of three sub-boards index 2 is the last. Nothing follows it, so
  // its exit is struck from the board data and the test further down stops before an exit is made.
  if (CurrentMapIndex + 1 == level->SubMapCount()) boardData->gateExitX = boardData->gateExitY = -1;
  // Equal positions mean the board has no gates, which includes a last sub-board whose entry is
  // (-1, -1) too.
  if (boardData->gateEnterX == boardData->gateExitX && boardData->gateEnterY == boardData->gateExitY) return;
  // Destroys what the field held before storing the new object, so building twice leaves no second
  // gate. The field becomes null when the item cannot be made.
  auto replace = [](engine::WeakRef<engine::GameObject>& field, const char* name) {
    if (engine::GameObject* old = field.Get()) engine::GameObject::Destroy(old);
    field = ContentAssistant::main->GetItem(name);
    return field.Get();
  };
  // Returns false if the gate or its cell is missing; such a gate is not put under the board
  // group, which is why RemoveBoard destroys the gates by their own references.
  auto place = [this](engine::GameObject* gate, int x, int y) {
    Slot* cell = GetSlot(x, y);
    if (gate == nullptr || cell == nullptr) return false;
    gate->SetParent(slotGroup.Get());
    engine::Vec3 at = cell->gameObject()->Position();
    float turn = 0;
    // Bottom and top are tested before the sides, so a gate on a corner faces down or up. On a
    // cell inside the grid it gets neither an offset nor a turn.
    if (y == 0) at.y -= arrowOffset, turn = 180;
    else if (y == MapData::MaxHeight - 1) at.y += arrowOffset;
    else if (x == 0) at.x -= arrowOffset, turn = 90;
    else if (x == MapData::MaxWidth - 1) at.x += arrowOffset, turn = -90;
    gate->SetPosition(at);
    gate->SetLocalEulerAngles({0, 0, turn});
    return true;
  };
  engine::GameObject* enter = replace(objPennivaleGateEnter, "PennivaleGate");
  if (place(enter, boardData->gateEnterX, boardData->gateEnterY)) StartEffectPennivaleGateFillMilk(true);
  if (boardData->gateExitX == -1 || boardData->gateExitY == -1) return;
  engine::GameObject* exit = replace(objPennivaleGateExit, "PennivaleGate");
  if (exit != nullptr) exit->AddComponent<AnimationPennivaleExit>();
  if (engine::GameObject* arrow = replace(objPennivaleGateExitArrow, "Eff_straw_arrow2"); arrow != nullptr && exit != nullptr) {
    // Made a child of the exit before the exit is placed, so it moves and turns along with it.
    arrow->SetParent(exit, false);
    arrow->SetLocalPosition({});
    arrow->SetLocalEulerAngles({0, 0, 180});
  }
  if (place(exit, boardData->gateExitX, boardData->gateExitY)) StartEffectPennivaleGateFillMilk(true);
}

// The flag is static and outlives the board, so it has to be reset for each build.
void BoardManager::GenerateJelly() {
  Slot::isFirstJellyComplete = false;
  for (auto& [key, ref] : slots)
    if (Slot* cell = ref.Get()) cell->GenerateJellyLayer();
}

// Fills the cells the level marks and records the highest filled row: milk in rows 0 to 2 gives 2.
// With no milk at all the height stays 0.
void BoardManager::GenerateMilkTileFirst() {
  if (boardData == nullptr) return;
  GameMain* game = GameMain::main;
  if (game != nullptr) game->curOreoMilkHeight = 0;
  for (auto& [key, ref] : slots) {
    Slot* cell = ref.Get();
    if (cell == nullptr || !boardData->milkTile.At(cell->x, cell->y)) continue;
    cell->FillMilkTile();
    if (game != nullptr) game->curOreoMilkHeight = std::max(game->curOreoMilkHeight, cell->y);
  }
}

// Removes the old figures, collects the anchor cells, then marks each footprint and sets one
// figure over it.
void BoardManager::GenerateRescueGingerMan() {
  for (auto& [name, figure] : ObjRescueGingerMan)
    if (engine::GameObject* go = figure.Get()) engine::GameObject::Destroy(go);
  ObjRescueGingerMan.clear();
  if (boardData == nullptr || ContentAssistant::main == nullptr) return;
  MapBoardData& b = *boardData;
  struct Anchor {
    int x, y;
    RescueGingerManSize size;
  };
  std::vector<Anchor> anchors;
  // Goes row by row from the bottom, unlike the walks over `slots`. The anchors are gathered
  // before the loop below writes sizes and sub-positions into the same grids.
  for (int y = 0; y < MapData::MaxHeight; ++y)
    for (int x = 0; x < MapData::MaxWidth; ++x)
      // A cell a figure already covers keeps its size with a sub-position; only the anchor has (0, 0).
      if (b.rescueGinerManSize.At(x, y) != RescueGingerManSize::Null && b.rescueGingerManSubPosX.At(x, y) == 0 &&
          b.rescueGingerManSubPosY.At(x, y) == 0)
        anchors.push_back({x, y, b.rescueGinerManSize.At(x, y)});
  for (const Anchor& a : anchors) {
    const int w = Utils::GetRescueGingerManSizeWidth(a.size), h = Utils::GetRescueGingerManSizeHeight(a.size);
    // The row check keeps every footprint on the grid.
    if (!BoardGrid<int>::Contains(a.x + w - 1, a.y - h + 1)) continue;
    // A 2 wide, 4 high figure anchored at (3, 6) covers x 3 to 4 and y 6 down to 3. Its cell (4,
    // 4) stores sub-position (1, 2), from which the anchor can be found again.
    for (int i = 0; i < w; ++i)
      for (int k = 0; k < h; ++k) {
        b.rescueGinerManSize.At(a.x + i, a.y - k) = a.size;
        b.rescueGingerManSubPosX.At(a.x + i, a.y - k) = i;
        b.rescueGingerManSubPosY.At(a.x + i, a.y - k) = k;
      }
    const char* item = nullptr;
    // The two orientations of a size share one item, and the wide one is turned further down. Any
    // size not listed takes the largest item.
    switch (a.size) {
      case RescueGingerManSize::Size1x2:
      case RescueGingerManSize::Size2x1: item = "Eff_Saveginger_21"; break;
      case RescueGingerManSize::Size2x4:
      case RescueGingerManSize::Size4x2: item = "Eff_Saveginger_42"; break;
      case RescueGingerManSize::Size3x6:
      case RescueGingerManSize::Size6x3: item = "Eff_Saveginger_63"; break;
      default: item = "Eff_Saveginger_84"; break;
    }
    engine::GameObject* figure = ContentAssistant::main->GetItem(item);
    if (figure == nullptr) continue;
    figure->AddComponent<AnimationGingermanUnderTile>();
    // The anchor's position, such as "3x6", serves both as the object's name and as its key in
    // ObjRescueGingerMan.
    const std::string key = std::to_string(a.x) + "x" + std::to_string(a.y);
    figure->SetName(key);
    // Made for the first figure and reused by the others. It hangs under the board group and so
    // goes away with the board.
    if (!rescueGingerManGroup) {
      engine::GameObject* group = engine::GameObject::Create("RescueGingerMan");
      group->SetParent(slotGroup.Get(), false);
      group->SetLocalPosition({});
      rescueGingerManGroup = group;
    }
    figure->SetParent(rescueGingerManGroup.Get(), false);
    // At the centre of the footprint, which reaches right and down from the anchor.
    figure->SetPosition(GetSlotPosition(a.x, a.y) + engine::Vec3{slotoffset / 2 * static_cast<float>(w - 1),
                                                                 -slotoffset / 2 * static_cast<float>(h - 1), 0});
    // The items are drawn upright, so a footprint wider than it is high needs a quarter turn.
    if (h < w) figure->SetLocalEulerAngles({0, 0, 90});
    ObjRescueGingerMan[key] = figure;
  }
}
