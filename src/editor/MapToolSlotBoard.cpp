/*
 * Turns presses on a nine by nine grid into edits of the level model and redraws what they touch.
 * MapToolSlotInput passes a press to OnSelectSlot, which finds the cell and calls ApplyAt; that
 * runs Clear or, through ApplyKey, the handler of the selected tab, then redraws and tells the
 * host. The model is asked from the host on each call and not stored. The board itself keeps the
 * generator lists that give the numbers, their colours and the rail cell waiting for its next one;
 * ResetCurrentBoardData renews these for the shown board.
 */
#include "editor/MapToolSlotBoard.h"

#include <algorithm>

#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolSelectObjectKeys.h"
#include "editor/MapToolSlotKeys.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "level/BoardCodeTable.h"
#include "level/MapBoardData.h"

namespace {

constexpr int kSize = 9;
constexpr float kCell = MapToolSlot::kCellSize;

// Row by row: cell (3, 2) is 2 * 9 + 3 = 21. The constructor fills SlotsInfo in the same order.
std::size_t CellIndex(BoardPosition p) { return static_cast<std::size_t>(p.y * kSize + p.x); }

// Cell (4, 4) lies at the centre and (0, 0) at (-312, -312), the lower left, since y grows upward.
engine::Vec2 CellCentre(BoardPosition p) { return {(p.x - 4) * kCell, (p.y - 4) * kCell}; }

bool Same(int x, int y, BoardPosition p) { return x == p.x && y == p.y; }

}  // namespace

MapToolSlotBoard::MapToolSlotBoard(engine::GameObject* boardParent, Host host)
    : host_(std::move(host)) {
  generatorColour_.fill(MapToolGeneratorNumbering::kNumberColour);
  SlotsInfo.reserve(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const BoardPosition p(x, y);
      // The name carries the position: OnSelectSlot parses it back from the view.
      engine::GameObject* view = engine::GameObject::Create(MapToolSlotKeys::CellName(p), boardParent);
      view->AddComponent<engine::Image>((x + y) % 2 == 0 ? "cell/dark" : "cell/light");
      auto* rt = engine::RectTransform::Of(view);
      rt->SetSizeDelta({kCell, kCell});
      rt->SetAnchoredPosition(CellCentre(p));
      view->AddComponent<MapToolSlotInput>()->board = this;
      views_.emplace_back(view);
      SlotsInfo.push_back(std::make_unique<MapToolSlot>(p, view));
    }
  }
  // Over the cells: rescue figures cover several of them.
  engine::GameObject* layer = engine::GameObject::Create("RescueGingerManLayer", boardParent);
  engine::RectTransform::Of(layer)->SetSizeDelta({kCell * kSize, kCell * kSize});
  rescueLayer_ = layer;
}

// Views already gone are skipped through their weak references. The others lose their bare pointer
// to this board here, and the input handlers do nothing while it is null.
MapToolSlotBoard::~MapToolSlotBoard() {
  // The views may outlive the grid (the scene tears down later).
  for (const auto& view : views_) {
    if (engine::GameObject* go = view.Get()) {
      if (auto* input = go->GetComponent<MapToolSlotInput>()) input->board = nullptr;
    }
  }
}

// ------------------------------------------------------------------ view

void MapToolSlotBoard::ColourGeneratorNumber(BoardPosition p, engine::Color colour) {
  if (p.x < 0 || p.x >= kSize || p.y < 0 || p.y >= kSize) return;
  // Remembered by cell, so a later Redraw, which makes the label anew, can colour it again.
  generatorColour_[CellIndex(p)] = colour;
  if (engine::Text* label = SlotAt(p).GeneratorNumberLabel()) label->SetColor(colour);
}

void MapToolSlotBoard::Redraw(BoardPosition p) {
  const MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return;
  MapToolSlot::Numbers n;
  // Numbers count from 1 in list order, and 0 means not in the list: the second entry gives 2.
  const auto index = [](const std::vector<BoardPosition>& list, BoardPosition at) {
    const auto it = std::find(list.begin(), list.end(), at);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
  };
  n.generatorIndex = index(listGeneratorSlot_, p);
  n.generatorSpecialIndex = index(listGeneratorSpecialSlot_, p);
  n.railWaiting = isReadyNextRail_ && selectedRailPosition_ == p;
  n.generatorColour = generatorColour_[CellIndex(p)];
  MapToolSlot& slot = SlotAt(p);
  slot.ShowFrom(*b, n);
  slot.SetActiveDirectionLayer(showDirection_);
}

