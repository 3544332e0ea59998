/*
 * Lays out the palettes as trees of UI objects and wires their controls. Build takes the tabs in
 * turn: panelOf makes the background, Fill adds the palette component, places a picture per key
 * with Flow and adds the marker, and SideList does the same for a list beneath the rows. Positions
 * are measured from the panel's centre with y growing upward. What lies under the rows starts
 * where Flow::Bottom puts their end, worked out from the number of keys and not from the objects
 * made.
 */
#include "editor/MapToolSelectObjectPanels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/MapToolSelectObjectKeys.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace {

using MenuType = MapToolMainMenu::MenuType;
using engine::GameObject;
using engine::Vec2;

constexpr float kMargin = 12;

// Item side and pitch for a panel `width` across: at most kItemSize, and
// nine a row where the panel is narrower.
struct Metrics {
  float item;
  float pitch;
  // Nine pitches fill the width between the margins, and ten units of each are the gap. A width of
  // 600 gives (600 - 24) / 9 - 10 = 54 for the item and 64 for the pitch; from 690 up the item
  // stays at 64. `pitch` reads `item`, so `item` must stay declared first.
  explicit Metrics(float width)
      : item(std::min(MapToolSelectObjectPanels::kItemSize, (width - 2 * kMargin) / 9 - 10)), pitch(item + 10) {}
};

// The default colour has alpha 0, so a box made without one is an unseen holder for its children.
// Boxes let clicks through; those that must take them, such as the lock and the input fields,
// switch raycastTarget back on after the call.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 size, Vec2 at, const std::string& sprite = "",
                engine::Color colour = {1, 1, 1, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* image = go->AddComponent<engine::Image>(sprite);
  image->SetColor(colour);
  image->raycastTarget = false;
  engine::RectTransform::Of(go)->SetSizeDelta(size);
  engine::RectTransform::Of(go)->SetAnchoredPosition(at);
  return go;
}

engine::Text* Caption(const std::string& name, GameObject* parent, const std::string& text, Vec2 size, Vec2 at,
                      int fontSize, engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
  GameObject* go = GameObject::Create(name, parent);
  auto* t = go->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->alignment = anchor;
  t->raycastTarget = false;
  engine::RectTransform::Of(go)->SetSizeDelta(size);
  engine::RectTransform::Of(go)->SetAnchoredPosition(at);
  return t;
}

// Places items left to right, top to bottom, inside `area` (size) from `top` down.
struct Flow {
  Vec2 area;
  float top;
  // Built from area.x, so `area` must stay declared before it.
  Metrics m{area.x};
  // At least one, even in an area narrower than a pitch, because At and Bottom divide by it. A
  // width of 600 gives 576 / 64 = 9; a width of 1000 gives 976 / 74, cut to 13.
  int columns() const { return std::max(1, static_cast<int>((area.x - 2 * kMargin) / m.pitch)); }
  // Centre of item i. For a width of 600 and i = 10: column 1, row 1, so x = -300 + 12 + 27 + 64 =
  // -197 and y = top - 27 - 64 = top - 91.
  Vec2 At(int i) const {
    const int c = i % columns(), r = i / columns();
    return {-area.x / 2 + kMargin + m.item / 2 + c * m.pitch, top - m.item / 2 - r * m.pitch};
  }
  // Rounds the rows up: ten items in nine columns take (10 + 8) / 9 = 2 rows and end at top - 128.
  // Without items the result is `top` itself.
  float Bottom(int count) const { return top - static_cast<float>((count + columns() - 1) / columns()) * m.pitch; }
};

GameObject* Item(const MapToolSelectObjectKey& key, GameObject* parent, Vec2 at, float side) {
  GameObject* go = MapToolSelectObjectKeys::MakePicture(key.key, parent, {side, side}, true);
  go->AddComponent<engine::EventTrigger>();
  engine::RectTransform::Of(go)->SetAnchoredPosition(at);
  return go;
}

GameObject* Marker(GameObject* parent, float side) {
  GameObject* marker = Box("SelectedObject", parent, {side + 14, side + 14}, {}, "fx/ring", {1, 0.85f, 0.2f, 1});
  marker->SetActive(false);
  return marker;
}

// A palette (or side list) of `keys` under `panel`, filled from `top` down.
template <class Palette>
Palette* Fill(GameObject* panel, MenuType tab, const std::vector<const MapToolSelectObjectKey*>& keys, Vec2 area,
              float top, MapToolSelectObjectHost* host, std::vector<GameObject*>* made = nullptr) {
  auto* palette = panel->AddComponent<Palette>();
  palette->host = host;
  palette->menuType = tab;
  GameObject* items = Box("Items", panel, area, {});
  palette->layoutGroup = items;
  const Flow flow{area, top};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    GameObject* go = Item(*keys[i], items, flow.At(static_cast<int>(i)), flow.m.item);
    if (made != nullptr) made->push_back(go);
  }
  // A child of the panel, beside the items box, so that box holds nothing but items.
  palette->ObjSelectedObject = Marker(panel, flow.m.item);
  return palette;
}

