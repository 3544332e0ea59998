/*
 * Listens to the reachability monitor from Start to OnDestroy, logs its status changes and
 * restarts a failed store once the network is verified. The static queries read the monitor
 * through the instance's public pointer, while the listener side keeps its own copy of it in
 * listenedTo_.
 */
#include "foundation/IRVManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

IRVManager::Hooks IRVManager::hooks;
static const engine::ClassStateReset kClassStateReset{"IRVManager", &IRVManager::ResetClassState};

namespace {

const char* StatusName(platform::ReachabilityStatus status) {
  switch (status) {
    case platform::ReachabilityStatus::Offline: return "Offline";
    case platform::ReachabilityStatus::PendingVerification: return "PendingVerification";
    case platform::ReachabilityStatus::Error: return "Error";
    case platform::ReachabilityStatus::Mismatch: return "Mismatch";
    case platform::ReachabilityStatus::NetVerified: return "NetVerified";
  }
  return "?";
}

// An unset hook answers false, so a table without isStoreInitFailed does not lead to a restart.
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }

}  // namespace

int IRVManager::CurrentNetStatus() {
  const platform::ReachabilityMonitor* monitor = Instance()->internetReachabilityVerifier;
  return static_cast<int>(monitor != nullptr ? monitor->Status() : platform::ReachabilityStatus::Offline);
}

bool IRVManager::IsFirstReadingTaken() {
  const platform::ReachabilityMonitor* monitor = Instance()->internetReachabilityVerifier;
  // True without a monitor, so that a caller waiting for the first reading is not held up forever.
  return monitor == nullptr || monitor->HasFirstReading();
}

void IRVManager::Start() {
  // Remembered apart from the public pointer, so OnDestroy removes the listener from the monitor
  // it was added to even if that pointer has changed since.
  listenedTo_ = internetReachabilityVerifier;
  if (listenedTo_ == nullptr) return;
  listenerId_ = listenedTo_->AddStatusChangedListener(
      [this](platform::ReachabilityStatus status) { OnStatusChanged(status); });
}

void IRVManager::OnDestroy() {
  // The listener captures this, so it must be gone before the object is.
  if (listenedTo_ != nullptr) listenedTo_->RemoveStatusChangedListener(listenerId_);
  listenedTo_ = nullptr;
}

void IRVManager::OnStatusChanged(platform::ReachabilityStatus status) {
  std::string line = std::string("reachability status: ") + StatusName(status);
  if (status == platform::ReachabilityStatus::Error) line += " (" + listenedTo_->LastError() + ")";
  engine::Log::Info(line);
  // A store that could not start for want of a network gets another go.
  if (status == platform::ReachabilityStatus::NetVerified && !Ask(hooks.isStoreInitialized) &&
      Ask(hooks.isStoreInitFailed) && hooks.initializeStore)
    hooks.initializeStore();
}
