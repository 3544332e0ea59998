#pragma once
// Finds the open popups and presses their buttons as a player would: a tap
// at the button's screen position through the event system.
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteSet.h"
#include "services/CM_main.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace popuptest {

// Long enough for the scale-in and every child pop of a plain view.
constexpr int kSettleFrames = 35;

inline void EnsureEventSystem() {
  if (engine::EventSystem::Current() == nullptr)
    engine::GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())
        ->AddComponent<engine::EventSystem>();
}

// The topmost open popup of the kind, or nullptr.
inline Popup* Find(PopupType type) {
  Popup* found = nullptr;
  for (Popup* popup : PopupManager::Instance()->OpenedPopups())
    if (popup->m_PopupType == type) found = popup;
  return found;
}

inline engine::GameObject* FindDeep(engine::GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->Child(i);
    if (child->Name() == name) return child;
    if (engine::GameObject* deeper = FindDeep(child, name)) return deeper;
  }
  return nullptr;
}

// On screen, the two objects' rects share more than an edge.
inline bool Overlap(engine::GameObject* a, engine::GameObject* b) {
  const engine::Rect r = engine::RectTransform::Of(a)->ScreenRect();
  const engine::Rect q = engine::RectTransform::Of(b)->ScreenRect();
  return r.x < q.x + q.width && q.x < r.x + r.width && r.y < q.y + q.height && q.y < r.y + r.height;
}

inline void TapAt(engine::Vec2 at) {
  EnsureEventSystem();
  engine::Input::QueueMouseButton(0, true, at);
  engine::Input::QueueMouseButton(0, false, at);
  engine::Engine::Step();
}

inline void Tap(engine::GameObject* go) {
  const engine::Rect r = engine::RectTransform::Of(go)->ScreenRect();
  TapAt({r.x + r.width / 2, r.y + r.height / 2});
}

// The list client as a loaded list leaves it: a promoted title with its
// banner (a picture of stripes) and its store page.
inline void LoadPromotionList() {
  engine::SpriteImage banner;
  banner.width = 48;
  banner.height = 32;
  for (int y = 0; y < banner.height; ++y)
    for (int x = 0; x < banner.width; ++x) {
      const bool stripe = ((x + y) / 6) % 2 == 0;
      banner.rgba.insert(banner.rgba.end(), {static_cast<uint8_t>(stripe ? 250 : 90), static_cast<uint8_t>(120 + 3 * y),
                                             static_cast<uint8_t>(stripe ? 60 : 200), 255});
    }
  engine::SpriteSet::SetImage("cm/banner", banner);
  CM_main::isCrossPromotionSuceess = true;
  CM_main::CM_LageBanner = "cm/banner";
  CM_main::TargetProjectCode = "OTHER_TITLE";
  CM_main::TargetAppUrl = "https://store.example/other";
}

// Lets the open popups settle, then taps the named button ("ButtonOK",
// "ButtonNo", "ButtonClose") of the open popup of the kind. False when
// there is no such popup or button.
inline bool Press(PopupType type, std::string_view button) {
  EnsureEventSystem();
  engine::Engine::StepFrames(kSettleFrames);
  Popup* popup = Find(type);
  engine::GameObject* target = popup != nullptr ? FindDeep(popup->gameObject(), button) : nullptr;
  if (target == nullptr || !target->ActiveInHierarchy()) return false;
  Tap(target);
  return true;
}

}  // namespace popuptest
