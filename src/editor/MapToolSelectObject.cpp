/*
 * Turns clicks on palette pictures into the editor's selected key and keeps the marker and side
 * panels in step with it. SetUp gives each event trigger under layoutGroup a click handler.
 * OnPointerClick remembers the item, then either opens a search page or moves the marker and calls
 * the virtual SelectItem, which reports to the host and, in some palettes, changes panels
 * afterwards. OnShow reads the host's key back when a palette is enabled, since another palette
 * may have changed it.
 */
#include "editor/MapToolSelectObject.h"

#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/GameSettingsFile.h"
#include "platform/HostPage.h"
#include "platform/HttpRequest.h"
#include "platform/SystemBrowser.h"
#include "platform/WebForm.h"

namespace {

constexpr const char* kSearchPage = "/Publish/Pennivale/MapToolSearcher/blockTypeSearch.php?";

void OpenBlockSearch(const std::string& searchType, const std::string& itemName) {
  const std::optional<std::string> address = MapToolSelectObject::BlockSearchAddress(searchType, itemName);
  if (!address) {
    engine::Log::Info("Block search is off: the settings give no https BlockSearchServerURL");
    return;
  }
  // Inside a browser the hosting page opens it; on a desktop the system browser does.
  if (platform::HostPage::InBrowser()) {
    platform::HostPage::OpenWindow(*address);
  } else {
    platform::SystemBrowser::OpenURL(*address);
  }
}

}  // namespace

// ------------------------------------------------------------------ base

void MapToolSelectObject::SetUp() {
  engine::GameObject* group = layoutGroup.Get();
  if (group == nullptr) return;
  for (engine::EventTrigger* trigger : group->GetComponentsInChildren<engine::EventTrigger>()) {
    // Both references are weak because the trigger keeps the listener, which may outlive the
    // palette or the item. A lost item reaches OnPointerClick as null and is ignored there.
    engine::WeakRef<engine::GameObject> item = trigger->gameObject();
    engine::WeakRef<MapToolSelectObject> self = this;
    trigger->On(engine::EventTriggerType::PointerClick).AddListener([item, self](engine::PointerEventData&) {
      if (MapToolSelectObject* palette = self.Get()) palette->OnPointerClick(item.Get());
    });
  }
}

void MapToolSelectObject::OnShow() {
  engine::GameObject* marker = ObjSelectedObject.Get();
  if (marker == nullptr) return;
  engine::GameObject* item = selectedItem.Get();
  // The marker stays where the last click put it, so it is shown only while that item's name is
  // still the host's key.
  marker->SetActive(item != nullptr && host != nullptr && item->Name() == host->SelectedSpriteKey());
}

void MapToolSelectObject::OnPointerClick(engine::GameObject* item) {
  if (item == nullptr) return;
  selectedItem = item;
  // Shift is tested first, so holding both keys gives the obstacle search. Either search returns
  // before SelectItem, so the host keeps its key.
  if (engine::Input::GetKey(engine::KeyCode::LeftShift)) {
    OpenBlockSearch("obs", item->Name());
    return;
  }
  if (engine::Input::GetKey(engine::KeyCode::LeftControl)) {
    OpenBlockSearch("drop", item->Name());
    return;
  }
  if (engine::GameObject* marker = ObjSelectedObject.Get()) {
    marker->SetActive(true);
    marker->SetPosition(item->Position());
  }
  SelectItem(item);
}

void MapToolSelectObject::SelectItem(engine::GameObject* item) {
  if (host != nullptr && item != nullptr) host->OnSelectItem(menuType, item);
}

std::optional<std::string> MapToolSelectObject::BlockSearchAddress(const std::string& searchType,
                                                                   const std::string& itemName) {
  std::string server = GameSettingsFile::GetString("BlockSearchServerURL");
  // The scheme alone is 8 characters, so the size test turns away a setting with nothing after it.
  if (!server.starts_with("https://") || server.size() <= 8) return std::nullopt;
  while (server.ends_with('/')) server.pop_back();
  platform::WebForm query;
  query.AddField("searchType", searchType);
  // O8.H2.C1 is searched as O8. Without a dot, find gives npos and substr keeps the whole name.
  query.AddField("blockType", itemName.substr(0, itemName.find('.')));
  query.AddField("isMobile", 1);
  return server + kSearchPage + platform::HttpRequest::UrlEncode(query);
}

void MapToolSelectObject::ToggleList(engine::GameObject* panel, const std::string& ownKey, const std::string& key) {
  if (panel == nullptr) return;
  panel->SetActive(key == ownKey && !panel->ActiveSelf());
}

void MapToolSelectObject::ShowWhen(engine::GameObject* panel, bool shown) {
  if (panel != nullptr) panel->SetActive(shown);
}

// ------------------------------------------------------------------ obstacles

void MapToolSelectObjectObstacle::OnShow() {
  MapToolSelectObject::OnShow();
  if (host != nullptr) SetSubList(host->SelectedSpriteKey());
}

void MapToolSelectObjectObstacle::SelectItem(engine::GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  if (item != nullptr) SetSubList(item->Name());
}