void MapToolSlotBoard::RedrawAll() {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) Redraw(BoardPosition(x, y));
  RedrawRescue();
}

// Rebuilds the whole layer, because a figure covers several cells and an edit can concern one that
// starts at a cell other than the one clicked.
void MapToolSlotBoard::RedrawRescue() {
  engine::GameObject* layer = rescueLayer_.Get();
  const MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (layer == nullptr || b == nullptr) return;
  while (layer->ChildCount() > 0) engine::GameObject::DestroyImmediate(layer->Child(layer->ChildCount() - 1));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const auto [w, h] = MapBoardData::RescueSize(b->rescueGinerManSize.At(x, y));
      if (w == 0) continue;
      const std::string key = "RB" + std::to_string(w) + std::to_string(h);
      engine::GameObject* figure =
          MapToolSelectObjectKeys::MakePicture(key, layer, {w * kCell * 0.96f, h * kCell * 0.96f}, false);
      if (figure == nullptr) continue;
      // Faint, so the cells under it stay readable; its size shows in its footprint.
      figure->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
      if (engine::GameObject* caption = figure->FindChild("Caption")) caption->SetActive(false);
      // From the cell's top-left corner to the right and down.
      const engine::Vec2 corner = CellCentre(BoardPosition(x, y)) + engine::Vec2{-kCell / 2, kCell / 2};
      // A figure 1 wide and 2 high at cell (4, 4): the corner is (-39, 39) and the centre (0,
      // -39), so it covers (4, 4) and (4, 3) below it.
      engine::RectTransform::Of(figure)->SetAnchoredPosition(corner + engine::Vec2{w * kCell / 2, -h * kCell / 2});
    }
  }
}

// Drops what was kept for the previous board, such as a rail waiting for its next cell, before
// reading the shown one. The generator lists must be complete before RedrawAll, because Redraw
// takes the numbers from them.
void MapToolSlotBoard::ResetCurrentBoardData() {
  const MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  listGeneratorSlot_.clear();
  listGeneratorSpecialSlot_.clear();
  generatorColour_.fill(MapToolGeneratorNumbering::kNumberColour);
  isReadyNextRail_ = false;
  selectedRailPosition_ = BoardPosition(-1, -1);
  if (host_.railBadge) host_.railBadge(false);
  prevInputDownSlot_.Reset();
  if (b == nullptr) {
    for (auto& slot : SlotsInfo) slot->Reset();
    if (host_.edited) host_.edited();
    return;
  }
  // Generators are numbered column by column, bottom to top, as the model keeps them.
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      if (!b->slots.At(x, y)) continue;
      const BoardPosition p(x, y);
      // A cell found in both maps counts as a plain generator.
      if (b->dicGeneratorDropBlock.contains(p)) {
        listGeneratorSlot_.push_back(p);
      } else if (b->dicGeneratorSpecialDropBlock.contains(p)) {
        listGeneratorSpecialSlot_.push_back(p);
      }
    }
  }
  RedrawAll();
  if (host_.edited) host_.edited();
}

void MapToolSlotBoard::ToggleShowDirectionLayer(bool on) {
  showDirection_ = on;
  for (auto& slot : SlotsInfo) slot->SetActiveDirectionLayer(on);
}

void MapToolSlotBoard::ToggleShowRescueBearLayer(bool on) {
  if (engine::GameObject* layer = rescueLayer_.Get()) layer->SetActive(on);
}

// Negative numbers become 0. ApplyObstacle copies the two into a cell when it places a bag, so
// bags already on the board keep theirs.
void MapToolSlotBoard::SetPastryBagParams(int turnCount, int numCount) {
  pastryTurnCount_ = std::max(0, turnCount);
  pastryNumCount_ = std::max(0, numCount);
}

// Overwrites level 1 tiles too; holes are left alone.
void MapToolSlotBoard::OnPressOptionAllBackTile() {
  MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (b->slots.At(x, y)) b->rockCandyTile.At(x, y) = 2;
  RedrawAll();
}

