/*
 * Builds the level editor's screen in code and switches between its desktop canvas and the game's
 * own. BuildView makes the camera and the root, puts the manager on the root, then runs four
 * builders that create widgets and store them in the fields of the manager and its menus. The
 * board comes before the palettes, because BuildPalettes hands the manager's BoardParent to the
 * cell tools. Input travels from a widget's listener through a weak reference to a menu or manager
 * method. After building, Start and the two scene hooks take over, with OnSceneShow and
 * OnSceneHideStart setting opposite canvas sizes.
 */
#include "ui/SceneMapTool.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "editor/MapToolMainMenu.h"
#include "editor/MapToolPanelsSetUp.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolSelectObjectPanels.h"
#include "editor/MapToolOptionMenu.h"
#include "editor/MapToolTopMenu.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Dropdown.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "ui/ViewBuild.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using MenuType = MapToolMainMenu::MenuType;

constexpr Color kInk{0.16f, 0.12f, 0.24f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kField{0.97f, 0.95f, 1, 1};
constexpr Color kBar{0.27f, 0.22f, 0.42f, 1};
constexpr int kFont = 22;
constexpr float kCell = 78;  // a cell view's side on the board

// The anchors stretch the text over its parent, and the size delta of -12 makes it 12 units
// narrower: on a 110 wide button the text gets 98. A label therefore needs a parent that already
// has the wanted size.
engine::Text* Label(GameObject* parent, const std::string& value, int size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, const std::string& name = "Label") {
  GameObject* go = GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({-12, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->alignment = alignment;
  text->SetColor(color);
  // The text lies over the widget it labels, so it must not take the pointer, or it could catch
  // presses meant for the button or field beneath.
  text->raycastTarget = false;
  return text;
}

// A caption above a widget, on the bar.
void Caption(GameObject* parent, const std::string& name, Vec2 at, float width, const std::string& value) {
  Label(ViewBuild::Box(name, parent, at, {width, 24}), value, 17, Color{0.85f, 0.8f, 1, 1});
}

// Only the pressed and disabled tints are set, so the button's other colours stay at their
// defaults. The handler is moved into the listener list, and the returned pointer matters only to
// callers that later change the button's state.
engine::Button* PressButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& colour,
                            const std::string& caption, std::function<void()> onClick, int fontSize = kFont) {
  GameObject* go = ViewBuild::Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button/" + colour);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  button->colors.disabledColor = {0.45f, 0.45f, 0.5f, 0.6f};
  Label(go, "<b>" + caption + "</b>", fontSize, kWhite);
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// Makes a dropdown without any options and with an empty caption. Filling the list is left to the
// owner of the field that the result is stored in.
engine::Dropdown* Picker(const std::string& name, GameObject* parent, Vec2 at, float width,
                         std::function<void(int)> onChange) {
  GameObject* go = ViewBuild::Box(name, parent, at, {width, 44});
  go->AddComponent<engine::Image>("ui/white")->SetColor(kField);
  auto* picker = go->AddComponent<engine::Dropdown>();
  picker->captionText = Label(go, "", kFont, kInk);
  picker->itemHeight = 34;
  picker->itemFontSize = 20;
  // Sixteen rows of 34 units come to 544, which fits on the 900 unit high canvas even when the
  // list opens downwards from the top bar.
  picker->maxVisibleItems = 16;
  picker->onValueChanged.AddListener(std::move(onChange));
  return picker;
}

// The two labels share one rectangle: the first holds the typed digits, the second a pale 0 that
// stands in for an empty field.
engine::InputField* NumberField(const std::string& name, GameObject* parent, Vec2 at, float width,
                                std::function<void()> onChange) {
  GameObject* go = ViewBuild::Box(name, parent, at, {width, 44});
  go->AddComponent<engine::Image>("ui/white")->SetColor(kField);
  auto* field = go->AddComponent<engine::InputField>();
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  // Eight characters allow at most 99999999, which still fits a 32-bit int.
  field->characterLimit = 8;
  field->textComponent = Label(go, "", kFont, kInk, engine::TextAnchor::MiddleLeft, "Text");
  field->placeholder = Label(go, "0", kFont, Color{0.6f, 0.58f, 0.66f, 1}, engine::TextAnchor::MiddleLeft, "Placeholder");
  // The typed text is dropped here, so the handler has to read the field itself to learn the new
  // value.
  field->onValueChanged.AddListener([onChange = std::move(onChange)](const std::string&) { onChange(); });
  return field;
}

engine::Toggle* Switch(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& caption,
                       std::function<void(bool)> onChange) {
  GameObject* go = ViewBuild::Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button/grey");
  auto* toggle = go->AddComponent<engine::Toggle>();
  GameObject* mark = ViewBuild::Box("Checkmark", go, {0, 0}, {0, 0});
  // The mark was made with size zero, so stretching its anchors to the corners makes it exactly as
  // large as the switch, whatever size that has.
  engine::RectTransform::Of(mark)->SetAnchors({0, 0}, {1, 1});
  toggle->graphic = ViewBuild::Picture(mark, "ui/button/orange");
  // The mark shows as the switch stands (off).
  toggle->SetIsOnWithoutNotify(true);
  // Going on first makes this call a real change of state even if the toggle began as off. Neither
  // call notifies, and the listener is added further down, so building a switch runs no handler.
  toggle->SetIsOnWithoutNotify(false);
  Label(go, "<b>" + caption + "</b>", 14, kWhite);
  toggle->onValueChanged.AddListener(std::move(onChange));
  return toggle;
}

// A panel of a later editor part: its frame and name, so the screen shows where it goes.
GameObject* PanelPlace(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& title) {
  GameObject* panel = ViewBuild::Box(name, parent, at, size);
  ViewBuild::Picture(panel, "ui/panel/dark");
  // The title's centre lies 22 units under the panel's top edge. On a 200 high panel that is y 78,
  // and the 36 high title ends at 96, leaving 4 units of margin.
  Label(ViewBuild::Box("Title", panel, {0, size.y / 2 - 22}, {size.x, 36}), "<b>" + title + "</b>", 20, kWhite);
  return panel;
}

// Creates the bar with its menu component and fills that component's widget fields. The menu
// pointer also goes to the manager, through which Start later refreshes the save and play buttons.
void BuildTopBar(GameObject* root, MapToolManager* manager) {
  GameObject* bar = ViewBuild::Box("MapToolTopMenu", root, {0, 405}, {1900, 90});
  ViewBuild::Picture(bar, "ui/white", kBar);
  auto* top = bar->AddComponent<MapToolTopMenu>();
  manager->topMenu = top;
  const engine::WeakRef<MapToolTopMenu> self = top;
  // Turns a pointer to a menu method into a listener. The inner lambda takes whatever arguments
  // the event sends, so the same helper serves buttons, which send none, and dropdowns, which send
  // an index. If the menu is gone when the event fires, the call does nothing.
  const auto call = [self](auto member) {
    return [self, member](auto... args) {
      if (MapToolTopMenu* t = self.Get()) (t->*member)(args...);
    };
  };
  // Widgets sit at this height and their captions at 30, each pair with the same x. Moving a
  // dropdown means moving its caption too.
  constexpr float y = -10;
  Caption(bar, "CaptionEpisode", {-820, 30}, 220, "EPISODE");
  top->DropDownEpisode = Picker("DropDownEpisode", bar, {-820, y}, 220, call(&MapToolTopMenu::OnSelectDropDownEpisode));
  PressButton("ButtonPrevLevel", bar, {-675, y}, {50, 44}, "blue", "<", call(&MapToolTopMenu::OnPressButtonPrevLevel));
  Caption(bar, "CaptionLevel", {-540, 30}, 200, "LEVEL");
  top->DropDownLevel = Picker("DropDownLevel", bar, {-540, y}, 200, call(&MapToolTopMenu::OnSelectDropDownLevel));
  PressButton("ButtonNextLevel", bar, {-405, y}, {50, 44}, "blue", ">", call(&MapToolTopMenu::OnPressButtonNextLevel));
  Caption(bar, "CaptionMode", {-245, 30}, 230, "MODE");
  top->DropDownGameMode = Picker("DropDownGameMode", bar, {-245, y}, 230, call(&MapToolTopMenu::OnSelectDropDownGameMode));
  Caption(bar, "CaptionMove", {-50, 30}, 140, "MOVES");
  top->DropDownMoveCount =
      Picker("DropDownMoveCount", bar, {-50, y}, 140, call(&MapToolTopMenu::OnSelectDropDownMoveCount));
  Caption(bar, "CaptionScore", {200, 30}, 330, "STAR SCORES");
  // The fields are centred at x 90, 200 and 310, so the middle one lies under the shared caption
  // at 200. They are 100 wide, which leaves gaps of 10.
  for (int i = 0; i < 3; ++i) {
    top->InputTextScore[static_cast<size_t>(i)] =
        NumberField("InputTextScore" + std::to_string(i + 1), bar, {90.0f + 110 * i, y}, 100,
                    [self, i] {
                      if (MapToolTopMenu* t = self.Get()) t->OnValueChangedInputScore(i);
                    });
  }
  Caption(bar, "CaptionCollect", {482, 30}, 220, "GOALS");
  // The loop runs to the size of ObjCollectInfos but also writes the icon and count arrays, so
  // those must be at least as long. Slots are 50 wide at steps of 55, which leaves 5 units between
  // them.
  for (size_t i = 0; i < top->ObjCollectInfos.size(); ++i) {
    GameObject* slot = ViewBuild::Box("ObjCollectInfo" + std::to_string(i + 1), bar, {400.0f + 55 * i, y}, {50, 50});
    ViewBuild::Picture(slot, "ui/round", Color{1, 1, 1, 0.2f});
    GameObject* icon = ViewBuild::Box("ImageCollectBlock", slot, {0, 4}, {36, 36});
    top->ImageCollectBlock[i] = ViewBuild::Picture(icon, "ui/round");
    top->TextCollectCount[i] = Label(ViewBuild::Box("TextCollectCount", slot, {0, -18}, {50, 20}), "", 16, kWhite);
    top->ObjCollectInfos[i] = slot;
  }
  // The three buttons on the right span 605 to 715, 720 to 830 and 835 to 935, so they keep gaps
  // of 5 and end inside the bar's edge at 950. A wider button needs its neighbours moved.
  top->ButtonSaveMobile = PressButton("ButtonSaveMobile", bar, {660, y}, {110, 52}, "green", "SAVE",
                                      call(&MapToolTopMenu::OnPressButtonSaveMobile));
  top->ButtonPlay =
      PressButton("ButtonPlay", bar, {775, y}, {110, 52}, "orange", "PLAY", call(&MapToolTopMenu::OnPressButtonGamePlay));
  top->ButtonNewEpisode = PressButton("ButtonNewEpisode", bar, {885, y}, {100, 52}, "purple", "NEW EP",
                                      call(&MapToolTopMenu::OnPressButtonNewEpisode), 18);

  // The goal modes' parameter panels sit under the bar, left of the board.
  const std::array<std::pair<const char*, engine::WeakRef<GameObject>*>, 5> modes = {{
      {"BringDown", &top->ModeSubMenuBringDown},
      {"Pennivale", &top->ModeSubMenuPennivale},
      {"RescueVS", &top->ModeSubMenuRescueVS},
      {"Bonus", &top->ModeSubMenuBonus},
      {"Digging", &top->ModeSubMenuDigging},
  }};
  // The second half of a pair is the address of a menu field, which lets one loop fill five
  // separate members. The panels share one spot, so they start hidden to keep them from covering
  // each other.
  for (const auto& [name, field] : modes) {
    GameObject* panel = PanelPlace(std::string("ModeSubMenu") + name, root, {-800, 150}, {280, 200}, name);
    panel->SetActive(false);
    *field = panel;
  }
  // Only an empty box is made here, with a place and a size but no picture or text.
  GameObject* scores = ViewBuild::Box("ObjScorePanel", root, {130, 330}, {330, 30});
  top->ObjScorePanel = scores;
}

// Must run before BuildPalettes, which reads BoardParent. The board's side is 9 * 78 + 16 = 718
// units: nine cells and a rim of 8 on either side.
void BuildBoardArea(GameObject* root, MapToolManager* manager) {
  GameObject* board = ViewBuild::Box("BoardParent", root, {-250, -60}, {kCell * 9 + 16, kCell * 9 + 16});
  ViewBuild::Picture(board, "ui/board");
  manager->BoardParent = board;
  // BoardParent is set first, so the manager already knows its board while the cells are being
  // built.
  manager->BuildBoard(board);
  // The badge of the selected palette key, beside the board.
  GameObject* badge = ViewBuild::Box("ObjSelectedItemInfo", root, {-800, -330}, {120, 120});
  ViewBuild::Picture(badge, "ui/panel/dark");
  GameObject* picture = ViewBuild::Box("ImageSelectedItemInfo", badge, {0, 0}, {90, 90});
  manager->ImageSelectedItemInfo = ViewBuild::Picture(picture, "ui/round");
  manager->ObjSelectedItemInfo = badge;
  // The badge starts hidden; its picture is reached through the manager's ImageSelectedItemInfo.
  badge->SetActive(false);
  GameObject* line = ViewBuild::Box("TextMessageLog", root, {-250, 335}, {1100, 36});
  manager->TextMessageLog = Label(line, "", 24, kWhite);
}

// Pairs seven tabs with seven panels. Panels that the manager returns are used as they are, and a
// kind it has none for gets a titled frame instead, so the palettes list has no gaps and follows
// the order of the tabs.
void BuildPalettes(GameObject* root, MapToolManager* manager) {
  // Left of the option panel's tucked-away handle, which would cover its right-hand column.
  GameObject* area = ViewBuild::Box("ObjBlockList", root, {470, -60}, {620, 702});
  ViewBuild::Picture(area, "ui/panel/dark");
  manager->ObjBlockList = area;
  auto* tabs = area->AddComponent<MapToolMainMenu>();
  auto* group = area->AddComponent<engine::ToggleGroup>();
  // The order here is also the index into tabs->palettes, and the set-up call after the loop picks
  // Drop, Mode and Collect as 0, 5 and 6. Reordering the kinds means changing those numbers too.
  const std::array<std::pair<MenuType, const char*>, 7> kinds = {{{MenuType::Drop, "Drop"},
                                                                   {MenuType::Slot, "Slot"},
                                                                   {MenuType::Direction, "Direction"},
                                                                   {MenuType::Block, "Block"},
                                                                   {MenuType::Obstacle, "Obstacle"},
                                                                   {MenuType::Mode, "Mode"},
                                                                   {MenuType::Collect, "Collect"}}};
  const engine::WeakRef<MapToolManager> editor = manager;
  // The tabs that edit cells have their palettes; the others their places.
  const MapToolSelectObjectPanels cellPalettes = manager->BuildPalettes(area, {600, 620});
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string name = kinds[i].second;
    GameObject* palette = nullptr;
    if (const auto own = cellPalettes.panels.find(kinds[i].first); own != cellPalettes.panels.end()) {
      palette = own->second;
      // Moved 30 down from the middle, the 620 high panel ends at y 280, clear of the tabs, whose
      // lower edge is at 298. The framed places use the same position.
      engine::RectTransform::Of(palette)->SetAnchoredPosition({0, -30});
    } else {
      palette = PanelPlace("Palette" + name, area, {0, -30}, {600, 620}, name);
    }
    tabs->palettes.push_back(palette);
    const engine::WeakRef<GameObject> panel = palette;
    // Tab centres run from -258 to 258 in steps of 86, so seven tabs of 82 sit evenly about the
    // middle with gaps of 4. An eighth would not fit the 620 wide area.
    engine::Toggle* tab = Switch("Tab" + name, area, {-258.0f + 86 * i, 320}, {82, 44}, name, [editor, panel](bool on) {
      // A tab change also switches the old tab off, and that event is ignored, so the manager
      // hears only of the tab that came on.
      if (MapToolManager* m = editor.Get(); m != nullptr && on) m->OnSelectMainMenuTab(panel.Get());
    });
    tab->SetGroup(group);
    if (i == 0) tabs->firstOnTabMenu = tab;
  }
  // Runs after the loop because it needs the finished list; the indexes stand for Drop, Mode and
  // Collect.
  MapToolPanelsSetUp::Build(tabs->palettes[0].Get(), tabs->palettes[5].Get(), tabs->palettes[6].Get(), manager);
  MapToolPanelsSetUp::BuildCellTools(cellPalettes, manager->BoardParent.Get(), kCell, manager);
}

// The holder is a point of size zero on the canvas's right edge, 60 below its middle. The panel's
// x is measured from there, so its distance to the edge does not depend on the canvas width.
void BuildOptionMenu(GameObject* root, MapToolManager* manager) {
  // Anchored to the right edge: the panel slides between shown and tucked away.
  GameObject* holder = ViewBuild::Box("MapToolOptionMenu", root, {0, 0}, {0, 0});
  engine::RectTransform* rect = engine::RectTransform::Of(holder);
  rect->SetAnchors({1, 0.5f}, {1, 0.5f});
  rect->SetAnchoredPosition({0, -60});
  auto* option = holder->AddComponent<MapToolOptionMenu>();
  manager->optionMenu = option;
  GameObject* panel = ViewBuild::Box("ViewPanel", holder, {MapToolOptionMenu::kShownX, 0}, {300, 420});
  ViewBuild::Picture(panel, "ui/panel");
  option->ViewPanel = panel;
  const engine::WeakRef<MapToolOptionMenu> self = option;
  // The panel's left edge is at -150 and this handle spans -197 to -153, so it hangs outside the
  // panel and can still be reached when the panel is tucked away.
  option->ToggleShowButton = Switch("ToggleShowButton", panel, {-175, 160}, {44, 90}, "≡", [self](bool on) {
    if (MapToolOptionMenu* o = self.Get()) o->OnPressShowButton(on);
  });
  Label(ViewBuild::Box("Title", panel, {0, 170}, {260, 40}), "<b>OPTION</b>", 24, kInk);
  option->TextBuildNumber = Label(ViewBuild::Box("TextBuildNumber", panel, {0, 130}, {260, 30}), "", 18, kInk);
  PressButton("ButtonLevelCopy", panel, {0, 50}, {220, 60}, "blue", "COPY", [self] {
    if (MapToolOptionMenu* o = self.Get()) o->OnPressLevelCopy();
  });
  option->ButtonLevelPaste = PressButton("ButtonLevelPaste", panel, {0, -30}, {220, 60}, "red", "PASTE", [self] {
    if (MapToolOptionMenu* o = self.Get()) o->OnPressLevelPaste();
  });
}

}  // namespace

// Stores Build under the scene's name, so the screen is made when the scene is built and not at
// registration.
void SceneMapTool::Register() { engine::SceneManager::Register(kName, Build); }

// The scene argument is unused and the returned manager is dropped; later code finds it through
// MapToolManager::Existing.
void SceneMapTool::Build(engine::Scene&) { BuildView(); }

void SceneMapTool::UseEditorCanvas() {
  // Called both when the view is built and at each show, because OnSceneHideStart puts the game's
  // canvas size back.
  engine::Screen::SetCanvasSize(kCanvasWidth, kCanvasHeight);
  // The popups keep their size, laid out to the canvas's height.
  if (engine::CanvasScaler* popups = PopupManager::Instance()->popupCanvasScaler) popups->matchWidthOrHeight = 1.0f;
}

MapToolManager* SceneMapTool::BuildView() {
  UseEditorCanvas();
  GameObject* cam = GameObject::Create("MapToolCamera");
  cam->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // An orthographic size is half the visible height: 450 for the 900 high canvas, so one world
  // unit matches one canvas unit.
  camera->orthographicSize = kCanvasHeight / 2.0f;
  camera->backgroundColor = {0.2f, 0.17f, 0.32f, 1};
  // An event system that is already there is kept, as a second would compete for the same input. A
  // new one goes into the persistent scene, so it outlives the scene that needed it first.
  if (engine::EventSystem::Current() == nullptr)
    GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())->AddComponent<engine::EventSystem>();

  // The root first: its start makes the editor the current scene before the panels start.
  GameObject* root = GameObject::Create("SceneMapTool");
  engine::RectTransform::Of(root);
  root->AddComponent<SceneMapTool>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Drawn by the editor's camera, so the popups' camera draws over it.
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = Vec2{static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};
  auto* manager = root->AddComponent<MapToolManager>();
  // The canvas and camera are handed over before the builders run, since those call into the
  // manager.
  manager->MainCanvas = canvas;
  manager->UICamera = camera;

  // This order matters for the first two calls: the palettes' cell tools are given the board that
  // the first call creates.
  BuildBoardArea(root, manager);
  BuildPalettes(root, manager);
  BuildTopBar(root, manager);
  BuildOptionMenu(root, manager);
  return manager;
}

