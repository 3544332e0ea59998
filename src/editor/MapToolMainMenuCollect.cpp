/*
 * Builds the goal panel and edits the level's collect goals in MapData::main. Switching on a
 * goal's toggle sets selectedBlockIndex and opens the code list; a press there changes the goal
 * that index names, while the count field, the minus and plus buttons and the counter carry their
 * own goal's index. The handlers that change a goal write the model first and then call Refresh,
 * which redraws the rows from it and renews the top bar's summary through its hook. While
 * MapData::main is null, edits do nothing.
 */
#include "editor/MapToolMainMenuCollect.h"

#include <algorithm>

#include "editor/MapToolPanelWidgets.h"
#include "editor/MapToolSelectObject.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ToggleGroup.h"
#include "level/BoardCodeTable.h"
#include "platform/HostPage.h"
#include "ui/CPanelGameUI.h"

using namespace maptoolui;

namespace {
constexpr float kFaint = 0.2f;
constexpr engine::Color kToggleIdle{1, 1, 1, 1};
constexpr engine::Color kToggleChosen{1, 0, 0, 1};
}  // namespace

// Built once on first use: the codes of each kind below Max in enum order, with the clear code
// last, so its button ends the grid.
const std::vector<std::string>& MapToolMainMenuCollect::CodeButtonNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int k = 0; k < static_cast<int>(CollectBlockType::Max); ++k) {
      for (const std::string& code : BoardCodeTable::GoalCodes(static_cast<CollectBlockType>(k))) all.push_back(code);
    }
    all.emplace_back(kClearCode);
    return all;
  }();
  return names;
}

// The editor's own hook wins; without it the game's goal icon is used, and a code that has no icon
// falls back to "ui/round".
std::string MapToolMainMenuCollect::SpriteOf(const std::string& code) const {
  if (blockSprite) return blockSprite(code);
  const std::string icon = CPanelGameUI::GetCollectIconNormalBlockName(code);
  return CPanelGameUI::HasCollectIcon(icon) ? icon : "ui/round";
}

MapToolMainMenuCollect* MapToolMainMenuCollect::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolMainMenuCollect", parent, at, {400, 620});
  auto* panel = root->AddComponent<MapToolMainMenuCollect>();
  // The listeners hold the panel weakly, so one that fires after the panel is gone does nothing
  // instead of reaching a dead object.
  engine::WeakRef<MapToolMainMenuCollect> self(panel);
  Label("Title", root, {0, 285}, {400, 30}, "<b>Goals</b>", 22);
  auto* group = engine::GameObject::Create("ToggleGroup", root)->AddComponent<engine::ToggleGroup>();
  // Lets the chosen toggle be switched off again with no other on, which is how
  // OnChangedToggleBlocks gets to close the lists.
  group->allowSwitchOff = true;
  for (int i = 0; i < MapData::MaxCollect; ++i) {
    const float y = 240.0f - 52.0f * static_cast<float>(i);
    engine::Toggle* toggle = CheckToggle("ToggleCollectBlock" + std::to_string(i), root, {-160, y}, {50, 48}, "");
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener([self, i](bool) {
      if (MapToolMainMenuCollect* p = self.Get()) p->OnChangedToggleBlocks(i);
    });
    panel->ToggleCollectBlocks[static_cast<std::size_t>(i)] = toggle;
    panel->ImageBlocks[static_cast<std::size_t>(i)] = Picture("ImageBlock", toggle->gameObject(), {0, 0}, {40, 40}, "");
    for (const char* side : {"L", "R"}) {
      // Goal 2 gets "2L" and "2R"; OnPressControlCountButton reads the goal from the first
      // character and the direction from the second, so the form must stay and the index must keep
      // to one digit.
      const std::string name = std::to_string(i) + side;
      const bool minus = side[0] == 'L';
      PressButton(name, root, {minus ? -105.0f : 45.0f, y}, {40, 40}, minus ? "blue" : "green", minus ? "-" : "+",
                  [self, name] {
                    if (MapToolMainMenuCollect* p = self.Get()) p->OnPressControlCountButton(name);
                  },
                  24);
    }
    panel->InputCollectCount[static_cast<std::size_t>(i)] =
        NumberField("InputCollectCount" + std::to_string(i), root, {-30, y}, {100, 40}, [self, i](const std::string&) {
          if (MapToolMainMenuCollect* p = self.Get()) p->OnChangedInputText(i);
        });
    PressButton("ButtonAutoSet" + std::to_string(i), root, {125, y}, {100, 40}, "orange", "Count",
                [self, i] {
                  if (MapToolMainMenuCollect* p = self.Get()) p->OnPressCollectAutoSet(i);
                },
                18);
  }
  // The goal codes, eight to a row; each button is named by its code.
  engine::GameObject* codes = Box("ObjListSelectCollectBlock", root, {0, -105}, {390, 340});
  codes->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  const auto& names = CodeButtonNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string code = names[i];
    const float x = -168.0f + 48.0f * static_cast<float>(i % 8);
    const float y = 146.0f - 48.0f * static_cast<float>(i / 8);
    engine::Button* button = PressButton(code, codes, {x, y}, {44, 44}, "", code == kClearCode ? "X" : "",
                                         [self, code] {
                                           if (MapToolMainMenuCollect* p = self.Get()) p->OnPressSelectBlock(code);
                                         });
    if (code != kClearCode) Picture("Image", button->gameObject(), {0, 0}, {38, 38}, panel->SpriteOf(code));
  }
  panel->ObjListSelectCollectBlock = codes;
  // The rescue figures' palette goes in here.
  engine::GameObject* rescue = Box("ObjListSelectRescueBear", root, {0, -292}, {390, 36});
  rescue->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  panel->ObjListSelectRescueBear = rescue;
  return panel;
}