// ------------------------------------------------------------------ number chocolates

int MapToolSlotBoard::FindMaxInOrder() const {
  const MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return 0;
  int most = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (BoardCodeTable::IsNumberChocolate(b->blocks.At(x, y))) most = std::max(most, b->inOrder.At(x, y));
  return most;
}

// A cell that has a number keeps it. Otherwise it gets the highest plus one: after 1, 2 and 3 the
// new one is 4, and the first on the board is 1.
int MapToolSlotBoard::AddNumberChocolateInOrder(BoardPosition p) {
  MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return 0;
  int& order = b->inOrder.At(p.x, p.y);
  if (order <= 0) order = FindMaxInOrder() + 1;
  return order;
}

void MapToolSlotBoard::DeleteNumberChocolateInOrder(BoardPosition p) {
  MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return;
  // Read before it is cleared, since the others close up around it; a cell without a number moves
  // none of them.
  const int old = b->inOrder.At(p.x, p.y);
  b->inOrder.At(p.x, p.y) = 0;
  if (old > 0) RefreshNumberChocolateInOrder(old);
}

// Closes the gap in the order: deleting 2 from 1, 2, 3, 4 turns 3 into 2 and 4 into 3. Each
// changed cell is redrawn because its label shows the number.
void MapToolSlotBoard::RefreshNumberChocolateInOrder(int deletedInOrder) {
  MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr) return;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int& order = b->inOrder.At(x, y);
      if (BoardCodeTable::IsNumberChocolate(b->blocks.At(x, y)) && order > deletedInOrder) {
        --order;
        Redraw(BoardPosition(x, y));
      }
    }
  }
}

// ------------------------------------------------------------------ edits

void MapToolSlotBoard::Refuse(const std::string& why) {
  if (host_.setMessageLog) host_.setMessageLog(why);
}

// Shared by the layers that hold a numbered piece. A filled layer is emptied whatever number the
// key has, so RBN02 on a cell with RBN01 removes the piece and the next click sets the new one.
// Removal comes before the checks, so a piece can go even where it could not be placed. An empty
// `notHere` means the cell allows the piece.
bool MapToolSlotBoard::ToggleNumbered(int& layer, const MapToolSlotKeys::Number& key, const std::string& notHere) {
  if (layer >= 1) {
    layer = 0;
    return true;
  }
  const std::string& why = !key.ok() ? key.refusal : notHere;
  if (!why.empty()) {
    Refuse(why);
    return false;
  }
  layer = key.value;
  return true;
}

void MapToolSlotBoard::OnSelectSlot(engine::GameObject* cellView, int button) {
  // A held button counts once while it stays on a cell; otherwise toggling keys would flip back
  // and forth. The view is remembered before its name is parsed, so a refusal is not repeated
  // either.
  if (cellView == nullptr || prevInputDownSlot_.Get() == cellView) return;
  prevInputDownSlot_ = cellView;
  std::string why;
  const std::optional<BoardPosition> p = MapToolSlotKeys::ParseCellName(cellView->Name(), &why);
  if (!p) {
    if (!why.empty()) Refuse(why);
    return;
  }
  ApplyAt(*p, button);
}

bool MapToolSlotBoard::ApplyAt(BoardPosition p, int button) {
  MapBoardData* b = host_.shownBoard ? host_.shownBoard() : nullptr;
  if (b == nullptr || p.x < 0 || p.x >= kSize || p.y < 0 || p.y >= kSize) return false;
  bool changed = false;
  if (button == 1) {
    changed = Clear(*b, p);
  } else {
    const std::string key = host_.selectedSpriteKey ? host_.selectedSpriteKey() : std::string();
    if (key.empty()) return false;
    const MenuType tab = host_.selectedMenuType ? host_.selectedMenuType() : MenuType::Slot;
    // Only the cell key makes a hole a cell again.
    if (!b->slots.At(p.x, p.y) && !(tab == MenuType::Slot && key == "SLOT")) {
      // These two tabs edit no cell, so a click on a hole is ignored without a message.
      if (tab != MenuType::Drop && tab != MenuType::Mode) {
        Refuse(MapToolSlotKeys::CellName(p) + " is a hole: make it a cell first");
      }
      return false;
    }
    changed = ApplyKey(*b, p, tab, key);
  }
  // Done even when `changed` is false: the first rail click returns false, yet its red marker has
  // to appear.
  Redraw(p);
  RedrawRescue();
  if (host_.edited) host_.edited();
  return changed;
}

