#pragma once
// A popup test with the purchase store started: the pack popups are opened
// by kind, their buttons tapped, and the store's answers scripted.
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "platform/StoreLocal.h"
#include "services/IAPManager.h"
#include "support/AppEventLog.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"

class PackPopupTest : public ProfilePopupTest {
 protected:
  void SetUp() override {
    ProfilePopupTest::SetUp();
    platform::LocalStore::ScriptInitialize(platform::LocalStore::InitAnswer::Succeed);
    IAPManager::Instance()->Initialize();
    engine::Engine::StepFrames(3);
  }

  template <class T>
  T* OpenPopup(PopupType kind) {
    auto* popup = dynamic_cast<T*>(popups->Open(kind));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return popup;
  }

  // Taps the open popup's buy button with the store's answer scripted; the
  // store answers within a few frames. Returns the store's writes meanwhile.
  int Buy(PopupType kind, platform::LocalStore::PurchaseAnswer answer = platform::LocalStore::PurchaseAnswer::Succeed) {
    int writes = 0;
    platform::LocalStore::ScriptPurchase(answer);
    engine::Prefs::SetAfterWriteForTests([&writes] { ++writes; });
    const bool pressed = popuptest::Press(kind, "ButtonBuy");
    engine::Engine::StepFrames(3);
    engine::Prefs::SetAfterWriteForTests(nullptr);
    return pressed ? writes : -1;
  }

  int32_t Stock(BoosterType kind) const { return profile->BoosterCount[static_cast<size_t>(kind)]; }

  // The last event of that name in the analytics log, or nullptr.
  static const tests::AppEvent* LastEvent(const std::string& name) {
    const tests::AppEvent* found = nullptr;
    for (const auto& e : tests::AppEvents())
      if (e.name == name) found = &e;
    return found;
  }
};
