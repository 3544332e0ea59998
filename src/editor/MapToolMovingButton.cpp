/*
 * Shows and edits the moving areas of the current sub-board through one button per cell. Create
 * builds the buttons with hidden outlines and arrows, and InitMovingButton gives them their cells
 * and indexes them by position. A click passes through OnSelectMovingSlot, which changes the level
 * and the button together, and then ShowEnableMovingButton works out again which buttons can be
 * used. ShowFromMapData goes the other way and redraws the placed areas from the level. An area is
 * known by its top-left cell and extends right and down, while row numbers grow upward.
 */
#include "editor/MapToolMovingButton.h"

#include <cstdlib>

#include "editor/MapToolMainMenuSlotSubMenuMoving.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "level/MapData.h"

using namespace maptoolui;
using G = MapToolBoardGeometry;

namespace {

constexpr engine::Color kOutline{1, 0.55f, 0.1f, 0.45f};
constexpr engine::Color kArrow{0.2f, 0.35f, 1, 0.9f};
constexpr engine::Color kUsable{1, 1, 1, 0.35f};

// Looked up on each use, because MapData::main can be replaced; null while there is no level.
MapBoardData* Board() { return MapData::main != nullptr ? &MapData::main->CurrentMapBoardData() : nullptr; }

// An arrow grows along its direction from the button's centre.
engine::Vec2 ArrowPivot(int direction) {
  // The pivot is the point that stays fixed when the arrow is resized. For Right it is the middle
  // of the left edge, so added width extends to the right only.
  switch (static_cast<MovingDirection>(direction)) {
    case MovingDirection::Right: return {0, 0.5f};
    case MovingDirection::Up: return {0.5f, 0};
    case MovingDirection::Left: return {1, 0.5f};
    default: return {0.5f, 1};
  }
}

}  // namespace

// ---------------------------------------------------------------- button

void MapToolMovingButton::OnClickButton() {
  if (MapToolMovingButtonBoard* owner = board.Get()) owner->OnSelectMovingSlot(this);
}

void MapToolMovingButton::Select(int movingDirection, int sizeWidth, int sizeHeight, int moveCount) {
  IsSelected = true;
  SizeWidth = sizeWidth;
  SizeHeight = sizeHeight;
  if (engine::GameObject* group = RectTSelectedGroup.Get()) group->SetActive(true);
  if (engine::GameObject* outline = SelectedBackPanel.Get()) {
    // The outline's pivot is its top-left corner, so this size spreads right and down from the
    // start cell. An area of 2 by 3 is two cells wide and three high.
    engine::RectTransform::Of(outline)->SetSizeDelta({G::kCell * sizeWidth, G::kCell * sizeHeight});
  }
  engine::GameObject* arrows = RectTDirectionGroup.Get();
  if (arrows == nullptr) return;
  engine::Vec2 origin{0, 0};
  // The arrow starts from the side of the area that leads the move. Down with height 3 shifts it
  // two cells down, and Right with width 2 shifts it one cell right. Up and Left need no shift,
  // since the start cell already lies on those sides.
  if (movingDirection == static_cast<int>(MovingDirection::Down)) origin.y -= G::kCell * sizeHeight - G::kCell;
  if (movingDirection == static_cast<int>(MovingDirection::Right)) origin.x += G::kCell * sizeWidth - G::kCell;
  engine::RectTransform::Of(arrows)->SetAnchoredPosition(origin);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* arrow = ImageDirection[static_cast<std::size_t>(i)].Get();
    if (arrow == nullptr) continue;
    arrow->SetActive(i == movingDirection);
    if (i != movingDirection) continue;
    // The length is computed from the size stored at creation, not from the current one, so
    // selecting again does not stretch the arrow further.
    const engine::Vec2 own = orgDirectionSizeDelta[static_cast<std::size_t>(i)];
    // The stored length stands for a move of one cell; a move of 3 adds two cell sizes.
    const float extra = G::kCell * static_cast<float>(moveCount) - G::kCell;
    const bool across = i == static_cast<int>(MovingDirection::Right) || i == static_cast<int>(MovingDirection::Left);
    engine::RectTransform::Of(arrow)->SetSizeDelta(across ? engine::Vec2{own.x + extra, own.y}
                                                          : engine::Vec2{own.x, own.y + extra});
  }
}

// ---------------------------------------------------------------- overlay

