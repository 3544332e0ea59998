#pragma once
// The editor's 9 by 9 grid of cell views over the shown sub-board, and the
// cell edit dispatcher: a press on a cell (or entering one while the left
// button is held) applies the selected palette key to that cell, a right
// press clears it. Every edit changes the level model first; the cells it
// touched are then drawn again from the model. Keys whose numbers the board
// cannot hold, cells off the board and edits on holes are refused with a
// line for the editor's message log.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/MapToolMainMenu.h"
#include "editor/MapToolSlot.h"
#include "editor/MapToolSlotKeys.h"
#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "level/BoardPosition.h"

namespace engine {
class GameObject;
}
class MapBoardData;

class MapToolSlotBoard {
 public:
  using MenuType = MapToolMainMenu::MenuType;

  // What the grid reads from the editor's controller.
  struct Host {
    std::function<MapBoardData*()> shownBoard;                // the sub-board being edited
    std::function<MenuType()> selectedMenuType;               // the tab of the selected key
    std::function<std::string()> selectedSpriteKey;           // "" when nothing is selected
    std::function<void(const std::string&)> setMessageLog;    // refusals
    std::function<void(bool waiting)> railBadge;              // the badge turns red while a rail waits
    std::function<void()> edited;                             // after each edit and rebuild
  };

  // Builds the 81 cell views under `boardParent` (a UI element), index
  // y * 9 + x, named by MapToolSlotKeys::CellName, and the rescue-figure
  // layer over them.
  MapToolSlotBoard(engine::GameObject* boardParent, Host host);
  ~MapToolSlotBoard();
  MapToolSlotBoard(const MapToolSlotBoard&) = delete;
  MapToolSlotBoard& operator=(const MapToolSlotBoard&) = delete;

  // Every cell view drawn again from the shown sub-board; the generator
  // numbering and the rail linking start afresh.
  void ResetCurrentBoardData();

  // A pointer event on a cell view: `button` 0 left, 1 right. A drag paints
  // each cell once: the cell painted last is skipped until the left button
  // is released (OnPointerReleased).
  void OnSelectSlot(engine::GameObject* cellView, int button);
  void OnPointerReleased();
  // The same edit on a cell given by its position, for callers that know it.
  // False when nothing in the model changed.
  bool ApplyAt(BoardPosition p, int button);

  // Number-chocolate order on the shown sub-board: 1..n without gaps.
  int FindMaxInOrder() const;
  int AddNumberChocolateInOrder(BoardPosition p);
  void DeleteNumberChocolateInOrder(BoardPosition p);
  void RefreshNumberChocolateInOrder(int deletedInOrder);

  void ToggleShowDirectionLayer(bool on);
  void ToggleShowRescueBearLayer(bool on);
  // Every existing cell takes back tile level 2.
  void OnPressOptionAllBackTile();

  // The pastry bag's turn and count given to a bag when it is placed.
  void SetPastryBagParams(int turnCount, int numCount);

  // The generator number on the cell at `p` takes `colour`, also after the
  // cell is drawn again; every number turns back to orange with a reset.
  void ColourGeneratorNumber(BoardPosition p, engine::Color colour);

  MapToolSlot& SlotAt(BoardPosition p) { return *SlotsInfo[static_cast<std::size_t>(p.y * 9 + p.x)]; }
  const std::vector<BoardPosition>& GeneratorList() const { return listGeneratorSlot_; }
  const std::vector<BoardPosition>& GeneratorSpecialList() const { return listGeneratorSpecialSlot_; }
  bool IsReadyNextRail() const { return isReadyNextRail_; }
  BoardPosition SelectedRailPosition() const { return selectedRailPosition_; }
  engine::GameObject* PrevInputDownSlot() const { return prevInputDownSlot_.Get(); }
  engine::GameObject* RescueLayer() const { return rescueLayer_.Get(); }

  std::vector<std::unique_ptr<MapToolSlot>> SlotsInfo;

 private:
  bool Clear(MapBoardData& b, BoardPosition p);
  bool ApplyKey(MapBoardData& b, BoardPosition p, MenuType tab, const std::string& key);
  bool ApplySlot(MapBoardData& b, BoardPosition p, const std::string& key);
  bool ApplyDirection(MapBoardData& b, BoardPosition p, const std::string& key);
  bool ApplyBlock(MapBoardData& b, BoardPosition p, const std::string& key);
  bool ApplyObstacle(MapBoardData& b, BoardPosition p, const std::string& key);
  bool ApplyCollect(MapBoardData& b, BoardPosition p, const std::string& key);
  bool ApplyRail(MapBoardData& b, BoardPosition p);
  bool ApplyTutorial(MapBoardData& b, BoardPosition p);
  // The cell's obstacle leaves the model (a number chocolate's order closes up).
  void RemoveObs(MapBoardData& b, BoardPosition p);
  void RemoveRibbonAndYarn(MapBoardData& b, BoardPosition p);
  void RemoveGenerators(MapBoardData& b, BoardPosition p);
  void Refuse(const std::string& why);
  // A numbered layer (ribbon, knot, button, rail picture, tunnel): a present
  // one goes; an absent one takes the key's number, unless the key is refused
  // or `notHere` says why the cell cannot take it.
  bool ToggleNumbered(int& layer, const MapToolSlotKeys::Number& key, const std::string& notHere);

  void Redraw(BoardPosition p);
  void RedrawAll();
  void RedrawRescue();

  std::vector<engine::WeakRef<engine::GameObject>> views_;
  engine::WeakRef<engine::GameObject> rescueLayer_;
  Host host_;
  std::vector<BoardPosition> listGeneratorSlot_;
  std::vector<BoardPosition> listGeneratorSpecialSlot_;
  std::array<engine::Color, 81> generatorColour_{};
  bool isReadyNextRail_ = false;
  BoardPosition selectedRailPosition_{-1, -1};
  engine::WeakRef<engine::GameObject> prevInputDownSlot_;
  bool showDirection_ = true;
  int pastryTurnCount_ = 2;
  int pastryNumCount_ = 1;
};

// On each cell view: hears the press of any button, the pointer entering
// while the left button is held (a drag paints), and the release.
class MapToolSlotInput : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerUpHandler,
                         public engine::IAllButtonsHandler {
 public:
  MapToolSlotBoard* board = nullptr;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
};
