#pragma once
// Where an HTTP request stands. Finished means an answer came (whatever its
// status code); the last four are the ends without one.
namespace platform {

enum class HttpRequestState : int {
  Initial = 0,     // made, not sent
  Queued = 1,      // not used by this client; kept so the names match the callers'
  Processing = 2,  // sent, no end yet
  Finished = 3,
  Error = 4,
  Aborted = 5,
  ConnectionTimedOut = 6,
  TimedOut = 7,
};

}  // namespace platform
