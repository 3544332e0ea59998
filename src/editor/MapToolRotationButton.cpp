/*
 * Shows and edits the square rotation areas of the current board. Odd squares are centred on a
 * cell and even ones on a grid point, so the overlay keeps two sets of buttons, each with its own
 * map by position. A click goes from the button to the overlay, which adds or removes the area in
 * the level's model, updates the button and then works out again which buttons are usable. That
 * last step reads the placed areas from the buttons' own state and not from the model, so
 * ShowFromMapData has to bring the two together whenever the model changes elsewhere.
 */
#include "editor/MapToolRotationButton.h"

#include "editor/MapToolMainMenuSlotSubMenuRotation.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "level/MapData.h"

using namespace maptoolui;
using G = MapToolBoardGeometry;

namespace {

constexpr engine::Color kOutline{0.2f, 0.8f, 0.4f, 0.4f};
constexpr engine::Color kCellButton{1, 1, 1, 0.45f};
constexpr engine::Color kGridButton{1, 0.9f, 0.3f, 0.6f};

// Looked up afresh for each use, since the current level can change. It is null while no level is
// loaded, and callers must check for that.
MapBoardData* Board() { return MapData::main != nullptr ? &MapData::main->CurrentMapBoardData() : nullptr; }

engine::GameObject* MakeButton(engine::GameObject* parent, const std::string& name, ButtonPositionType type,
                               MapToolRotationButtonBoard* owner) {
  engine::GameObject* go = Box(name, parent, {0, 0}, {28, 28});
  auto* button = go->AddComponent<MapToolRotationButton>();
  button->positionType = type;
  auto* picture = go->AddComponent<engine::Image>("ui/circle");
  picture->SetColor(type == ButtonPositionType::Grid ? kGridButton : kCellButton);
  button->image = picture;
  // The listener holds a weak reference, so a click that arrives after the button is gone does
  // nothing.
  engine::WeakRef<MapToolRotationButton> self(button);
  go->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (MapToolRotationButton* b = self.Get()) b->OnClickButton();
  });
  engine::GameObject* group = engine::GameObject::Create("RectTSelectedGroup", go);
  auto* outline = group->AddComponent<engine::Image>("ui/panel");
  outline->SetColor(kOutline);
  // The outline can reach over neighbouring buttons, so it must not catch the clicks meant for
  // them.
  outline->raycastTarget = false;
  button->ImageRotation = Picture("ImageRotation", group, {0, 0}, {26, 26}, button->SpriteRotation[0]);
  button->RectTSelectedGroup = group;
  button->board = owner;
  group->SetActive(false);
  return go;
}

}  // namespace

// ---------------------------------------------------------------- button

void MapToolRotationButton::OnClickButton() {
  if (MapToolRotationButtonBoard* owner = board.Get()) owner->OnSelectRotationSlot(this);
}

void MapToolRotationButton::Select(int size, bool isRotationClockwise) {
  IsSelected = true;
  // The size is kept on the button because ShowEnableRotationButton reads it to find the cells and
  // points this square takes.
  SizeWidth = SizeHeight = size;
  if (engine::Image* picture = ImageRotation.Get()) picture->sprite = SpriteRotation[isRotationClockwise ? 0 : 1];
  if (engine::GameObject* group = RectTSelectedGroup.Get()) {
    group->SetActive(true);
    // The outline is centred on the button, so one size fits both kinds: a size of 3 gives 150
    // units, three cells across.
    engine::RectTransform::Of(group)->SetSizeDelta({G::kCell * size, G::kCell * size});
  }
}

// ---------------------------------------------------------------- overlay

MapToolRotationButtonBoard* MapToolRotationButtonBoard::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Box("GroupRotationPoint", parent, at, {G::kCell * 9, G::kCell * 9});
  auto* owner = root->AddComponent<MapToolRotationButtonBoard>();
  engine::GameObject* cells = Box("BoardRotationInfoInCell", root, {0, 0}, {G::kCell * 9, G::kCell * 9});
  engine::GameObject* grid = Box("BoardRotationInfoInGrid", root, {0, 0}, {G::kCell * 9, G::kCell * 9});
  for (int i = 0; i < 7 * 7; ++i) MakeButton(cells, "CellRotationButton" + std::to_string(i), ButtonPositionType::Cell, owner);
  for (int i = 0; i < 8 * 8; ++i) MakeButton(grid, "GridRotationButton" + std::to_string(i), ButtonPositionType::Grid, owner);
  // These two must be set before InitRotationButton, which finds the buttons as their children.
  owner->BoardRotationInfoInCell = cells;
  owner->BoardRotationInfoInGrid = grid;
  owner->InitRotationButton();
  return owner;
}

