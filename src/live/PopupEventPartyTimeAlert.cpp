/*
 * Builds and runs a popup with a three-step gauge and, unless isUnLimit is set, a line with the
 * time left. BuildView creates the widgets and fills listItems; Start sets the gauge once from the
 * AchievementGoalCount in userData and starts the routine that refreshes the time. The OK button
 * goes through OnEventOK, which stops that routine before the base class handles the press.
 */
#include "live/PopupEventPartyTimeAlert.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "live/UserLocalPartyTime.h"
#include "ui/PopupWidgets.h"

namespace {

namespace w = popupwidgets;
using engine::GameObject;

void Off(engine::ParticleSystem* particles) {
  if (particles == nullptr) return;
  particles->Stop();
  particles->gameObject()->SetActive(false);
}

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

}  // namespace

void PopupEventPartyTimeAlert::Start() {
  PopupCombination::Start();
  if (objTimeLimit != nullptr) objTimeLimit->SetActive(!isUnLimit);
  SetOpenGauge();
  if (!isUnLimit) timeText_ = StartRoutine(TickTimeText());
}

// With no userData the count is 0, and as the step ids start at 1 every badge shows closed. With a
// count of 2, steps 1 and 2 show objOpen, step 3 shows objClose, and only step 2 plays the
// opening, since its id equals the count.
void PopupEventPartyTimeAlert::SetOpenGauge() {
  const int reached = userData != nullptr ? userData->AchievementGoalCount : 0;
  if (slider != nullptr) slider->SetValueWithoutNotify(static_cast<float>(reached));
  for (const StepItem& item : listItems) {
    const bool open = item.stepId <= reached;
    if (item.objOpen != nullptr) item.objOpen->SetActive(open);
    if (item.objClose != nullptr) item.objClose->SetActive(!open);
    Off(item.particalShield);
    Off(item.particalExplosion);
    if (item.aniOpen == nullptr) continue;
    item.aniOpen->SetEnabled(open);
    if (open && item.stepId == reached) item.aniOpen->Play(kOpenState);
  }
}

void PopupEventPartyTimeAlert::SetTimeText() {
  if (txtLeftTime == nullptr) return;
  const std::string left = userData != nullptr ? userData->GetRemainTimeToString() : "";
  const std::string text = Text("CONTINUOUS_CLEAR_EVENT_REMAIN_TIME") + " : " + left;
  // SetTimeText runs every second, so the label is written only when its text has changed.
  if (txtLeftTime->text != text) txtLeftTime->text = text;
}

// Shows the time at once, then again after each unscaled second, so a changed time scale does not
// alter the pace. The loop has no end of its own: OnEventOK stops it through timeText_.
engine::Routine PopupEventPartyTimeAlert::TickTimeText() {
  for (;;) {
    SetTimeText();
    co_await engine::WaitUnscaledSeconds{1};
  }
}

void PopupEventPartyTimeAlert::OnEventOK() {
  timeText_.Stop();
  PopupCombination::OnEventOK();
}

void PopupEventPartyTimeAlert::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({600, 700});
  auto* popup = root.AddComponent<PopupEventPartyTimeAlert>();
  popup->strTitle = Text("POPUP_PARTY_TIME_TITLE");
  // The gauge: a bar under three step badges.
  GameObject* gauge = w::Box("slider", &root, {0, 60}, {440, 28});
  gauge->AddComponent<engine::Image>("ui/button/blue")->raycastTarget = false;
  engine::RectTransform* fill = w::FillImage("Fill", gauge, "ui/button/green");
  popup->slider = gauge->AddComponent<engine::Slider>();
  popup->slider->fillRect = fill;
  popup->slider->SetMinValue(0);
  popup->slider->SetMaxValue(3);
  popup->slider->SetInteractable(false);
  for (int step = 1; step <= 3; ++step) {
    // The badges stand at thirds of the 440-wide bar, whose range is 0 to 3: step 1 is at -220 +
    // 146.67 = -73.33 and step 3 at 220.01, the bar's right end.
    GameObject* badge = w::Box("Step" + std::to_string(step), &root, {-220.0f + 146.67f * step, 60}, {84, 84});
    StepItem item;
    item.stepId = step;
    item.objClose = w::Icon("objClose", badge, {0, 0}, {84, 84}, "ui/round")->gameObject();
    item.objClose->GetComponent<engine::Image>()->SetColor({0.55f, 0.5f, 0.6f, 1});
    item.objOpen = w::Icon("objOpen", badge, {0, 0}, {84, 84}, "event/party")->gameObject();
    item.aniOpen = item.objOpen->AddComponent<engine::Animator>();
    item.aniOpen->AddState("Idle");
    item.aniOpen->AddState(kOpenState, 0.5, "Idle");
    item.aniOpen->SetDefaultState("Idle");
    popup->listItems.push_back(item);
  }
  popup->objTimeLimit = w::Box("objTimeLimit", &root, {0, -70}, {480, 60});
  popup->txtLeftTime = w::Label("txtLeftTime", popup->objTimeLimit, "", 32, w::kInk);
  // The button holds a weak reference, so a press after the popup is gone does nothing.
  const engine::WeakRef<PopupEventPartyTimeAlert> self(popup);
  w::PressButton("ButtonOK", &root, {0, -230}, {300, 110}, "green", Text("BUTTON_OK"), 44, [self] {
    if (PopupEventPartyTimeAlert* live = self.Get()) live->OnEventOK();
  });
}
