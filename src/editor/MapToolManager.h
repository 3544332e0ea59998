#pragma once
// The level editor's controller: the editor's state, its rows of every level
// from the game server (its own level catalogue), the level being edited
// (MapData::main, every edit written through at once) and the references to
// its panels. It loads every row at start, resets a level to the editor's
// defaults, shows the message line and the selected palette key, and keeps
// the edited level aside while a test play runs on a copy of it.
//
// The cell board (SlotsInfo, the cell edits) is built in
// MapToolManagerBoard.cpp.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/MapToolMainMenu.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Text.h"
#include "foundation/MonoSingleton.h"
#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/IBlockType.h"
#include "level/LevelCatalogue.h"
#include "level/MapData.h"
#include "net/ResPacketLoadGameData.h"
#include "net/ResPacketLoadMapData.h"

class MapToolSlot;
class MapToolSlotBoard;
class MapToolSelectObjectHost;
struct MapToolSelectObjectPanels;
class MapToolTopMenu;
class MapToolOptionMenu;

class MapToolManager : public MonoSingleton<MapToolManager> {
 public:
  // --- class-wide
  inline static int BOARD_MAX_ROW = MapData::MaxHeight;
  inline static int BOARD_MAX_COL = MapData::MaxWidth;
  static constexpr int kBoardCells = MapData::MaxWidth * MapData::MaxHeight;
  // Seconds the message line takes to fade out.
  static constexpr float kMessageSeconds = 4.0f;

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"MapToolManager", &ResetClassState};

  // --- state
  int CurrentSelectEpisodeIndex = 0;  // episode picker index to restore after a load
  int CurrentSelectLevelIndex = 0;    // level picker index to restore after a load
  MapToolMainMenu::MenuType SelectedMenuType = MapToolMainMenu::MenuType::Drop;
  std::string SelectedSpriteKey;  // the selected palette key; "" when none
  engine::WeakRef<engine::GameObject> ObjSelectedItemInfo;
  engine::WeakRef<engine::Image> ImageSelectedItemInfo;
  // The picture (sprite name) of each palette key.
  std::map<std::string, std::string> dicSpriteBlockList;

  // The cell views, index y * BOARD_MAX_COL + x: components on the objects of
  // objBoardSlots, which live as long as the editor. Empty until the board is built.
  std::vector<MapToolSlot*> SlotsInfo;
  std::vector<engine::WeakRef<engine::GameObject>> objBoardSlots;
  engine::WeakRef<engine::GameObject> BoardParent;  // the board's root, on the editor canvas
  engine::WeakRef<engine::Canvas> MainCanvas;
  engine::WeakRef<engine::Camera> UICamera;
  engine::WeakRef<engine::GameObject> ObjBlockList;
  engine::WeakRef<engine::GameObject> ObjGroupLayerMenu;
  engine::WeakRef<engine::GameObject> objCurrentMainMenuTab;

  // Cells holding a normal or a special generator, in numbering order.
  std::vector<MapToolSlot*> listGeneratorSlot;
  std::vector<MapToolSlot*> listGeneratorSpecialSlot;
  int selectedDropListGeneratorNo = 0;
  int selectedDropListGeneratorSpecialNo = 0;
  // Rail linking: a rail cell waits for its next cell.
  bool isReadyNextRail = false;
  BoardPosition selectedRailPosition;
  // The cell painted last while the button is held; cleared on release.
  engine::WeakRef<engine::GameObject> prevInputDownSlot;
  float throwFlyingTime = 1.0f;

  MapToolTopMenu* topMenu = nullptr;
  MapToolOptionMenu* optionMenu = nullptr;

  engine::WeakRef<engine::Text> TextMessageLog;
  engine::Color tweenMessageColor{1, 1, 1, 1};
  float tweenMessageTime = -1.0f;  // seconds left of the message fade; -1 none

  // The rows of every level and sub-board as the server last sent them.
  LevelCatalogue catalogue;
  // The full load has answered whole: until then save, play and a new
  // episode stay off.
  bool loaded = false;

  // --- the shown level
  // The level being edited, nullptr before the first level change.
  static MapData* Level() { return MapData::Main(); }
  // The shown sub-board of the edited level; nullptr without a level.
  static MapBoardData* ShownBoard();

  // --- load at start
  // Shows the veil and asks for every level row, then every sub-board row.
  void WaitLoadData();
  void RecvGameData(const std::optional<ResPacketLoadGameData>& res);
  void RecvMapData(const std::optional<ResPacketLoadMapData>& res);

  // --- level and view
  void ChangeLevel() { Reset(); }
  // Hides the badge, clears the selected key, then shows the model in the
  // top bar, the goal panel and the board.
  void Reset();
  void ChangeSubMap() {}
  // The edited level back to the editor's defaults, then the view rebuilt.
  void MapDataReset();
  // Rebuilds every cell view from the shown sub-board (MapToolManagerBoard.cpp).
  void ResetCurrentBoardData();
  // The side panels that show the level, told after each board edit and view rebuild.
  std::vector<std::function<void()>> onViewRebuilt;

  // --- the cell board and the palettes (MapToolManagerBoard.cpp)
  // The 81 cell views under `boardParent` (before the first level change).
  void BuildBoard(engine::GameObject* boardParent);
  // The palette panels of the cell tabs under `parent`, `size` across; the
  // picture table gets every palette key.
  MapToolSelectObjectPanels BuildPalettes(engine::GameObject* parent, engine::Vec2 size);
  // A press on a cell view (`button` 0 left, 1 right), or the pointer
  // entering one while the left button is held.
  void OnSelectSlot(engine::GameObject* cellView, int button);
  int FindMaxInOrder() const;
  void ToggleShowDirectionLayer(bool on);
  void ToggleShowRescueBearLayer(bool on);
  void OnPressOptionAllBackTile();
  MapToolSlotBoard* CellBoard() const { return cellBoard_.get(); }
  // What the palettes call; nullptr before BuildPalettes.
  MapToolSelectObjectHost* PalettesHost() const { return paletteHost_.get(); }

  // --- message line and palette
  void SetMessageLog(const std::string& text);
  void OnSelectItem(MapToolMainMenu::MenuType selectMenu, const std::string& spriteKeyName);
  void OnSelectItem(MapToolMainMenu::MenuType selectMenu, engine::GameObject* selectObject);
  void OnSelectMainMenuTab(engine::GameObject* objPanel);
  std::optional<std::string> GetBlockSprite(const std::string& spriteKey) const;
  std::optional<std::string> GetBlockSprite(ChipType chipType, int chipID) const;
  std::optional<std::string> GetBlockSprite(IBlockType blockType) const;

  // --- test play
  // Keeps the edited level aside (with its twin arrays filled) and makes a
  // deep copy of it the level the game plays.
  void InitTestGamePlay();
  // The edited level, as it was, is the current level again: at once when
  // the editor is on show, else when it shows again (the game still plays
  // its copy while the scene fades out).
  void EndTestGamePlay();
  bool IsTestPlaying() const { return editedLevel_ != nullptr; }
  // The editor scene is on show again.
  void OnEditorShown();

  void Update() override;

 private:
  std::unique_ptr<MapData> editedLevel_;  // aside while a test play runs
  std::unique_ptr<MapData> playedLevel_;  // the copy played last, until the next test play
  bool endPending_ = false;
  std::shared_ptr<MapToolSlotBoard> cellBoard_;
  std::shared_ptr<MapToolSelectObjectHost> paletteHost_;
  // The board's own state, shown in the fields above.
  void SyncBoardState();
};
