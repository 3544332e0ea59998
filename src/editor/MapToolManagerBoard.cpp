// The editor's cell board: the 81 cell views of the shown sub-board and the
// edits made on them (MapToolSlotBoard), and the palettes whose keys they
// apply.
#include "editor/MapToolManager.h"
#include "editor/MapToolSelectObject.h"
#include "editor/MapToolSelectObjectKeys.h"
#include "editor/MapToolSelectObjectPanels.h"
#include "editor/MapToolSlotBoard.h"
#include "board/pieces/PieceSprites.h"

namespace {

// The palettes' side of the controller.
class PaletteHost : public MapToolSelectObjectHost {
 public:
  explicit PaletteHost(MapToolManager* manager) : manager_(manager) {}
  void OnSelectItem(MapToolMainMenu::MenuType menu, const std::string& key) override { manager_->OnSelectItem(menu, key); }
  void OnSelectItem(MapToolMainMenu::MenuType menu, engine::GameObject* item) override {
    manager_->OnSelectItem(menu, item);
  }
  std::string SelectedSpriteKey() const override { return manager_->SelectedSpriteKey; }
  void SetSelectedSpriteKey(const std::string& key) override { manager_->SelectedSpriteKey = key; }
  // The palettes can be built before the board; until the board exists, these values are dropped.
  void SetPastryBagParams(int turnCount, int numCount) override {
    if (MapToolSlotBoard* board = manager_->CellBoard()) board->SetPastryBagParams(turnCount, numCount);
  }

 private:
  // Not owned: the manager holds this host in paletteHost_, so an owning pointer back would form a
  // cycle.
  MapToolManager* manager_;
};

}  // namespace

void MapToolManager::BuildBoard(engine::GameObject* boardParent) {
  PieceSprites::Register();
  MapToolSlotBoard::Host host;
  // The board gets functions, not values, so it reads the current sub-board, menu and key at the
  // moment of use. It therefore follows a level change or a swap of MapData::main without being
  // rebuilt.
  host.shownBoard = [] { return ShownBoard(); };
  host.selectedMenuType = [this] { return SelectedMenuType; };
  host.selectedSpriteKey = [this] { return SelectedSpriteKey; };
  host.setMessageLog = [this](const std::string& text) { SetMessageLog(text); };
  // A red badge tells the designer that a rail cell is waiting for its next cell; white means no
  // link is open.
  host.railBadge = [this](bool waiting) {
    if (engine::Image* image = ImageSelectedItemInfo.Get()) {
      image->SetColor(waiting ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    }
  };
  host.edited = [this] { SyncBoardState(); };
  cellBoard_ = std::make_shared<MapToolSlotBoard>(boardParent, std::move(host));
  BoardParent = boardParent;
  // The raw pointers belong to the board object. Replacing the board invalidates the old ones, so
  // both lists are emptied and refilled from the new board in its own cell order.
  SlotsInfo.clear();
  objBoardSlots.clear();
  for (const auto& slot : cellBoard_->SlotsInfo) {
    SlotsInfo.push_back(slot.get());
    objBoardSlots.emplace_back(slot->objParent);
  }
  // emplace keeps an entry that is already there, so filling the table here and again in
  // BuildPalettes is harmless in either order.
  for (const MapToolSelectObjectKey& k : MapToolSelectObjectKeys::All()) dicSpriteBlockList.emplace(k.key, k.sprite);
}

MapToolSelectObjectPanels MapToolManager::BuildPalettes(engine::GameObject* parent, engine::Vec2 size) {
  PieceSprites::Register();
  // Created once and kept, because the panels receive it as a raw pointer; replacing it on a
  // second call would leave earlier panels with a dangling one.
  if (paletteHost_ == nullptr) paletteHost_ = std::make_shared<PaletteHost>(this);
  for (const MapToolSelectObjectKey& k : MapToolSelectObjectKeys::All()) dicSpriteBlockList.emplace(k.key, k.sprite);
  return MapToolSelectObjectPanels::Build(parent, size, paletteHost_.get());
}

void MapToolManager::SyncBoardState() {
  // The board's edited callback leads here, and cellBoard_ is empty until the board's construction
  // has finished.
  if (cellBoard_ == nullptr) return;
  // Turns cell positions into cell views and keeps their order, since the place in the list
  // carries the generator numbering.
  const auto views = [this](const std::vector<BoardPosition>& cells) {
    std::vector<MapToolSlot*> out;
    for (const BoardPosition& p : cells) out.push_back(&cellBoard_->SlotAt(p));
    return out;
  };
  listGeneratorSlot = views(cellBoard_->GeneratorList());
  listGeneratorSpecialSlot = views(cellBoard_->GeneratorSpecialList());
  isReadyNextRail = cellBoard_->IsReadyNextRail();
  selectedRailPosition = cellBoard_->SelectedRailPosition();
  prevInputDownSlot = cellBoard_->PrevInputDownSlot();
  // The listeners run last, so a panel that reads the fields above sees the state after the edit.
  // A listener must not add to or remove from onViewRebuilt, as that would invalidate this loop.
  for (const auto& refresh : onViewRebuilt) refresh();
}

void MapToolManager::ResetCurrentBoardData() {
  // Without a board the view calls do nothing, so the manager can reset or change a level before
  // BuildBoard has run.
  if (cellBoard_ != nullptr) cellBoard_->ResetCurrentBoardData();
}

void MapToolManager::OnSelectSlot(engine::GameObject* cellView, int button) {
  if (cellBoard_ != nullptr) cellBoard_->OnSelectSlot(cellView, button);
}

// Without a board the answer is 0.
int MapToolManager::FindMaxInOrder() const { return cellBoard_ != nullptr ? cellBoard_->FindMaxInOrder() : 0; }

void MapToolManager::ToggleShowDirectionLayer(bool on) {
  if (cellBoard_ != nullptr) cellBoard_->ToggleShowDirectionLayer(on);
}

void MapToolManager::ToggleShowRescueBearLayer(bool on) {
  if (cellBoard_ != nullptr) cellBoard_->ToggleShowRescueBearLayer(on);
}

void MapToolManager::OnPressOptionAllBackTile() {
  if (cellBoard_ != nullptr) cellBoard_->OnPressOptionAllBackTile();
}
