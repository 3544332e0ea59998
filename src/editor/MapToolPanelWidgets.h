#pragma once
// Small builders for the editor's side panels, drawn in code on the editor's
// desktop canvas: panel boxes, labels, raised buttons, whole-number fields,
// toggles, sliders, dropdowns and the stacked weight bars.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "level/LevelLimits.h"
#include "level/LevelText.h"
#include "ui/ViewBuild.h"

namespace maptoolui {

inline constexpr engine::Color kInk{0.3f, 0.16f, 0.1f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kRed{1, 0, 0, 1};
// The frame colour of a chosen entry and of one not chosen.
inline constexpr engine::Color kFrameChosen{1, 0, 0, 1};
inline constexpr engine::Color kFrameIdle{1, 1, 1, 1};

// An element of `size` whose centre sits `at` from its parent's centre.
inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size) {
  return ViewBuild::Box(name, parent, at, size);
}

inline engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/panel")->raycastTarget = false;
  return go;
}

// A label that fills its parent.
inline engine::Text* FillLabel(const std::string& name, engine::GameObject* parent, const std::string& value,
                               int size, engine::Color color = kInk) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({-6, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

inline engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                           const std::string& value, int fontSize, engine::Color color = kInk) {
  return FillLabel("Text", Box(name, parent, at, size), value, fontSize, color);
}

inline engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                              engine::Vec2 size, const std::string& sprite) {
  return ViewBuild::Picture(Box(name, parent, at, size), sprite);
}

inline engine::Button* PressButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, const std::string& colour, const std::string& caption,
                                   std::function<void()> onClick, int fontSize = 20) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>(colour.empty() ? "ui/button" : "ui/button/" + colour);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  if (!caption.empty()) FillLabel("Label", go, "<b>" + caption + "</b>", fontSize, kWhite);
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// A whole-number field on a white box; its edit ends go to `onEnd`.
inline engine::InputField* NumberField(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                       engine::Vec2 size, std::function<void(const std::string&)> onEnd,
                                       int fontSize = 20) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/white");
  auto* field = go->AddComponent<engine::InputField>();
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  field->characterLimit = 6;
  field->textComponent = FillLabel("Text", go, "", fontSize);
  field->onEndEdit.AddListener(std::move(onEnd));
  return field;
}

// A square toggle whose check mark is a red frame inside it.
inline engine::Toggle* CheckToggle(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, const std::string& caption) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button/grey");
  auto* toggle = go->AddComponent<engine::Toggle>();
  engine::GameObject* mark = engine::GameObject::Create("Checkmark", go);
  engine::RectTransform::Of(mark)->SetAnchors({0, 0}, {1, 1});
  engine::RectTransform::Of(mark)->SetSizeDelta({-6, -6});
  auto* markImage = mark->AddComponent<engine::Image>("ui/button/orange");
  markImage->raycastTarget = false;
  toggle->graphic = markImage;
  markImage->SetEnabled(toggle->IsOn());  // the toggle showed no mark when it was enabled
  if (!caption.empty()) FillLabel("Label", go, "<b>" + caption + "</b>", 18, kWhite);
  return toggle;
}

inline engine::Slider* WholeSlider(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, int low, int high) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/bar");
  auto* slider = go->AddComponent<engine::Slider>();
  engine::GameObject* fill = engine::GameObject::Create("Fill", go);
  fill->AddComponent<engine::Image>("ui/bar/fill")->raycastTarget = false;
  slider->fillRect = engine::RectTransform::Of(fill);
  // The slider stretches its handle over its height.
  engine::GameObject* handle = Box("Handle", go, {0, 0}, {size.y, 0});
  handle->AddComponent<engine::Image>("ui/round")->raycastTarget = false;
  slider->handleRect = engine::RectTransform::Of(handle);
  slider->SetWholeNumbers(true);
  slider->SetMinValue(static_cast<float>(low));
  slider->SetMaxValue(static_cast<float>(high));
  return slider;
}

inline engine::Dropdown* Picker(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                engine::Vec2 size) {
  engine::GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button");
  auto* dropdown = go->AddComponent<engine::Dropdown>();
  dropdown->captionText = FillLabel("Label", go, "", 20);
  dropdown->itemFontSize = 20;
  dropdown->itemHeight = size.y;
  return dropdown;
}

// A piece of a stacked bar: it covers its parent from the left up to `fill`.
inline void SetBarFill(engine::GameObject* piece, float fill) {
  engine::RectTransform* rect = engine::RectTransform::Of(piece);
  rect->SetAnchors({0, 0}, {fill, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}
inline float BarFill(engine::GameObject* piece) { return engine::RectTransform::Of(piece)->AnchorMax().x; }

// A weight as the level reader takes it: 0 to LevelLimits::MaxWeight.
inline int ReadableWeight(int weight) { return std::clamp(weight, 0, LevelLimits::MaxWeight); }

// The whole number a field's text names, or nothing.
inline std::optional<int> WholeNumber(std::string_view text) { return LevelText::ParseInt(text); }

}  // namespace maptoolui