// The four panels get the same obsKey but have different own keys, so opening one closes the other
// three.
void MapToolSelectObjectObstacle::SetSubList(const std::string& obsKey) {
  if (engine::GameObject* params = MapToolSubParamList.Get()) {
    ToggleList(params, "O6", obsKey);
    // Read back after the toggle, because the same key may just have closed the list. The titles
    // follow the result, not the key.
    const bool shown = params->ActiveSelf();
    static const char* const titles[2] = {"Turn Count", "Num Count"};
    for (std::size_t i = 0; i < TextTitleParams.size(); ++i) {
      engine::Text* title = TextTitleParams[i].Get();
      if (title == nullptr) continue;
      // The title's holder goes with the list.
      if (engine::GameObject* holder = title->gameObject()->Parent(); holder != nullptr && holder != params) {
        holder->SetActive(shown);
      }
      if (shown) title->text = titles[i];
    }
  }
  ToggleList(ListCement.Get(), "O8", obsKey);
  ToggleList(ListNumberChocolate.Get(), "O13", obsKey);
  ToggleList(ListSpriteDrink.Get(), "O11", obsKey);
}

void MapToolSelectObjectObstacle::OnParamsChanged() {
  engine::InputField* turn = InputFieldParams[0].Get();
  engine::InputField* count = InputFieldParams[1].Get();
  if (host == nullptr || turn == nullptr || count == nullptr) return;
  host->SetPastryBagParams(turn->IntValue(0), count->IntValue(0));
}

// ------------------------------------------------------------------ rescue figures

void MapToolSelectObjectRescueBear::SelectItem(engine::GameObject* item) {
  if (host == nullptr || item == nullptr) return;
  const std::string name = item->Name();
  // For RB23 the host is told RB first and then given RB23 as the selected key. The sized key must
  // be set last, because OnShow compares the host's key with the item's full name. A name without
  // the prefix, such as Eraser, passes unchanged.
  host->OnSelectItem(menuType, name.starts_with("RB") ? std::string("RB") : name);
  host->SetSelectedSpriteKey(name);
}

// ------------------------------------------------------------------ directions

std::array<std::pair<engine::GameObject*, const char*>, 6> MapToolSelectObjectTabDirection::Panels() const {
  return {{{generatorMenu.Get(), "G"},
           {generatorSpecialMenu.Get(), "GS"},
           {ObjListRail.Get(), "ImgRail"},
           {ObjListTunnel.Get(), "ImgTunnel"},
           {ObjListRibbon.Get(), "ImgRibbon"},
           {ObjListYarn.Get(), "ImgYarn"}}};
}

void MapToolSelectObjectTabDirection::OnShow() {
  MapToolSelectObject::OnShow();
  const std::string key = host != nullptr ? host->SelectedSpriteKey() : std::string();
  if (key.empty()) return;
  // Sets each panel from the key instead of toggling it, so coming back to the tab does not close
  // the chosen item's panel.
  for (const auto& [panel, own] : Panels()) ShowWhen(panel, key == own);
}

void MapToolSelectObjectTabDirection::SelectItem(engine::GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  if (item == nullptr) return;
  for (const auto& [panel, own] : Panels()) ToggleList(panel, own, item->Name());
}

void MapToolSelectObjectTabDirection::OnValueChangedDropLock(int dropLockIndex) {
  if (dropLockIndex < 0 || dropLockIndex >= static_cast<int>(ImageDropIcons.size())) return;
  engine::GameObject* icon = ImageDropIcons[static_cast<std::size_t>(dropLockIndex)].Get();
  // Calls SelectItem directly, so the modifier keys are not read and the marker stays put. Without
  // the null test an unset icon would equal an empty selectedItem.
  if (icon != nullptr && selectedItem.Get() == icon) SelectItem(icon);
}

// ------------------------------------------------------------------ cells

void MapToolSelectObjectTabSlot::SetUp() {
  MapToolSelectObject::SetUp();
  // Filled from the two panel references, which must therefore be assigned before Start. Hiding
  // both matches the initial CurrentSubMenuType of None.
  listSubMenuPanels = {ObjSubMenuPanelRotation, ObjSubMenuPanelMoving};
  for (const auto& panel : listSubMenuPanels) ShowWhen(panel.Get(), false);
}

void MapToolSelectObjectTabSlot::OnShow() {
  MapToolSelectObject::OnShow();
  // The board may have changed while the tab was hidden, so the usable buttons are worked out
  // again.
  if (CurrentSubMenuType == SubMenuType::Rotation && host != nullptr) host->ShowEnableRotationButton();
}

void MapToolSelectObjectTabSlot::SelectItem(engine::GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  if (item != nullptr && item == ObjSubMenuItemRotation.Get()) {
    SetSubMenu(SubMenuType::Rotation);
  } else if (item != nullptr && item == ObjSubMenuItemMoving.Get()) {
    SetSubMenu(SubMenuType::Moving);
  } else {
    SetSubMenu(SubMenuType::None);
  }
}

void MapToolSelectObjectTabSlot::SetSubMenu(SubMenuType type) {
  // A second click on the same item leaves its panel open, unlike ToggleList. On a change both
  // panels are hidden first, so at most one shows.
  if (type == CurrentSubMenuType) return;
  for (const auto& panel : listSubMenuPanels) ShowWhen(panel.Get(), false);
  if (type == SubMenuType::Moving) ShowWhen(ObjSubMenuPanelMoving.Get(), true);
  if (type == SubMenuType::Rotation) ShowWhen(ObjSubMenuPanelRotation.Get(), true);
  CurrentSubMenuType = type;
}
