#pragma once
// The game's view of the reachability monitor: its status gates every
// game-server request, and the start-up sync waits for its first reading.
// One lives in the first scene, on the monitor's own object; the monitor is
// set on it before it starts. Without a monitor the status stays Offline and
// there is no reading to wait for.
//
// On a change to NetVerified it starts the purchase store again when the
// store's last start failed.
#include <functional>
#include <vector>

#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "platform/ReachabilityMonitor.h"

class IRVManager : public MonoSingleton<IRVManager> {
 public:
  // The monitor, not owned: a component of the same object, or a test's own.
  platform::ReachabilityMonitor* internetReachabilityVerifier = nullptr;

  // The purchase store, which sits above. Unset: there is no store, and
  // nothing is started again.
  struct Hooks {
    // IAPManager.IsStoreInitialized and IsStoreInitFailed.
    std::function<bool()> isStoreInitialized;
    std::function<bool()> isStoreInitFailed;
    // IAPManager.Initialize.
    std::function<void()> initializeStore;

    std::vector<HookState> States() const {
      return {HOOK_STATE(isStoreInitialized), HOOK_STATE(isStoreInitFailed), HOOK_STATE(initializeStore)};
    }
  };
  static Hooks hooks;

  // The monitor's status as its number (ReachabilityStatus); Offline (0)
  // without a monitor.
  static int CurrentNetStatus();
  // Whether the monitor has taken its first reading; true without a monitor.
  static bool IsFirstReadingTaken();

  void Start() override;
  void OnDestroy() override;

  static void ResetClassState() { hooks = Hooks{}; }

 private:
  void OnStatusChanged(platform::ReachabilityStatus status);

  platform::ReachabilityMonitor* listenedTo_ = nullptr;
  int listenerId_ = 0;
};
