/*
 * Keeps the network status with its listeners and tells them of changes. A reading passes through
 * SetStatus, which records the failure reason first, so LastError() can change without a call to
 * the listeners.
 */
#include "platform/ReachabilityMonitor.h"

namespace platform {

int ReachabilityMonitor::AddStatusChangedListener(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ReachabilityMonitor::RemoveStatusChangedListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ReachabilityMonitor::SetStatus(ReachabilityStatus status, std::string_view error) {
  firstReading_ = true;
  const std::string_view reason = status == ReachabilityStatus::Error ? error : std::string_view();
  if (lastError_ != reason) lastError_.assign(reason);
  if (status == status_) return;
  status_ = status;
  // A listener may add or remove listeners; walk a copy.
  const auto listeners = listeners_;
  // Because this is a copy, a listener removed during the walk is still called this time, and one
  // added waits for the next change.
  for (const auto& [id, listener] : listeners)
    if (listener) listener(status);
}

}  // namespace platform