void MapToolMainMenuCollect::Start() {
  Refresh();
  ShowLists(false, false);
}

void MapToolMainMenuCollect::ShowLists(bool codes, bool rescue) {
  if (engine::GameObject* list = ObjListSelectCollectBlock.Get()) list->SetActive(codes);
  if (engine::GameObject* list = ObjListSelectRescueBear.Get()) list->SetActive(rescue);
}

void MapToolMainMenuCollect::SetToggleGraphic(int index, engine::Color colour) {
  if (index < 0 || index >= MapData::MaxCollect) return;
  engine::Toggle* toggle = ToggleCollectBlocks[static_cast<std::size_t>(index)].Get();
  if (engine::Graphic* graphic = toggle != nullptr ? toggle->graphic.Get() : nullptr) graphic->SetColor(colour);
}

void MapToolMainMenuCollect::Refresh() {
  if (MapData::main == nullptr) return;
  for (int i = 0; i < MapData::MaxCollect; ++i) {
    const MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(i)];
    if (engine::InputField* input = InputCollectCount[static_cast<std::size_t>(i)].Get()) {
      // Without notify, as this write is no edit and should not come back through
      // OnChangedInputText.
      input->SetTextWithoutNotify(std::to_string(goal.count));
    }
    engine::Image* image = ImageBlocks[static_cast<std::size_t>(i)].Get();
    if (image == nullptr) continue;
    // A goal without a code has no picture, so its image is switched off; a later code switches it
    // on again below.
    if (goal.blockType.empty()) {
      image->sprite.clear();
      image->SetEnabled(false);
      continue;
    }
    image->SetEnabled(true);
    image->sprite = SpriteOf(goal.blockType);
    // A goal with a code but count 0 stays visible at alpha 0.2, which sets it apart from one
    // without a code.
    image->SetColor({1, 1, 1, goal.count != 0 ? 1.0f : kFaint});
  }
  if (refreshTopMenuCollect) refreshTopMenuCollect();
}

void MapToolMainMenuCollect::Reset() {
  Refresh();
  ShowLists(false, false);
  if (selectedBlockIndex != -1) SetToggleGraphic(selectedBlockIndex, kToggleIdle);
  selectedBlockIndex = -1;
}

// Text that is no whole number leaves both count and field alone. A negative number is replaced by
// the stored count, a positive one is capped at MaxGoalCount, and typing 5 for a goal without a
// code ends as 0.
void MapToolMainMenuCollect::OnChangedInputText(int index) {
  if (MapData::main == nullptr || index < 0 || index >= MapData::MaxCollect) return;
  engine::InputField* input = InputCollectCount[static_cast<std::size_t>(index)].Get();
  const std::optional<int> value = input != nullptr ? WholeNumber(input->GetText()) : std::nullopt;
  if (!value) return;
  MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(index)];
  if (*value < 0) {
    // A goal cannot ask for fewer than none: the count stays as it was.
    Refresh();
    return;
  }
  if (*value != 0 && !goal.blockType.empty()) {
    // The level reader cuts a larger count to what play can hold.
    goal.count = std::min(*value, MapData::MaxGoalCount);
    Refresh();
    return;
  }
  goal.count = 0;
  input->SetTextWithoutNotify("0");
  if (refreshTopMenuCollect) refreshTopMenuCollect();
  Refresh();
}

