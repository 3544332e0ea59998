/*
 * Runs a popup's life on screen: it stores the answers given to Open, animates the view and its
 * children in, and on an answer closes through PopupManager and runs the stored action.
 * StartPopupTween scales the whole view, works out the delays and then starts the children group
 * by group. The delays build on tweeningMaxDelay, so they must be computed before
 * StartTweeningObjects runs.
 */
#include "ui/Popup.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/GlobalSetting.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {
// An object already being destroyed counts as gone, even while its reference still resolves.
engine::GameObject* Live(const engine::WeakRef<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go != nullptr && !go->IsDestroying() ? go : nullptr;
}
bool LiveAndActive(const engine::WeakRef<engine::GameObject>& ref) {
  engine::GameObject* go = Live(ref);
  return go != nullptr && go->ActiveSelf();
}
}  // namespace

void Popup::Start() {
  // A view that is kept between uses gets its Start just once, so it animates from OnEnable at
  // every activation instead; the two conditions are opposites, so one activation does not start
  // the tween twice.
  if (!DontDestroy) StartPopupTween();
}

void Popup::OnEnable() {
  if (DontDestroy) StartPopupTween();
}

void Popup::Open(PopupType popupType, Action actionEvent, Action actionNegativeEvent, Action actionCloseEvent,
                 bool holdOK, bool holdNegative) {
  m_PopupType = popupType;
  eventOK = std::move(actionEvent);
  eventNegative = std::move(actionNegativeEvent);
  eventClose = std::move(actionCloseEvent);
  holdEventOK = holdOK;
  holdEventNegative = holdNegative;
}

void Popup::SoundPlayShow() {
  if (m_PopupType != PopupType::PopupRewardItems) SoundSFX::Play(SFXIndex::ZoomPopupShow);
}

void Popup::SoundPlayHide() {}

// The action is taken before closing: a destroyed view must not be read after.
void Popup::OnEventOK() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  const Action action = eventOK;
  // With the hold flag set the popup stays open and the action still runs; whoever set the flag
  // has to close it.
  if (!holdEventOK) PopupManager::Instance()->Close();
  if (action) action();
}

void Popup::OnEventNegative() {
  const Action action = eventNegative;
  if (!holdEventNegative) PopupManager::Instance()->Close();
  if (action) action();
}

void Popup::OnEventClose() {
  SoundSFX::Play(SFXIndex::PopupHideAfterClick);
  const Action action = eventClose;
  PopupManager::Instance()->Close();
  if (action) action();
}

void Popup::StartPopupTween() {
  PopupOpenDateTime = engine::Clock::Now();
  if (ShowOpenCloseTweenEffect) {
    // The frame rate is raised for the scale-in and lowered again on completion, the latter just
    // in the game scene.
    engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
    engine::GameObject* view = gameObject();
    orgScale = view->LocalScale();
    view->SetLocalScale({0, 0, 0});
    const engine::WeakRef<Popup> self(this);
    engine::Tweens::Scale(view, orgScale, tweenTimeToOpen)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
          Popup* popup = self.Get();
          if (popup == nullptr) return;
          popup->gameObject()->SetLocalScale(popup->orgScale);
          if (SceneControlManager::CurrentSceneType == SceneType::Game)
            engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
        });
  }
  // Hidden or destroyed children do not count, so they cannot hold up the groups that wait for the
  // longest delay.
  tweeningMaxDelay = 0;
  for (const TweeningPopupObject& t : tweeningObjects)
    if (LiveAndActive(t.obj)) tweeningMaxDelay = std::max(tweeningMaxDelay, t.delay);
  // Each visible list entry adds 0.1 s: a longest delay of 0.4, no list delay and three entries
  // give about 0.7.
  totalListDelay = tweeningMaxDelay + listTweenObjectsDelay;
  for (const auto& obj : ListTweenObjects)
    if (LiveAndActive(obj)) totalListDelay += 0.1f;
  StartTweeningObjects();
}

void Popup::TweenScaleObject(engine::GameObject* obj, float duration, float delay) {
  // The scale is remembered at the first tween alone. A later run may find the object at zero or
  // half grown, and would otherwise take that as its full size.
  auto [it, first] = dicTweeningBaseScale.try_emplace(obj, obj->LocalScale());
  (void)first;
  obj->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(obj, it->second, duration)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .SetDelay(delay + (ShowOpenCloseTweenEffect ? 0.2f : 0.0f));
}

// The groups follow one another: default buttons at once, timed objects at their own delays, then
// close buttons and list entries 0.1 s after the longest of those, the list with its extra delay
// on top.
void Popup::StartTweeningObjects() {
  for (const auto& obj : DefaultTweeningButtons)
    if (LiveAndActive(obj)) TweenScaleObject(obj.Get(), 0.3f, 0);
  if (!DefaultTweeningButtons.empty()) SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow);

  for (const TweeningPopupObject& t : tweeningObjects)
    if (LiveAndActive(t.obj)) TweenScaleObject(t.obj.Get(), t.duration, t.delay);
  if (!tweeningObjects.empty())
    SoundSFX::PlayCapDelay(this, tweeningObjects.front().delay, SFXIndex::PopupOpenEffectMid);

  for (const auto& obj : CloseTweeningButtons)
    if (LiveAndActive(obj)) TweenScaleObject(obj.Get(), 0.3f, tweeningMaxDelay + 0.1f);
  if (!CloseTweeningButtons.empty())
    SoundSFX::PlayCapDelay(this, tweeningMaxDelay + 0.2f, SFXIndex::PopupOpenEffectHigh);

  float delay = tweeningMaxDelay + 0.1f + listTweenObjectsDelay;
  for (size_t i = 0; i < ListTweenObjects.size(); ++i) {
    // A skipped entry does not advance the delay, so the visible ones follow each other without a
    // gap.
    if (!LiveAndActive(ListTweenObjects[i])) continue;
    TweenScaleObject(ListTweenObjects[i].Get(), 0.3f, delay);
    const bool last = i + 1 == ListTweenObjects.size();
    SoundSFX::PlayCapDelay(this, delay, last ? SFXIndex::PopupOpenEffectLow : SFXIndex::PopupOpenEffectHigh);
    delay += 0.1f;
  }
}

void Popup::ChangeLayout(LayoutType type) {
  // Everything is hidden first, then each entry of the wanted type is shown; several entries may
  // share a type.
  for (const auto& obj : layoutObjects)
    if (engine::GameObject* go = Live(obj)) go->SetActive(false);
  for (const PopupLayout& layout : layouts) {
    if (layout.type != type) continue;
    engine::GameObject* go = Live(layout.obj);
    if (go == nullptr) continue;
    go->SetActive(true);
    // All four values at zero mean that the object keeps the place and size it already has.
    if (layout.posAndScale.IsZero()) continue;
    go->SetLocalPosition({layout.posAndScale.x, layout.posAndScale.y, 0});
    engine::RectTransform::Of(go)->SetSizeDelta({layout.posAndScale.z, layout.posAndScale.w});
  }
}

void Popup::SetLayout(LayoutType type, engine::GameObject* obj, PopupPosAndScale posAndScale) {
  layouts.push_back({type, obj, posAndScale});
}
