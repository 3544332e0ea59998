/*
 * Passes text to the engine's clipboard and shows toasts as short-lived canvas objects. ShowToast
 * builds a holder with a text child, keeps it in the weak reference `toast` and starts a routine
 * on the holder that destroys it when its time is up. The next ShowToast finds a toast still
 * showing through that same reference.
 */
#include "foundation/AndroidNativeUtils.h"

#include "engine/Canvas.h"
#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Text.h"

static const engine::ClassStateReset kClassStateReset{"AndroidNativeUtils", &AndroidNativeUtils::ResetClassState};

namespace {

// Above every popup canvas.
constexpr int kToastSortingOrder = 30000;

// Waits in unscaled time, so a toast also goes away while game time is slowed or stopped.
engine::Routine EndToast(engine::GameObject* holder) {
  co_await engine::WaitUnscaledSeconds{AndroidNativeUtils::kToastSeconds};
  engine::GameObject::Destroy(holder);
}

}  // namespace

void AndroidNativeUtils::SetTextToClipboard(const std::string& text) { engine::Clipboard::SetText(text); }

void AndroidNativeUtils::ShowToast(const std::string& message) {
  // The reference gives null once the earlier toast is gone, so only a live one is destroyed.
  if (engine::GameObject* old = toast.Get()) engine::GameObject::Destroy(old);
  // In the never-unloaded scene, so a scene change does not cut it short.
  engine::GameObject* holder = engine::GameObject::CreateIn("Toast", engine::SceneManager::Persistent());
  auto* canvas = holder->AddComponent<engine::Canvas>();
  canvas->raycastTarget = false;
  canvas->SetSortingOrder(kToastSortingOrder);
  engine::RectTransform::Of(holder);
  engine::GameObject* label = engine::GameObject::Create("ToastText", holder);
  engine::RectTransform* rect = engine::RectTransform::Of(label);
  rect->SetAnchors({0.5f, 0.15f}, {0.5f, 0.15f});
  rect->SetSizeDelta({640, 96});
  auto* text = label->AddComponent<engine::Text>(message);
  text->fontSize = 32;
  toast = holder;
  holder->StartRoutine(EndToast(holder));
}

engine::GameObject* AndroidNativeUtils::CurrentToast() { return toast.Get(); }

// Drops the reference only; the holder itself is not destroyed here.
void AndroidNativeUtils::ResetClassState() { toast.Reset(); }
