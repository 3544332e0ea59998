/*
 * Dresses a popup in the shared frame at its first frame. The frame copy is made under the popup,
 * its first button is wired to the close event or hidden, and the title and description labels are
 * filled, a language key winning over a plain string. A derived class sets its strings and
 * showCloseButton before this Start runs, since they are read only once here.
 */
#include "ui/PopupCombination.h"

#include "data/ServerDataTable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"

void PopupCombination::Awake() { gameObject()->SetActive(true); }

void PopupCombination::Start() {
  if (engine::GameObject* frame = engine::Templates::Instantiate(PopupViews::kFrameTemplate, gameObject())) {
    frame->SetLocalPosition({0, 0, 0});
    frame->SetAsFirstSibling();
    const auto buttons = frame->GetComponentsInChildren<engine::Button>(true);
    if (!buttons.empty()) {
      engine::Button* close = buttons.front();
      if (showCloseButton) {
        const engine::WeakRef<PopupCombination> self(this);
        close->onClick.AddListener([self] {
          if (PopupCombination* popup = self.Get()) popup->OnEventClose();
        });
        engine::GameObject* button = close->gameObject();
        const engine::Vec3 scale = button->LocalScale();
        // The button starts at nothing and grows back to its own scale after the delay: with both
        // tween fields at 0 that is 0.3 seconds with the open tween and 0.1 without.
        button->SetLocalScale({0, 0, 0});
        const float delay = tweeningMaxDelay + totalListDelay + 0.1f + (ShowOpenCloseTweenEffect ? 0.2f : 0.0f);
        engine::Tweens::Scale(button, scale, 0.3).SetEase(engine::Ease::OutBack).SetUpdate(true).SetDelay(delay);
      } else {
        close->gameObject()->SetActive(false);
        PopupManager::Instance()->DisableBackCloseEvent();
      }
    }
    const auto labels = frame->GetComponentsInChildren<engine::Text>(true);
    if (!labels.empty()) {
      title_ = labels.front();
      if (!keyTextTitle.empty()) ServerDataTable::Instance()->SetLangValue(title_, keyTextTitle);
      else if (!strTitle.empty()) title_->text = strTitle;
    }
  }
  if (TextDesc != nullptr) {
    if (!keyTextDesc.empty()) ServerDataTable::Instance()->SetLangValue(TextDesc, keyTextDesc);
    else if (!strDesc.empty()) TextDesc->text = strDesc;
  }
  Popup::Start();
}