void MapToolRotationButtonBoard::InitRotationButton() {
  // Cell buttons cover x 1..7 (7 to a row), grid buttons x 1..8 (8 to a
  // row), both from y 1 up: flat indexes from 10, skipping the edges.
  auto fill = [](engine::GameObject* parent, std::map<BoardPosition, engine::WeakRef<MapToolRotationButton>>& map,
                 bool grid) {
    map.clear();
    if (parent == nullptr) return;
    // Index 10 is x 1, y 1, because x is the index modulo 9 and y the index divided by 9. Children
    // are numbered in the order they were made.
    int index = 10;
    for (std::size_t c = 0; c < parent->ChildCount(); ++c) {
      auto* button = parent->Child(c)->GetComponent<MapToolRotationButton>();
      if (button == nullptr) continue;
      button->posX = index % G::BOARD_MAX_COL;
      button->posY = index / G::BOARD_MAX_COL;
      engine::RectTransform::Of(button->gameObject())
          ->SetAnchoredPosition(grid ? G::GridPoint(button->posX, button->posY) : G::CellCentre(button->posX, button->posY));
      map[BoardPosition(button->posX, button->posY)] = button;
      if (grid) {
        // At x 8 the step is 2, to pass over x 0 of the next row: from 17 (x 8, y 1) to 19 (x 1, y
        // 2).
        index += (index + 1) % G::BOARD_MAX_COL == 0 ? 2 : 1;
      } else {
        // At x 7 the step is 3, to pass over x 8 and the next x 0: from 16 (x 7, y 1) to 19 (x 1,
        // y 2).
        index += (index + 2) % G::BOARD_MAX_COL == 0 ? 3 : 1;
      }
    }
  };
  fill(BoardRotationInfoInCell.Get(), dicCellRotationButton, false);
  fill(BoardRotationInfoInGrid.Get(), dicGridRotationButton, true);
  HideRotationButton();
}

MapToolRotationButton* MapToolRotationButtonBoard::Button(ButtonPositionType type, int x, int y) const {
  const auto& map = type == ButtonPositionType::Grid ? dicGridRotationButton : dicCellRotationButton;
  const auto it = map.find(BoardPosition(x, y));
  // Null stands both for a position without a button, such as an edge cell, and for a button that
  // has been destroyed.
  return it == map.end() ? nullptr : it->second.Get();
}

void MapToolRotationButtonBoard::HideRotationButton() {
  for (const auto* map : {&dicCellRotationButton, &dicGridRotationButton}) {
    for (const auto& [p, ref] : *map) {
      // Only the button's picture is turned off, so the outlines of placed squares stay visible.
      if (MapToolRotationButton* button = ref.Get()) button->SetUsable(false);
    }
  }
}

