/*
 * Runs the overlay shown while a booster is aimed, changing the registered bar buttons as it comes
 * and goes. RegistBoosterButton fills two lists in step, and a button's place in them is the
 * uiIndex that TurnOnOnlyOneBoosterUI takes. OnEnable hides the badges; OnDisable makes the
 * buttons pressable again and restores the badges, which ends the lock set by
 * TurnOnOnlyOneBoosterUI. Until a button has registered, both return at once.
 */
#include "ui/InGameUIBoosterUsingGuide.h"

#include <cmath>

#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteSet.h"
#include "engine/Text.h"

using engine::GameObject;

namespace {
GameObject* Badge(engine::Button* button) {
  return button != nullptr ? button->gameObject()->FindChild("Button_number") : nullptr;
}
}  // namespace

void InGameUIBoosterUsingGuide::RegistBoosterButton(engine::Button* _boosterButton, BoosterType kind) {
  boosterButtons.emplace_back(_boosterButton);
  // Pushed together with the button, so that kinds_[i] describes boosterButtons[i]; OnDisable
  // relies on it.
  kinds_.push_back(kind);
  registComplete = true;
}

void InGameUIBoosterUsingGuide::OnEnable() {
  if (!registComplete) return;
  for (auto& ref : boosterButtons)
    if (GameObject* badge = Badge(ref.Get())) badge->SetActive(false);
  if (const GameObject* top = boardTopLocalPositionAboutGuide.Get())
    engine::RectTransform::Of(gameObject())->SetSizeDelta({0, std::abs(top->LocalPosition().y)});
}

void InGameUIBoosterUsingGuide::OnDisable() {
  if (!registComplete) return;
  // Read only: a guide going down with the app makes no new profile.
  const auto* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  for (size_t i = 0; i < boosterButtons.size(); ++i) {
    engine::Button* button = boosterButtons[i].Get();
    if (button == nullptr) continue;
    button->SetInteractable(true);
    GameObject* badge = Badge(button);
    if (badge == nullptr) continue;
    bool shown = true;
    // Only the shuffle badge depends on stock, and it stays hidden when there is no profile; the
    // other badges always return.
    if (kinds_[i] == BoosterType::Shuffle)
      shown = profile != nullptr && profile->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)] != 0;
    badge->SetActive(shown);
  }
}

void InGameUIBoosterUsingGuide::SetIconImage(BoosterType boosterType) {
  const auto kind = static_cast<size_t>(boosterType);
  // A kind without a picture leaves the previous icon in place.
  if (kind >= SpriteBoosterIcon.size() || SpriteBoosterIcon[kind].empty()) return;
  for (engine::Image* image : {boosterIcon.Get(), boosterIconShadow.Get()}) {
    if (image == nullptr) continue;
    image->sprite = SpriteBoosterIcon[kind];
    // Native size: the picture's shape at the icon's height.
    engine::RectTransform* rect = engine::RectTransform::Of(image->gameObject());
    // The height is kept and only the width changes, so repeated calls do not drift: height 110 at
    // aspect 0.5 gives width 55.
    const float h = rect->SizeDelta().y;
    rect->SetSizeDelta({h * engine::SpriteSet::Aspect(image->sprite), h});
  }
}

void InGameUIBoosterUsingGuide::SetIconsEnabled(bool on) {
  for (engine::Image* image : {boosterIcon.Get(), boosterIconShadow.Get()})
    if (image != nullptr) image->SetEnabled(on);
}

void InGameUIBoosterUsingGuide::SetIconOn() { SetIconsEnabled(true); }
void InGameUIBoosterUsingGuide::SetIconOff() { SetIconsEnabled(false); }

void InGameUIBoosterUsingGuide::SetBackGroundOn() {
  if (GameObject* back = bg.Get()) back->SetActive(true);
}

void InGameUIBoosterUsingGuide::SetBackGroundOff() {
  if (GameObject* back = bg.Get()) back->SetActive(false);
}

void InGameUIBoosterUsingGuide::TurnOnOnlyOneBoosterUI(int uiIndex) {
  if (engine::Image* icon = boosterIcon.Get()) icon->gameObject()->SetActive(true);
  // A nudge too small to see makes the text lay itself out again.
  if (engine::Text* text = textGuide.Get()) {
    GameObject* go = text->gameObject();
    engine::Vec3 at = go->LocalPosition();
    at.x += static_cast<float>(tempDir) * 0.001f;
    go->SetLocalPosition(at);
    // The sign flips on each call, so the nudges cancel out in pairs instead of moving the text
    // away.
    tempDir = -tempDir;
  }
  for (size_t i = 0; i < boosterButtons.size(); ++i)
    if (engine::Button* button = boosterButtons[i].Get())
      button->SetInteractable(static_cast<int>(i) == uiIndex);
  GameObject* ring = circle.Get();
  if (ring == nullptr || uiIndex < 0 || static_cast<size_t>(uiIndex) >= boosterButtons.size()) return;
  if (engine::Button* button = boosterButtons[static_cast<size_t>(uiIndex)].Get()) {
    ring->SetActive(true);
    // World position, since the ring and the button may have different parents.
    ring->SetPosition(button->gameObject()->Position());
  }
}