MapToolMovingButtonBoard* MapToolMovingButtonBoard::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Box("BoardMovingInfoInCell", parent, at, {G::kCell * 9, G::kCell * 9});
  auto* owner = root->AddComponent<MapToolMovingButtonBoard>();
  for (int i = 0; i < G::BOARD_MAX_ROW * G::BOARD_MAX_COL; ++i) {
    engine::GameObject* go = Box("MovingButton" + std::to_string(i), root, {0, 0}, {G::kCell - 4, G::kCell - 4});
    auto* button = go->AddComponent<MapToolMovingButton>();
    auto* picture = go->AddComponent<engine::Image>("ui/round");
    picture->SetColor(kUsable);
    button->image = picture;
    // The listener holds a weak reference, so it does not reach a button that has been destroyed.
    engine::WeakRef<MapToolMovingButton> self(button);
    go->AddComponent<engine::Button>()->onClick.AddListener([self] {
      if (MapToolMovingButton* b = self.Get()) b->OnClickButton();
    });
    // The placed area: its outline from the cell's top-left corner, and the arrow.
    engine::GameObject* group = engine::GameObject::Create("RectTSelectedGroup", go);
    engine::GameObject* outline = engine::GameObject::Create("SelectedBackPanel", group);
    engine::RectTransform* outlineRect = engine::RectTransform::Of(outline);
    outlineRect->SetPivot({0, 1});
    outlineRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Half a cell left and up from the button's centre is the cell's own top-left corner, where
    // the outline has to begin.
    outlineRect->SetAnchoredPosition({-G::kCell / 2, G::kCell / 2});
    auto* outlineImage = outline->AddComponent<engine::Image>("ui/panel");
    outlineImage->SetColor(kOutline);
    // The outline can cover neighbouring cells and would otherwise catch the clicks meant for
    // their buttons.
    outlineImage->raycastTarget = false;
    engine::GameObject* arrows = engine::GameObject::Create("RectTDirectionGroup", group);
    for (int d = 0; d < 4; ++d) {
      const bool across = d == static_cast<int>(MovingDirection::Right) || d == static_cast<int>(MovingDirection::Left);
      engine::GameObject* arrow = Box(std::string("ImageDirection") + MovingDirectionName(static_cast<MovingDirection>(d)),
                                      arrows, {0, 0}, across ? engine::Vec2{40, 10} : engine::Vec2{10, 40});
      engine::RectTransform::Of(arrow)->SetPivot(ArrowPivot(d));
      engine::RectTransform::Of(arrow)->SetAnchoredPosition({0, 0});
      auto* arrowImage = arrow->AddComponent<engine::Image>();
      arrowImage->SetColor(kArrow);
      arrowImage->raycastTarget = false;
      button->ImageDirection[static_cast<std::size_t>(d)] = arrow;
      // Recorded before any selection can stretch the arrow; Select depends on this being the
      // unstretched size.
      button->orgDirectionSizeDelta[static_cast<std::size_t>(d)] = engine::RectTransform::Of(arrow)->SizeDelta();
    }
    button->RectTSelectedGroup = group;
    button->SelectedBackPanel = outline;
    button->RectTDirectionGroup = arrows;
    button->board = owner;
    group->SetActive(false);
  }
  // Must follow the loop, because it finds the buttons by walking the root's children.
  owner->InitMovingButton();
  return owner;
}

void MapToolMovingButtonBoard::InitMovingButton() {
  dicCellMovingButton.clear();
  int i = 0;
  for (std::size_t c = 0; c < gameObject()->ChildCount(); ++c) {
    auto* button = gameObject()->Child(c)->GetComponent<MapToolMovingButton>();
    if (button == nullptr) continue;
    // Only children that carry a button are counted, so other children do not shift the numbering.
    // With nine columns, the button counted as 12 gets column 3, row 1.
    button->posX = i % G::BOARD_MAX_COL;
    button->posY = i / G::BOARD_MAX_COL;
    engine::RectTransform::Of(button->gameObject())->SetAnchoredPosition(G::CellCentre(button->posX, button->posY));
    dicCellMovingButton[BoardPosition(button->posX, button->posY)] = button;
    ++i;
  }
  HideMovingButton();
}

MapToolMovingButton* MapToolMovingButtonBoard::Button(int x, int y) const {
  const auto it = dicCellMovingButton.find(BoardPosition(x, y));
  // Null both for a position without a button and for a button that no longer exists.
  return it == dicCellMovingButton.end() ? nullptr : it->second.Get();
}

void MapToolMovingButtonBoard::HideMovingButton() {
  for (const auto& [p, ref] : dicCellMovingButton) {
    if (MapToolMovingButton* button = ref.Get()) button->SetUsable(false);
  }
}