// Runs for both directions. Moving from goal 1 to goal 2 first brings the off call for 1, which
// clears the index and hides the lists, then the on call for 2, which sets the index and shows
// them again. An off call for a goal that is not the selected one only resets its colour, so it
// cannot close the lists of another.
void MapToolMainMenuCollect::OnChangedToggleBlocks(int index) {
  if (index < 0 || index >= MapData::MaxCollect) return;
  engine::Toggle* toggle = ToggleCollectBlocks[static_cast<std::size_t>(index)].Get();
  if (toggle == nullptr) return;
  if (!toggle->IsOn()) {
    SetToggleGraphic(index, kToggleIdle);
    // Another goal's toggle switching on switches this one off first.
    if (selectedBlockIndex != index) return;
    selectedBlockIndex = -1;
    ShowLists(false, false);
    return;
  }
  SetToggleGraphic(index, kToggleChosen);
  selectedBlockIndex = index;
  const bool rescue = MapData::main != nullptr &&
                      MapData::main->collectBlocks[static_cast<std::size_t>(index)].blockType == kRescueCode;
  ShowLists(true, rescue);
  if (rescue && showRescueBearLayer) showRescueBearLayer(true);
}

void MapToolMainMenuCollect::OnPressControlCountButton(const std::string& buttonName) {
  if (MapData::main == nullptr || buttonName.size() < 2) return;
  const int index = buttonName[0] - '0';
  if (index < 0 || index >= MapData::MaxCollect) return;
  MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(index)];
  if (goal.blockType.empty()) return;
  // For "0L" with count 0 the sum is -1 and the clamp keeps it at 0; at MaxGoalCount a press on
  // plus changes nothing either.
  goal.count = std::clamp(goal.count + (buttonName[1] == 'L' ? -1 : 1), 0, MapData::MaxGoalCount);
  Refresh();
}

void MapToolMainMenuCollect::OnPressSelectBlock(const std::string& buttonName) {
  if (selectedBlockIndex < 0 || selectedBlockIndex >= MapData::MaxCollect || MapData::main == nullptr) return;
  // Hidden before the choice is looked at, so the palette comes back only when the rescue code is
  // picked below.
  if (engine::GameObject* list = ObjListSelectRescueBear.Get()) list->SetActive(false);
  MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(selectedBlockIndex)];
  if (buttonName == kClearCode) {
    goal.Clear();
  } else if (engine::Input::GetKey(engine::KeyCode::LeftShift)) {
    // With Shift held the goal stays: the hosting page, when there is one,
    // opens the code's search page.
    if (platform::HostPage::InBrowser()) {
      if (auto address = MapToolSelectObject::BlockSearchAddress("collect", buttonName)) {
        platform::HostPage::OpenWindow(*address);
      }
    }
  } else {
    // Only the code changes: the goal keeps the count it had, so one with count 0 shows faint
    // until it gets a count.
    goal.blockType = buttonName;
    if (buttonName == kRescueCode) {
      if (engine::GameObject* list = ObjListSelectRescueBear.Get()) list->SetActive(true);
      if (showRescueBearLayer) showRescueBearLayer(true);
    }
  }
  Refresh();
}

// Counts cells, not layers or hit points: a rock candy tile of 3 or a Crunky_HP3 block adds one.
// Jelly goes by the cells that are not covered yet, so 50 slots with 12 covered give 38.
int MapToolMainMenuCollect::CountOnBoard(CollectBlockType kind, const MapBoardData& board) {
  auto counts = [&](int x, int y) {
    const IBlockType block = board.blocks.Get(x, y, IBlockType::None);
    switch (kind) {
      case CollectBlockType::RescueGingerMan:
        return board.rescueGinerManSize.Get(x, y, RescueGingerManSize::Null) != RescueGingerManSize::Null;
      case CollectBlockType::RockCandy: return board.rockCandyTile.Get(x, y, 0) >= 1;
      case CollectBlockType::Crunky:
        return block == IBlockType::Crunky_HP1 || block == IBlockType::Crunky_HP2 || block == IBlockType::Crunky_HP3;
      case CollectBlockType::ChocolateJail: return block == IBlockType::ChocolateJail;
      case CollectBlockType::Jelly: return !board.jellyTile.Get(x, y, false);  // the cells still to cover
      case CollectBlockType::DiggingCandy:
        return block == IBlockType::Digging_HP1_Collect || block == IBlockType::Digging_HP2_Collect ||
               block == IBlockType::Digging_HP3_Collect;
      default: return false;
    }
  };
  int total = 0;
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      // Cells without a slot are left out first, which matters for jelly, where a cell outside the
      // board's shape could otherwise pass as uncovered.
      if (board.GetSlot(x, y) && counts(x, y)) ++total;
    }
  }
  return total;
}

void MapToolMainMenuCollect::OnPressCollectAutoSet(int index) {
  if (MapData::main == nullptr || index < 0 || index >= MapData::MaxCollect) return;
  MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(index)];
  if (goal.blockType.empty()) return;
  // Only the shown sub-board is counted, so other sub-boards add nothing to the goal.
  const int total = CountOnBoard(goal.GetCollectBlockType(), MapData::main->CurrentMapBoardData());
  // A total of 0 also comes from a kind without a counting rule, so the count already entered is
  // kept rather than wiped.
  if (total == 0) return;
  goal.count = std::min(total, MapData::MaxGoalCount);
  Refresh();
}