void MapToolSlotBoard::OnPointerReleased() {
  // Lets the next press act on the same cell again.
  prevInputDownSlot_.Reset();
  if (host_.edited) host_.edited();
}

void MapToolSlotBoard::RemoveObs(MapBoardData& b, BoardPosition p) {
  // Read before SetBlock wipes it: the type decides whether the number chocolates have to close
  // up.
  const IBlockType block = b.blocks.At(p.x, p.y);
  if (block == IBlockType::None) return;
  b.SetBlock(p.x, p.y, IBlockType::None);
  b.param1.At(p.x, p.y) = 0;
  b.param2.At(p.x, p.y) = 0;
  if (BoardCodeTable::IsNumberChocolate(block)) DeleteNumberChocolateInOrder(p);
}

void MapToolSlotBoard::RemoveRibbonAndYarn(MapBoardData& b, BoardPosition p) {
  b.ribbon.At(p.x, p.y) = 0;
  b.knot.At(p.x, p.y) = 0;
  b.yarn.At(p.x, p.y) = false;
  b.clothButton.At(p.x, p.y) = 0;
}

// Takes the cell out of the model's lists and out of the numbered ones here, whichever kind it
// was. The generators left in that list are redrawn; the cell itself is left to the caller.
void MapToolSlotBoard::RemoveGenerators(MapBoardData& b, BoardPosition p) {
  const auto drop = [&](std::vector<BoardPosition>& list) {
    const auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end()) return;
    list.erase(it);
    // The numbers after it move down by one.
    for (const BoardPosition& other : list) Redraw(other);
  };
  b.RemoveGeneratorDropList(p);
  b.RemoveGeneratorSpecialDropList(p);
  drop(listGeneratorSlot_);
  drop(listGeneratorSpecialSlot_);
}

// Milk, the safe mark, the drop direction, gates and tutorial cells survive; ApplySlot drops these
// as well when the cell becomes a hole. The result is true for a cell that exists, even if it held
// nothing.
bool MapToolSlotBoard::Clear(MapBoardData& b, BoardPosition p) {
  const int x = p.x, y = p.y;
  if (!b.slots.At(x, y)) return false;
  RemoveObs(b, p);
  b.SetChip(x, y, ChipType::None, 0);
  b.RemoveRescueBear(x, y);
  b.tunnel.At(x, y) = 0;
  RemoveGenerators(b, p);
  b.bringDownGenerator.At(x, y) = false;
  b.bringDownGoal.At(x, y) = false;
  RemoveRibbonAndYarn(b, p);
  b.RemoveRail(x, y);
  // Otherwise the next rail click would link from a cell that was just cleared.
  if (isReadyNextRail_ && selectedRailPosition_ == p) {
    isReadyNextRail_ = false;
    if (host_.railBadge) host_.railBadge(false);
  }
  b.rockCandyTile.At(x, y) = 0;
  b.jellyTile.At(x, y) = false;
  b.wallsH.At(x, y) = false;
  b.wallsV.At(x, y) = false;
  return true;
}

bool MapToolSlotBoard::ApplyKey(MapBoardData& b, BoardPosition p, MenuType tab, const std::string& key) {
  switch (tab) {
    case MenuType::Slot: return ApplySlot(b, p, key);
    case MenuType::Direction: return ApplyDirection(b, p, key);
    case MenuType::Block: return ApplyBlock(b, p, key);
    case MenuType::Obstacle: return ApplyObstacle(b, p, key);
    case MenuType::Collect: return ApplyCollect(b, p, key);
    default: return false;  // the drop and mode panels edit no cell
  }
}