void MapToolMovingButtonBoard::ShowEnableMovingButton() {
  // A set callback takes over showing the layer; otherwise the overlay only activates its own
  // object.
  if (toggleShowMovingLayer) {
    toggleShowMovingLayer(true);
  } else {
    gameObject()->SetActive(true);
  }
  const MapToolMainMenuSlotSubMenuMoving* panel = slotMovingMenu.Get();
  // Size, direction and count come from the panel, so without it the buttons keep the usability
  // they had.
  if (panel == nullptr) return;
  // Cells taken by the placed areas (an area starts at its top-left cell).
  bool taken[G::BOARD_MAX_COL][G::BOARD_MAX_ROW] = {};
  for (const auto& [p, ref] : dicCellMovingButton) {
    const MapToolMovingButton* b = ref.Get();
    if (b == nullptr || !b->IsSelected) continue;
    // Columns run right and rows run down: an area at (2, 5) of 2 by 3 takes columns 2 and 3 in
    // rows 5, 4 and 3. The board test keeps the index inside the array when an area hangs over an
    // edge.
    for (int x = b->posX; x < b->posX + b->SizeWidth; ++x)
      for (int y = b->posY; y > b->posY - b->SizeHeight; --y)
        if (G::OnBoard(x, y)) taken[x][y] = true;
  }
  // Plain names: a lambda may not capture a structured binding in every compiler the project builds with.
  const auto offset = MovingOffset(panel->direction, panel->movingCount);
  const int dx = offset.first;
  const int dy = offset.second;
  // A free button is usable when each on-board cell of its block is free
  // and lands on the board after the move.
  auto fits = [&](int sx, int sy) {
    for (int x = sx; x < sx + panel->sizeWidth; ++x) {
      for (int y = sy; y > sy - panel->sizeHeight; --y) {
        // A block may hang over the edge, and its outside cells do not count. The test also has to
        // come before taken is indexed.
        if (!G::OnBoard(x, y)) continue;
        // On nine columns, a block at column 7 with width 2 cannot move one to the right: its cell
        // in column 8 would land in column 9.
        if (taken[x][y] || !G::OnBoard(x + dx, y + dy)) return false;
      }
    }
    return true;
  };
  for (const auto& [p, ref] : dicCellMovingButton) {
    MapToolMovingButton* b = ref.Get();
    if (b == nullptr) continue;
    // A placed area's button stays usable whatever the panel says, because clicking it is how the
    // area is removed.
    b->SetUsable(b->IsSelected || (!taken[b->posX][b->posY] && fits(b->posX, b->posY)));
  }
}

void MapToolMovingButtonBoard::OnSelectMovingSlot(MapToolMovingButton* button) {
  MapBoardData* model = Board();
  const MapToolMainMenuSlotSubMenuMoving* panel = slotMovingMenu.Get();
  if (button == nullptr || model == nullptr) return;
  // Removal needs no panel, only the start cell, since that is what identifies the area in the
  // level.
  if (button->IsSelected) {
    button->Deselect();
    model->RemoveMovingSlot(button->posX, button->posY);
  } else if (panel != nullptr &&
             model->AddMovingSlot(button->posX, button->posY, panel->direction, panel->sizeWidth, panel->sizeHeight,
                                  panel->movingCount)) {
    // Only an area the level took shows as placed.
    button->Select(static_cast<int>(panel->direction), panel->sizeWidth, panel->sizeHeight, panel->movingCount);
  }
  // Adding or removing an area changes the taken cells, so the usability of the other buttons has
  // to be worked out again.
  ShowEnableMovingButton();
}

void MapToolMovingButtonBoard::ShowFromMapData() {
  for (const auto& [p, ref] : dicCellMovingButton) {
    // Everything is deselected first, so areas that the level no longer holds do not stay on
    // screen. Usability is not recomputed here; that is left to ShowEnableMovingButton.
    if (MapToolMovingButton* b = ref.Get()) b->Deselect();
  }
  const MapBoardData* model = Board();
  if (model == nullptr) return;
  for (const MapDataMovingSlot& slot : model->listMovingSlot) {
    MapToolMovingButton* b = Button(slot.startX, slot.startY);
    // An entry whose start cell has no button is passed over and simply not drawn.
    if (b == nullptr) continue;
    const int dx = slot.targetX - slot.startX;
    const int dy = slot.targetY - slot.startY;
    // The level stores start and target, so the direction is read back from the sign of the
    // difference. The vertical tests come last and win if both differences are set.
    MovingDirection d = MovingDirection::None;
    if (dx > 0) d = MovingDirection::Right;
    if (dx < 0) d = MovingDirection::Left;
    if (dy > 0) d = MovingDirection::Up;
    if (dy < 0) d = MovingDirection::Down;
    // A move runs along one axis, so the sum is its number of cells. From (2, 3) to (2, 6) the
    // differences are 0 and 3, which gives Up with a count of 3.
    b->Select(static_cast<int>(d), slot.width, slot.height, std::abs(dx) + std::abs(dy));
  }
}
