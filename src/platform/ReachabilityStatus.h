#pragma once
// What the reachability monitor knows of the network. Only Offline keeps
// game-server requests back; the others let them through.
namespace platform {

enum class ReachabilityStatus : int {
  Offline = 0,              // no network, or no reading taken yet
  PendingVerification = 1,  // the device has a network; the check is under way
  Error = 2,                // the check could not be made (no answer)
  Mismatch = 3,             // an answer came, but not the expected one (a captive portal, say)
  NetVerified = 4,          // the check's answer was the expected one
};

}  // namespace platform
