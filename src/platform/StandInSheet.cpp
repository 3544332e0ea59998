#include "platform/StandInSheet.h"

#include <utility>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace platform {

engine::GameObject* StandInSheet::Root(const std::string& name, int sortingOrder) {
  engine::GameObject* root = engine::GameObject::CreateIn(name, engine::SceneManager::Persistent());
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  engine::GameObject* dimmer = engine::GameObject::Create("Dimmer", root);
  engine::RectTransform* dim = engine::RectTransform::Of(dimmer);
  // Anchors at opposite corners with no extra size make the dimmer follow its parent's size,
  // whatever the screen.
  dim->SetAnchors({0, 0}, {1, 1});
  dim->SetSizeDelta({0, 0});
  dimmer->AddComponent<engine::Image>("ui/white")->SetColor({0.05f, 0.03f, 0.1f, 0.6f});
  return root;
}

engine::GameObject* StandInSheet::Box(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                      engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

engine::Text* StandInSheet::Label(engine::GameObject* parent, const std::string& value, int size,
                                  engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create("Label", parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  // Stretched to the parent but 16 units narrower, which leaves 8 on each side if centred: a
  // button 480 wide gets a label 464 wide.
  rect->SetSizeDelta({-16, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(color);
  // A label covers its whole parent, so it must let taps through to the button it lies on.
  text->raycastTarget = false;
  return text;
}

engine::Button* StandInSheet::Button(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                     engine::Vec2 size, const std::string& sprite, const std::string& caption,
                                     int captionSize, std::function<void()> onClick) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>(sprite);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  Label(go, caption, captionSize, {1, 1, 1, 1});
  button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace platform
