/*
 * Keeps a chosen index within the options, shows its text on the caption and builds the list of
 * options as a temporary tree of objects. A click toggles between Show and Hide; a click on a row
 * goes through Choose, which closes the list and then sets the value. The open list is held by a
 * weak reference, and that reference alone decides whether the dropdown counts as expanded.
 * Positions are measured on the screen and divided by the root canvas's scale factor, which the
 * list's own canvas takes over.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

namespace engine {
namespace {

// Anchors on the parent's opposite corners with no extra size make the object fill its parent and
// follow its size.
RectTransform* Stretch(GameObject* go) {
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

}  // namespace

// With 3 options, 7 becomes 2 and -1 becomes 0. Without options the result is 0, which is then not
// a valid index, so callers must check for an empty list before using it.
int Dropdown::Clamp(int value) const {
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int v = Clamp(value);
  // The caption is refreshed even for an unchanged index, since the option's text may have
  // changed.
  if (v == value_) {
    RefreshShownValue();
    return;
  }
  // Stored before the event fires, so a listener that reads Value() gets the new index.
  value_ = v;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) {
    if (GameObject* label = gameObject()->FindChild("Label")) captionText = label->GetComponent<Text>();
  }
  if (!captionText) {
    GameObject* label = GameObject::Create("Label", gameObject());
    Stretch(label);
    auto* t = label->AddComponent<Text>();
    t->raycastTarget = false;
    t->SetColor({0.15f, 0.12f, 0.2f, 1});
    captionText = t;
  }
  const int v = Clamp(value_);
  captionText->text = options.empty() ? std::string() : options[static_cast<size_t>(v)];
}

void Dropdown::Start() {
  // The options may have changed since the value was set, so it is brought back into range without
  // an event.
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled()) return;
  RectTransform* own = RectTransform::Of(gameObject());
  Canvas* rootCanvas = own->RootCanvas();
  const float sf = rootCanvas != nullptr ? rootCanvas->ScaleFactor() : 1;
  const engine::Rect at = own->ScreenRect();

  // In the dropdown's own scene, so it goes with it.
  Scene* scene = gameObject()->GetScene();
  GameObject* root = scene != nullptr ? GameObject::CreateIn("Dropdown List", *scene) : GameObject::Create("Dropdown List");
  // From here on IsExpanded() is true.
  list_ = root;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->scaleFactor = sf;
  canvas->SetSortingOrder(kListSortingOrder);

  // Everything outside the list: a tap there closes it.
  GameObject* blocker = GameObject::Create("Blocker", root);
  Stretch(blocker);
  blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  auto* close = blocker->AddComponent<Button>();
  close->transition = Transition::None;
  // The listener holds a plain pointer to the dropdown, so the list must not outlive it; OnDisable
  // and OnDestroy both close it.
  close->onClick.AddListener([this] { Hide(); });

  const float width = at.width / sf;
  const float row = itemHeight > 0 ? itemHeight : at.height / sf;
  const int count = static_cast<int>(options.size());
  int shown = maxVisibleItems > 0 ? std::min(count, maxVisibleItems) : count;
  float height = row * static_cast<float>(shown);
  const float bottom = at.y / sf;
  const float top = (at.y + at.height) / sf;
  const float roomBelow = bottom, roomAbove = canvas->Size().y - top;
  // Below is preferred, and above is taken only when the list fits there and not below. On a
  // canvas 1000 high with the dropdown from 300 to 360, 10 rows of 60 need 600: too much below,
  // but 960 fits above. Rows of 80 need 800 and fit neither way, so this gives true and the next
  // test sorts it out.
  bool below = bottom - height >= 0 || top + height > canvas->Size().y;
  if (height > (below ? roomBelow : roomAbove)) {
    // Fits neither way: the side with more room, scrolled.
    below = roomBelow >= roomAbove;
    const float room = below ? roomBelow : roomAbove;
    // At least one row is shown, however little room there is. With 640 of room and rows of 80, 8
    // of 10 rows are shown.
    shown = std::clamp(static_cast<int>(room / row), 1, std::max(1, shown));
    height = row * static_cast<float>(shown);
  }
  GameObject* panel = GameObject::Create("Panel", root);
  RectTransform* prt = RectTransform::Of(panel);
  prt->SetAnchors({0, 0}, {0, 0});
  // The pivot is the edge that touches the dropdown, so the panel grows away from it.
  prt->SetPivot({0, below ? 1.0f : 0.0f});
  prt->SetSizeDelta({width, height});
  prt->SetAnchoredPosition({at.x / sf, below ? bottom : top});
  panel->AddComponent<Image>(listSprite);

  GameObject* rows = panel;
  if (shown < count) {
    GameObject* view = GameObject::Create("Viewport", panel);
    Stretch(view);
    GameObject* content = GameObject::Create("Content", view);
    RectTransform* crt = RectTransform::Of(content);
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, row * static_cast<float>(count)});
    // Opened on the chosen option: at the top, or as far down as the list goes.
    const int first = std::clamp(value_, 0, count - shown);
    crt->SetAnchoredPosition({0, row * static_cast<float>(first)});
    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = RectTransform::Of(view);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = row;
    scroll->ClipToViewport();
    rows = content;
  }

  for (int i = 0; i < count; ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i), rows);
    RectTransform* irt = RectTransform::Of(item);
    irt->SetAnchors({0, 1}, {1, 1});
    irt->SetPivot({0.5f, 1});
    irt->SetSizeDelta({0, row});
    // Rows hang from the top edge of their parent, so later ones have lower, negative positions.
    irt->SetAnchoredPosition({0, -row * static_cast<float>(i)});
    auto* image = item->AddComponent<Image>(itemSprite);
    image->SetColor(i == value_ ? selectedItemColor : itemColor);
    auto* button = item->AddComponent<Button>();
    button->onClick.AddListener([this, i] { Choose(i); });
    GameObject* label = GameObject::Create("Item Label", item);
    Stretch(label);
    auto* text = label->AddComponent<Text>(options[static_cast<size_t>(i)]);
    text->fontSize = itemFontSize;
    text->raycastTarget = false;
    text->SetColor({0.15f, 0.12f, 0.2f, 1});
  }
}

void Dropdown::Choose(int index) {
  // Closed first, so a listener of the value event finds the list gone and may open it again.
  Hide();
  SetValue(index);
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) {
    // Destruction waits for the frame's end; switching the list off takes it out of use at once.
    list->SetActive(false);
    GameObject::Destroy(list);
  }
  list_.Reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
