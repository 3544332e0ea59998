/*
 * Builds the gear button and handles its click, which carries the screen type given to Create
 * through to the settings popup.
 */
#include "ui/UIOptionButton.h"

#include "board/pieces/PieceSprites.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

void UIOptionButton::OnPressMainButton() {
  UIManager::CancelBoosterOnIdleBoard();
  Popup* popup = PopupManager::Instance()->Open(PopupType::PopupSetting, true);
  // The cast gives null both for no popup and for a popup of another type; SetPopup is then
  // skipped.
  if (auto* setting = dynamic_cast<PopupSetting*>(popup)) setting->SetPopup(optionMenuType);
}

UIOptionButton* UIOptionButton::Create(engine::GameObject* parent, OptionMenuType type) {
  PieceSprites::Register();
  engine::GameObject* go = engine::GameObject::Create("ButtonOption", parent);
  go->SetLayer(parent->Layer());
  engine::RectTransform::Of(go)->SetSizeDelta({96, 96});
  go->AddComponent<engine::Image>("ui/round");
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  engine::GameObject* gear = engine::GameObject::Create("Gear", go);
  gear->SetLayer(parent->Layer());
  engine::RectTransform::Of(gear)->SetSizeDelta({64, 64});
  // The gear lies over the round image, so it must not catch taps meant for the button.
  gear->AddComponent<engine::Image>("icon/gear")->raycastTarget = false;
  auto* option = go->AddComponent<UIOptionButton>();
  option->optionMenuType = type;
  // The listener holds a weak reference, so a click that comes after the component is gone does
  // nothing.
  const engine::WeakRef<UIOptionButton> self(option);
  button->onClick.AddListener([self] {
    if (UIOptionButton* live = self.Get()) live->OnPressMainButton();
  });
  return option;
}