bool MapToolSlotBoard::ApplySlot(MapBoardData& b, BoardPosition p, const std::string& key) {
  const int x = p.x, y = p.y;
  if (key == "SLOT") {
    // Clear does nothing on a hole, so it has to run while the cell still exists; `slots` is
    // switched last.
    const bool becomesHole = b.slots.At(x, y);
    if (becomesHole) {
      // A hole keeps nothing: what it held would be saved out of sight.
      Clear(b, p);
      b.milkTile.At(x, y) = false;
      b.safeObsSlot.At(x, y) = false;
      b.dropDirection.At(x, y) = DropDirection::Down;
      b.dropLock.At(x, y) = false;
      if (Same(b.gateEnterX, b.gateEnterY, p)) b.gateEnterX = b.gateEnterY = -1;
      if (Same(b.gateExitX, b.gateExitY, p)) b.gateExitX = b.gateExitY = -1;
      if (Same(b.tutorial1X, b.tutorial1Y, p)) b.tutorial1X = b.tutorial1Y = -1;
      if (Same(b.tutorial2X, b.tutorial2Y, p)) b.tutorial2X = b.tutorial2Y = -1;
      b.RemoveMovingSlot(x, y);
      b.RemoveRotationSlot(x, y);
    }
    b.slots.At(x, y) = !becomesHole;
    return true;
  }
  if (key == "B1" || key == "B2") {
    // "B2" gives 2. On a level 1 tile that sets 2; on a level 2 tile it sets 0.
    const int level = key[1] - '0';
    int& tile = b.rockCandyTile.At(x, y);
    tile = tile == level ? 0 : level;
    return true;
  }
  if (key == "J") {
    b.jellyTile.At(x, y) = !b.jellyTile.At(x, y);
    return true;
  }
  if (key == "MK") {
    b.milkTile.At(x, y) = !b.milkTile.At(x, y);
    return true;
  }
  return false;  // the moving and rotation items open their panels only
}

bool MapToolSlotBoard::ApplyDirection(MapBoardData& b, BoardPosition p, const std::string& key) {
  const int x = p.x, y = p.y;
  if (key == "Eraser") {
    RemoveRibbonAndYarn(b, p);
    return true;
  }
  if (key == "G" || key == "GS") {
    const bool special = key == "GS";
    auto& mine = special ? listGeneratorSpecialSlot_ : listGeneratorSlot_;
    // Both are read before RemoveGenerators wipes them. With either one set the click is a removal
    // and ends there.
    const bool hadNormal = b.dicGeneratorDropBlock.contains(p);
    const bool hadSpecial = b.dicGeneratorSpecialDropBlock.contains(p);
    RemoveGenerators(b, p);
    // A generator of either kind is removed by either key; a cell without one gets the key's kind.
    if (!hadNormal && !hadSpecial) {
      if (special) {
        b.AddGeneratorSpecialDropList(p);
      } else {
        b.AddGeneratorDropList(p);
      }
      // Goes to the end of the list and so takes the next number: with two plain generators
      // present, the new one is 3.
      mine.push_back(p);
    }
    return true;
  }
  if (key == "GateEnter" || key == "GateExit") {
    // References to the chosen gate, so the same code moves either. A gate is moved, not toggled:
    // a click on its own cell changes nothing.
    int& gx = key == "GateEnter" ? b.gateEnterX : b.gateExitX;
    int& gy = key == "GateEnter" ? b.gateEnterY : b.gateExitY;
    if (gx == x && gy == y) return false;
    const BoardPosition old(gx, gy);
    gx = x;
    gy = y;
    // Redrawn after the new position is stored, or the old cell would still show the gate. The
    // range test skips -1, which stands for no gate.
    if (old.x >= 0 && old.y >= 0 && old.x < kSize && old.y < kSize) Redraw(old);
    return true;
  }
  if (const auto drop = MapToolSlotKeys::DropKey(key)) {
    b.dropDirection.At(x, y) = drop->direction;
    b.dropLock.At(x, y) = drop->locked;
    return true;
  }
  if (key == "BDS" || key == "BDE") {
    // Either key clears whichever mark is there, so these keys never leave a cell with both.
    if (b.bringDownGenerator.At(x, y) || b.bringDownGoal.At(x, y)) {
      b.bringDownGenerator.At(x, y) = false;
      b.bringDownGoal.At(x, y) = false;
    } else {
      (key == "BDS" ? b.bringDownGenerator : b.bringDownGoal).At(x, y) = true;
    }
    return true;
  }
  if (key.starts_with("RBN")) {
    // Read before the toggle changes it: it tells a removal, which takes the knot along, from a
    // placement, which pushes out the obstacle.
    const bool had = b.ribbon.At(x, y) >= 1;
    if (!ToggleNumbered(b.ribbon.At(x, y), MapToolSlotKeys::Ribbon(key), "")) return false;
    if (had) {
      b.knot.At(x, y) = 0;  // a knot lies on its ribbon
    } else {
      RemoveObs(b, p);
    }
    return true;
  }
  if (key.starts_with("KNOT")) {
    return ToggleNumbered(b.knot.At(x, y), MapToolSlotKeys::Knot(key),
                          MapToolSlotKeys::TakesKnot(b.ribbon.At(x, y))
                              ? ""
                              : MapToolSlotKeys::CellName(p) + ": a knot needs a straight ribbon piece (RBN01 or RBN02)");
  }
  if (key == "YARN") {
    if (b.yarn.At(x, y)) {
      b.yarn.At(x, y) = false;
      b.clothButton.At(x, y) = 0;  // a button is sewn on its yarn
    } else {
      b.yarn.At(x, y) = true;
      RemoveObs(b, p);
    }
    return true;
  }
  if (key.starts_with("CBTN")) {
    return ToggleNumbered(b.clothButton.At(x, y), MapToolSlotKeys::ClothButton(key),
                          b.yarn.At(x, y) ? "" : MapToolSlotKeys::CellName(p) + ": a cloth button needs yarn on the cell");
  }
  if (key.starts_with("RI")) {
    // The level format keeps a rail picture only with the rail's next cell.
    return ToggleNumbered(b.railImage.At(x, y), MapToolSlotKeys::RailImage(key),
                          b.dicRailNextPosition.contains(p)
                              ? ""
                              : MapToolSlotKeys::CellName(p) + ": link the rail first, then give it its picture");
  }
  if (key == "Rail") return ApplyRail(b, p);
  if (key.starts_with("TN")) return ToggleNumbered(b.tunnel.At(x, y), MapToolSlotKeys::Tunnel(key), "");
  if (key == "Tutorial") return ApplyTutorial(b, p);
  if (key == "Safe") {
    b.safeObsSlot.At(x, y) = !b.safeObsSlot.At(x, y);
    return true;
  }
  return false;
}