// A side list under the row: hidden until its item opens it.
template <class Palette>
GameObject* SideList(GameObject* panel, MenuType tab, const std::string& list, Vec2 area, float top,
                     MapToolSelectObjectHost* host) {
  const std::vector<const MapToolSelectObjectKey*> keys = MapToolSelectObjectKeys::Items(tab, list);
  GameObject* holder = Box("List" + list, panel, area, {}, "ui/panel", {1, 1, 1, 0.0f});
  // The title takes the 28 units below `top` and the items start at top - 32, which leaves a gap
  // of 4. The holder is centred on the panel, so `top` means the same height in both.
  Caption("Title", holder, list, {area.x - 2 * kMargin, 28}, {0, top - 14}, 22);
  Fill<Palette>(holder, tab, keys, area, top - 32, host);
  holder->SetActive(false);
  return holder;
}

}  // namespace

// Takes the same keys as the collect tab but fills `holder` itself and leaves it shown. With `top`
// at half an item, the first row's centre falls at item / 2 - item / 2 = 0, the middle of the
// holder.
MapToolSelectObjectRescueBear* MapToolSelectObjectPanels::BuildRescueList(GameObject* holder, Vec2 area,
                                                                          MapToolSelectObjectHost* host) {
  const std::vector<const MapToolSelectObjectKey*> keys = MapToolSelectObjectKeys::Items(MenuType::Collect, "");
  return Fill<MapToolSelectObjectRescueBear>(holder, MenuType::Collect, keys, area, Metrics(area.x).item / 2, host);
}