void MapToolRotationButtonBoard::ShowEnableRotationButton() {
  if (toggleShowRotationLayer) {
    toggleShowRotationLayer(true);
  } else {
    gameObject()->SetActive(true);
  }
  const MapToolMainMenuSlotSubMenuRotation* panel = slotRotationMenu.Get();
  // Without the panel there is no size to test, so the buttons keep the state they had.
  if (panel == nullptr) return;
  const int size = panel->size;
  const int k = size / 2;
  // Cells and grid points taken by the placed squares.
  bool takenCell[G::BOARD_MAX_COL][G::BOARD_MAX_ROW] = {};
  bool takenGrid[G::BOARD_MAX_COL][G::BOARD_MAX_ROW] = {};
  auto take = [](bool (&taken)[G::BOARD_MAX_COL][G::BOARD_MAX_ROW], int x0, int x1, int y0, int y1) {
    // Both ends are included. Positions off the board are dropped, which also keeps the writes
    // inside the array.
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (G::OnBoard(x, y)) taken[x][y] = true;
  };
  for (const auto* map : {&dicCellRotationButton, &dicGridRotationButton}) {
    for (const auto& [p, ref] : *map) {
      const MapToolRotationButton* b = ref.Get();
      if (b == nullptr || !b->IsSelected) continue;
      const int hx = b->SizeWidth / 2;
      const int hy = b->SizeHeight / 2;
      if (b->positionType == ButtonPositionType::Cell) {
        // An odd square of size 3 at cell 4 has a half of 1 and takes cells 3 to 5. Its grid
        // points run one further, 3 to 6, because point 6 is the right edge of cell 5.
        take(takenCell, b->posX - hx, b->posX + hx, b->posY - hy, b->posY + hy);
        take(takenGrid, b->posX - hx, b->posX + hx + 1, b->posY - hy, b->posY + hy + 1);
      } else {
        // An even square of size 4 at point 4 has a half of 2 and takes cells 2 to 5, the two on
        // either side of the point, and grid points 2 to 6 with its border.
        take(takenCell, b->posX - hx, b->posX + hx - 1, b->posY - hy, b->posY + hy - 1);
        take(takenGrid, b->posX - hx, b->posX + hx, b->posY - hy, b->posY + hy);
      }
    }
  }
  const bool even = size % 2 == 0;
  // An even square turns about a grid point: every point strictly inside it
  // must be an inner point and free. An odd one turns about a cell: every
  // cell of it must be on the board and free.
  auto gridFits = [&](int cx, int cy) {
    // Placed squares take their border points but only inner points are tested here, so squares
    // may share an edge. Beside a square on points 2 to 6, size 2 fits at point 7 but not at 6.
    // The range test must come before the array is read.
    for (int x = cx - k + 1; x <= cx + k - 1; ++x)
      for (int y = cy - k + 1; y <= cy + k - 1; ++y)
        if (x < 1 || x > 8 || y < 1 || y > 8 || takenGrid[x][y]) return false;
    return true;
  };
  auto cellFits = [&](int cx, int cy) {
    // For size 3 at cell 1 this tests cells 0 to 2, which are all on the board. For size 5 it
    // starts at -1 and fails.
    for (int x = cx - k; x <= cx + k; ++x)
      for (int y = cy - k; y <= cy + k; ++y)
        if (!G::OnBoard(x, y) || takenCell[x][y]) return false;
    return true;
  };
  for (const auto& [p, ref] : dicCellRotationButton) {
    MapToolRotationButton* b = ref.Get();
    if (b == nullptr) continue;
    // A placed square's button stays usable whatever the panel's size, so that a click can still
    // remove it.
    b->SetUsable(b->IsSelected || (!even && !takenCell[b->posX][b->posY] && cellFits(b->posX, b->posY)));
  }
  for (const auto& [p, ref] : dicGridRotationButton) {
    MapToolRotationButton* b = ref.Get();
    if (b == nullptr) continue;
    // Grid buttons open only for even sizes and cell buttons only for odd ones, so apart from the
    // placed squares one set is usable at a time.
    b->SetUsable(b->IsSelected || (even && !takenGrid[b->posX][b->posY] && gridFits(b->posX, b->posY)));
  }
}

void MapToolRotationButtonBoard::OnSelectRotationSlot(MapToolRotationButton* button) {
  MapBoardData* model = Board();
  const MapToolMainMenuSlotSubMenuRotation* panel = slotRotationMenu.Get();
  if (button == nullptr || model == nullptr) return;
  // Removing needs no panel, while placing takes its size and direction from it.
  if (button->IsSelected) {
    button->Deselect();
    model->RemoveRotationSlot(button->posX, button->posY);
  } else if (panel != nullptr && model->AddRotationSlot(button->positionType == ButtonPositionType::Grid, button->posX,
                                                        button->posY, panel->size, panel->isClockwise)) {
    // Only a square the level took shows as placed.
    button->Select(panel->size, panel->isClockwise);
  }
  // Run after either outcome, since the change frees or takes cells and so alters which other
  // buttons fit.
  ShowEnableRotationButton();
}

void MapToolRotationButtonBoard::ShowFromMapData() {
  for (const auto* map : {&dicCellRotationButton, &dicGridRotationButton}) {
    for (const auto& [p, ref] : *map) {
      // Cleared before the model is looked at, so with no level loaded the overlay ends up empty.
      if (MapToolRotationButton* b = ref.Get()) b->Deselect();
    }
  }
  const MapBoardData* model = Board();
  if (model == nullptr) return;
  for (const MapDataRotationSlot& slot : model->listRotationSlot) {
    const ButtonPositionType type = slot.isGrid ? ButtonPositionType::Grid : ButtonPositionType::Cell;
    // An area whose centre has no button is skipped and stays in the model without being shown.
    if (MapToolRotationButton* b = Button(type, slot.centerX, slot.centerY)) b->Select(slot.size, slot.isClockwork);
  }
}