// A link takes two clicks: the first marks the cell as waiting, the second stores its next cell.
// The wait is tested first, so a second click on an already linked cell completes the link and
// does not reach RemoveRail. For a rail through A, B and C the clicks are A, B, then B again and
// C. With no wait open, a click on a linked cell removes its rail.
bool MapToolSlotBoard::ApplyRail(MapBoardData& b, BoardPosition p) {
  if (isReadyNextRail_) {
    const BoardPosition from = selectedRailPosition_;
    // Cleared before Redraw(from), which would otherwise tint the marker red again.
    isReadyNextRail_ = false;
    if (host_.railBadge) host_.railBadge(false);
    if (!(from == p)) {
      b.SetRailNextPosition(from.x, from.y, p.x, p.y);
    }
    // The same cell again ends the waiting without a link.
    Redraw(from);
    return !(from == p);
  }
  if (b.dicRailNextPosition.contains(p)) {
    b.RemoveRail(p.x, p.y);
    return true;
  }
  isReadyNextRail_ = true;
  selectedRailPosition_ = p;
  if (host_.railBadge) host_.railBadge(true);
  return false;
}

// There are two places. A click on either frees it; a click elsewhere fills the first free one, so
// with place 1 freed and place 2 taken the next cell goes into place 1.
bool MapToolSlotBoard::ApplyTutorial(MapBoardData& b, BoardPosition p) {
  if (Same(b.tutorial1X, b.tutorial1Y, p)) {
    b.tutorial1X = b.tutorial1Y = -1;
    return true;
  }
  if (Same(b.tutorial2X, b.tutorial2Y, p)) {
    b.tutorial2X = b.tutorial2Y = -1;
    return true;
  }
  if (b.tutorial1X == -1 || b.tutorial1Y == -1) {
    b.tutorial1X = p.x;
    b.tutorial1Y = p.y;
    return true;
  }
  if (b.tutorial2X == -1 || b.tutorial2Y == -1) {
    b.tutorial2X = p.x;
    b.tutorial2Y = p.y;
    return true;
  }
  Refuse("Two tutorial cells are set already: remove one first");
  return false;
}