MapToolSelectObjectPanels MapToolSelectObjectPanels::Build(GameObject* parent, Vec2 size, MapToolSelectObjectHost* host) {
  MapToolSelectObjectPanels out;
  const float top = size.y / 2 - kMargin;
  const Metrics m(size.x);
  auto panelOf = [&](MenuType tab, const char* name) {
    GameObject* panel = Box(name, parent, size, {}, "ui/panel", {1, 1, 1, 0.92f});
    out.panels[tab] = panel;
    return panel;
  };
  auto row = [](MenuType tab) { return MapToolSelectObjectKeys::Items(tab, ""); };
  // First free height under a tab's rows. With a size of 600 by 400 and ten keys, top is 188, the
  // rows end at 60 and this gives 50.
  auto below = [&](MenuType tab) { return Flow{size, top}.Bottom(static_cast<int>(row(tab).size())) - 10; };

  {  // cells
    GameObject* panel = panelOf(MenuType::Slot, "PaletteSlot");
    std::vector<GameObject*> items;
    out.slot = Fill<MapToolSelectObjectTabSlot>(panel, MenuType::Slot, row(MenuType::Slot), size, top, host, &items);
    for (GameObject* item : items) {
      if (item->Name() == "SlotMoving") out.slot->ObjSubMenuItemMoving = item;
      if (item->Name() == "SlotRotation") out.slot->ObjSubMenuItemRotation = item;
    }
    const float y = below(MenuType::Slot);
    // The area panels of the moving and rotating blocks; their buttons lie on the board.
    GameObject* moving = Box("SubMenuPanelMoving", panel, {size.x - 24, 60}, {0, y - 30}, "ui/panel/dark", {1, 1, 1, 1});
    Caption("Title", moving, "Moving areas", {size.x - 60, 40}, {}, 24);
    GameObject* rotation = Box("SubMenuPanelRotation", panel, {size.x - 24, 60}, {0, y - 30}, "ui/panel/dark", {1, 1, 1, 1});
    Caption("Title", rotation, "Rotation areas", {size.x - 60, 40}, {}, 24);
    out.slot->ObjSubMenuPanelMoving = moving;
    out.slot->ObjSubMenuPanelRotation = rotation;
  }

  {  // directions, generators, rails, tunnels, ribbons, yarn
    GameObject* panel = panelOf(MenuType::Direction, "PaletteDirection");
    std::vector<GameObject*> items;
    out.direction =
        Fill<MapToolSelectObjectTabDirection>(panel, MenuType::Direction, row(MenuType::Direction), size, top, host, &items);
    // Counts the drop items alone, so the number a toggle reports is its item's index in
    // ImageDropIcons.
    int dropIndex = 0;
    for (GameObject* item : items) {
      const std::string& name = item->Name();
      if (name.size() != 2 || name[0] != 'D') continue;
      // The drop items sit in a group with their lock toggle.
      GameObject* group = GameObject::Create("GroupDirection" + name.substr(1), item->Parent());
      engine::RectTransform::Of(group)->SetSizeDelta({m.item, m.item});
      // Read before the item is moved: the group takes over its place, then the item goes to the
      // group's centre and so stays where it was.
      engine::RectTransform::Of(group)->SetAnchoredPosition(Vec2{item->LocalPosition().x, item->LocalPosition().y});
      item->SetParent(group, false);
      engine::RectTransform::Of(item)->SetAnchoredPosition({});
      // The group holds the toggle (the controller reads it there); its box takes the clicks.
      GameObject* lock = Box("Lock", group, {24, 24}, {m.item / 2 - 8, -m.item / 2 + 8}, "ui/white", {0.95f, 0.95f, 0.95f, 1});
      lock->GetComponent<engine::Image>()->raycastTarget = true;
      GameObject* check = Box("Check", lock, {20, 20}, {}, "icon/lock", {1, 0.3f, 0.3f, 1});
      auto* toggle = group->AddComponent<engine::Toggle>();
      toggle->graphic = check->GetComponent<engine::Image>();
      // Set without notice and before the listener is added, so building the panel reports no
      // change; the check is hidden by hand to match.
      toggle->SetIsOnWithoutNotify(false);
      check->SetActive(false);
      // A weak reference, so a toggle that fires once the palette is gone does nothing. `index` is
      // a copy because dropIndex moves on.
      engine::WeakRef<MapToolSelectObjectTabDirection> palette = out.direction;
      const int index = dropIndex++;
      toggle->onValueChanged.AddListener([palette, index](bool) {
        if (auto* p = palette.Get()) p->OnValueChangedDropLock(index);
      });
      out.direction->ImageDropIcons.push_back(item);
    }
    // Counted from the key table, so the regrouping above does not change it. The four lists below
    // all start here and share the same space.
    const float y = below(MenuType::Direction);
    const Vec2 area{size.x, size.y};
    out.direction->ObjListRibbon =
        SideList<MapToolSelectObjectSubMenuRibbon>(panel, MenuType::Direction, "ImgRibbon", area, y, host);
    out.direction->ObjListYarn = SideList<MapToolSelectObjectSubMenuRibbon>(panel, MenuType::Direction, "ImgYarn", area, y, host);
    out.direction->ObjListRail = SideList<MapToolSelectObjectSubMenuRail>(panel, MenuType::Direction, "ImgRail", area, y, host);
    out.direction->ObjListTunnel =
        SideList<MapToolSelectObjectSubMenuTunnel>(panel, MenuType::Direction, "ImgTunnel", area, y, host);
  }

  {  // chips
    GameObject* panel = panelOf(MenuType::Block, "PaletteBlock");
    out.block = Fill<MapToolSelectObject>(panel, MenuType::Block, row(MenuType::Block), size, top, host);
  }

  {  // obstacles
    GameObject* panel = panelOf(MenuType::Obstacle, "PaletteObstacle");
    out.obstacle = Fill<MapToolSelectObjectObstacle>(panel, MenuType::Obstacle, row(MenuType::Obstacle), size, top, host);
    const float y = below(MenuType::Obstacle);
    const Vec2 area{size.x, size.y};
    out.obstacle->ListCement = SideList<MapToolSelectObjectSubMenuCement>(panel, MenuType::Obstacle, "O8", area, y, host);
    out.obstacle->ListNumberChocolate =
        SideList<MapToolSelectObjectSubMenuNumberChocolate>(panel, MenuType::Obstacle, "O13", area, y, host);
    out.obstacle->ListSpriteDrink =
        SideList<MapToolSelectObjectSubMenuSpriteDrink>(panel, MenuType::Obstacle, "O11", area, y, host);
    // The pastry bag's two numbers.
    GameObject* params = Box("SubParamList", panel, {size.x - 24, 120}, {0, y - 60}, "ui/panel/dark", {1, 1, 1, 1});
    const char* defaults[2] = {"2", "1"};
    for (int i = 0; i < 2; ++i) {
      const float rowY = 28 - i * 56.0f;
      GameObject* holder = Box("ParamTitle" + std::to_string(i), params, {size.x - 60, 48}, {0, rowY});
      out.obstacle->TextTitleParams[static_cast<std::size_t>(i)] =
          Caption("Title", holder, "", {220, 40}, {-size.x / 2 + 150, 0}, 24);
      GameObject* field = Box("InputParam" + std::to_string(i), holder, {160, 44}, {40, 0}, "ui/white", {1, 1, 1, 1});
      field->GetComponent<engine::Image>()->raycastTarget = true;
      auto* input = field->AddComponent<engine::InputField>();
      input->contentType = engine::InputField::ContentType::IntegerNumber;
      input->characterLimit = 3;
      engine::Text* text = Caption("Text", field, "", {150, 40}, {}, 26, engine::TextAnchor::MiddleCenter);
      text->SetColor({0.15f, 0.1f, 0.2f, 1});
      input->textComponent = text;
      input->SetTextWithoutNotify(defaults[i]);
      engine::WeakRef<MapToolSelectObjectObstacle> palette = out.obstacle;
      input->onEndEdit.AddListener([palette](const std::string&) {
        if (auto* p = palette.Get()) p->OnParamsChanged();
      });
      out.obstacle->InputFieldParams[static_cast<std::size_t>(i)] = input;
    }
    out.obstacle->MapToolSubParamList = params;
    params->SetActive(false);
  }

  {  // rescue figures
    GameObject* panel = panelOf(MenuType::Collect, "PaletteCollect");
    out.collect = Fill<MapToolSelectObjectRescueBear>(panel, MenuType::Collect, row(MenuType::Collect), size, top, host);
  }

  // panelOf puts each panel in the map, so a tab added through it is hidden here too.
  for (auto& [tab, panel] : out.panels) panel->SetActive(false);
  return out;
}
