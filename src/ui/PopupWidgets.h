#pragma once
// Small builders for the level popups' views, in the popup layer and the
// look of the shared frame: boxes, labels, icons and raised buttons that
// darken while pressed.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/PopupManager.h"

namespace popupwidgets {

inline constexpr engine::Color kInk{0.3f, 0.16f, 0.1f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

// A label that fills its parent.
inline engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& value, int size,
                           engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({-12, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

inline engine::Image* Icon(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                           const std::string& sprite) {
  auto* image = Box(name, parent, at, size)->AddComponent<engine::Image>(sprite);
  image->raycastTarget = false;
  return image;
}

// A raised button of the sprite set; its caption is bold white.
inline engine::Button* PressButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, const std::string& colour, const std::string& caption,
                                   int fontSize, std::function<void()> onClick) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button/" + colour);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  if (!caption.empty()) Label("Label", go, "<b>" + caption + "</b>", fontSize, kWhite);
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// The orange ribbon a panel's title sits on.
inline engine::Text* TitleRibbon(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                 const std::string& labelName, const std::string& title, int fontSize) {
  engine::GameObject* ribbon = Box("TitleRibbon", parent, at, size);
  ribbon->AddComponent<engine::Image>("ui/button/orange")->raycastTarget = false;
  return Label(labelName, ribbon, title, fontSize, kWhite);
}

// A picture that fills its parent and follows its size.
inline engine::RectTransform* FillImage(const std::string& name, engine::GameObject* parent,
                                        const std::string& sprite) {
  engine::GameObject* go = Box(name, parent, {0, 0}, {0, 0});
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  go->AddComponent<engine::Image>(sprite);
  return rect;
}

}  // namespace popupwidgets