bool MapToolSlotBoard::ApplyBlock(MapBoardData& b, BoardPosition p, const std::string& key) {
  const int x = p.x, y = p.y;
  if (key == "Eraser") {
    // A layer 2 obstacle stays when the chip beneath it is erased.
    if (BoardCodeTable::BlockLayer(b.blocks.At(x, y)) != 2) RemoveObs(b, p);
    b.SetChip(x, y, ChipType::None, 0);
    return true;
  }
  // Parsed before the cell is touched, so a refused key leaves the obstacle in place.
  const MapToolSlotKeys::Chip chip = MapToolSlotKeys::ChipKey(key);
  if (!chip.ok()) {
    Refuse(chip.refusal);
    return false;
  }
  // A chip goes under a jail; any other obstacle makes way for it.
  if (BoardCodeTable::BlockLayer(b.blocks.At(x, y)) != 2) RemoveObs(b, p);
  b.SetChip(x, y, chip.kind, chip.colour);
  return true;
}

bool MapToolSlotBoard::ApplyObstacle(MapBoardData& b, BoardPosition p, const std::string& key) {
  const int x = p.x, y = p.y;
  if (key == "WH" || key == "WV") {
    // Walls lie on the cell's edge and leave its obstacle, ribbon and yarn alone.
    auto& wall = key == "WH" ? b.wallsH : b.wallsV;
    wall.At(x, y) = !wall.At(x, y);
    return true;
  }
  if (key == "Eraser") {
    RemoveRibbonAndYarn(b, p);
    RemoveObs(b, p);
    return true;
  }
  const MapToolSlotKeys::Block block = MapToolSlotKeys::BlockKey(key);
  if (!block.ok()) {
    Refuse(block.refusal);
    return false;
  }
  // Obstacles exclude ribbon and yarn in both directions: ApplyDirection removes the obstacle when
  // it places either of them.
  RemoveRibbonAndYarn(b, p);
  const IBlockType held = b.blocks.At(x, y);
  if (held == block.kind) return true;
  if (held != IBlockType::None) {
    // Another obstacle goes first; the next click places this one.
    RemoveObs(b, p);
    return true;
  }
  b.SetBlock(x, y, block.kind);
  if (BoardCodeTable::BlockLayer(block.kind) == 1) {
    // The obstacle fills the cell: no chip under it.
    b.chips.At(x, y) = 0;
    b.powerUps.At(x, y) = Powerup::None;
  }
  if (BoardCodeTable::IsNumberChocolate(block.kind)) AddNumberChocolateInOrder(p);
  if (block.kind == IBlockType::PastryBag) {
    // Copied at placement: a click on a bag already there returned above and keeps its old
    // numbers.
    b.param1.At(x, y) = pastryTurnCount_;
    b.param2.At(x, y) = pastryNumCount_;
  }
  return true;
}

bool MapToolSlotBoard::ApplyCollect(MapBoardData& b, BoardPosition p, const std::string& key) {
  if (key == "Eraser") {
    b.RemoveRescueBear(p.x, p.y);
    return true;
  }
  if (!key.starts_with("RB")) return false;
  const MapToolSlotKeys::Rescue r = MapToolSlotKeys::RescueKey(key, p);
  if (!r.ok()) {
    Refuse(r.refusal);
    return false;
  }
  b.SetRescueBear(p.x, p.y, r.w, r.h);
  return true;
}

// ------------------------------------------------------------------ input

void MapToolSlotInput::OnPointerDown(engine::PointerEventData& data) {
  if (board != nullptr && (data.button == 0 || data.button == 1)) board->OnSelectSlot(gameObject(), data.button);
}

// Paints while the left button is held. Just the last cell is remembered, so dragging back onto an
// earlier one applies the key there again. A right press clears the cell it started on and no
// others.
void MapToolSlotInput::OnPointerEnter(engine::PointerEventData&) {
  if (board != nullptr && engine::Input::GetMouseButton(0)) board->OnSelectSlot(gameObject(), 0);
}

void MapToolSlotInput::OnPointerUp(engine::PointerEventData& data) {
  // A right press paints no drag: after it the same cell takes a left press.
  if (board != nullptr && (data.button == 0 || data.button == 1)) board->OnPointerReleased();
}
