#pragma once
// Where an HTTP request stands. Finished means an answer came (whatever its
// status code); the last four are the ends without one.
namespace platform {

enum class HttpRequestState : int {
  Initial = 0,     // made, not sent
  Queued = 1,      // never used here: a request starts as soon as it is sent
  Processing = 2,  // sent, no end yet
  Finished = 3,
  Error = 4,
  Aborted = 5,
  ConnectionTimedOut = 6,
  TimedOut = 7,
};

}  // namespace platform