void SceneMapTool::Start() {
  // The switcher has to know this root before it can come back to it after a test play.
  SceneControlManager::Instance()->SetFirstMapToolSet(this);
  // A designer's runs are no player's: nothing of them goes to analytics.
  AppEventManager::IsMapTool = true;
  UIManager* ui = UIManager::Instance();
  ui->HideCoinCurrentMenuLayer();
  // Both checks are needed, as Start can run on a root that has no manager or whose top bar was
  // not built.
  if (MapToolManager* manager = MapToolManager::Existing(); manager != nullptr && manager->topMenu != nullptr)
    manager->topMenu->RefreshSaveAndPlayButtonInteractive();
  // Comes last, so the buttons already have their right state when the loading screen goes.
  ui->HideLoading();
}

engine::Routine SceneMapTool::OnSceneShow() {
  // The canvas size is set before the manager is told, so whatever it lays out sees the editor's
  // size.
  UseEditorCanvas();
  // A test play may have left the advert banner up; the editor shows none.
  AdNetworkManager::Instance()->HideBanner();
  if (MapToolManager* manager = MapToolManager::Existing()) manager->OnEditorShown();
  // The work above is done by the first step of the routine; this wait ends it one frame later. It
  // is also what makes the function a coroutine, which its return type needs.
  co_await engine::NextFrame{};
}

void SceneMapTool::OnSceneHideStart() {
  // The game is laid out on its own canvas.
  engine::Screen::SetCanvasSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}
