#pragma once
// A network reachability monitor: a status, Offline until the first reading,
// and a change event. The real one is InternetReachabilityVerifier; tests
// and tools use ManualReachabilityMonitor.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ReachabilityStatus.h"

namespace platform {

class ReachabilityMonitor {
 public:
  using Listener = std::function<void(ReachabilityStatus)>;

  virtual ~ReachabilityMonitor() = default;

  ReachabilityStatus Status() const { return status_; }
  // Whether the first reading has been taken: an Offline status before it
  // says nothing yet, after it the device has no network.
  bool HasFirstReading() const { return firstReading_; }
  // Why the last check failed; "" unless the status is Error.
  const std::string& LastError() const { return lastError_; }

  // Called after every change of the status, with the new one, in the order
  // added. The id removes it again.
  int AddStatusChangedListener(Listener listener);
  void RemoveStatusChangedListener(int id);

 protected:
  ReachabilityMonitor() = default;
  // Sets the status, which counts as a reading; listeners hear of it only
  // when it changed. The same reason again copies nothing, so a monitor
  // that keeps failing the same way allocates nothing at rest.
  void SetStatus(ReachabilityStatus status, std::string_view error = {});

 private:
  ReachabilityStatus status_ = ReachabilityStatus::Offline;
  std::string lastError_;
  bool firstReading_ = false;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// A monitor whose status is set by hand.
class ManualReachabilityMonitor : public ReachabilityMonitor {
 public:
  void Set(ReachabilityStatus status, std::string_view error = {}) { SetStatus(status, error); }
};

}  // namespace platform
