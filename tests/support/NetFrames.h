#pragma once
// Stepping headless frames while HTTP transfers run. The transfer needs real
// time, so each frame first waits (at most one frame step) for the network;
// with nothing in flight the frames run at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/HttpClient.h"

namespace nettest {

// Steps frames until `done` holds (checked before each frame); the frames
// stepped, or -1 when it did not hold within maxFrames. A frame that begins
// with a transfer in flight does not count against maxFrames for the first
// kNetPatienceSeconds of wall time: a loaded machine may answer a loopback
// request slowly, and the game's own request timeouts run on the wall clock.
inline constexpr double kNetPatienceSeconds = 30;

inline int StepFramesUntil(const std::function<bool()>& done, int maxFrames = 500) {
  const auto patience = std::chrono::steady_clock::now() + std::chrono::duration<double>(kNetPatienceSeconds);
  int counted = 0;
  for (int frame = 0;; ++frame) {
    if (done()) return frame;
    const bool inFlight =
        platform::HttpClient::ActiveCount() > 0 && std::chrono::steady_clock::now() < patience;
    if (!inFlight) {
      if (counted >= maxFrames) return -1;
      ++counted;
    }
    platform::HttpClient::WaitForActivity(engine::Time::FixedStep());
    engine::Engine::Step();
  }
}

// Steps `frames` frames, each waiting for the network as above.
inline void StepNetFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    platform::HttpClient::WaitForActivity(engine::Time::FixedStep());
    engine::Engine::Step();
  }
}

// Steps frames until `requests` have reached `server` and every transfer
// has ended, then two more, so that any callback due has run.
template <class Server>
void SettleAfter(const Server& server, size_t requests) {
  ASSERT_GE(StepFramesUntil([&] { return server.RequestCount() >= requests && platform::HttpClient::ActiveCount() == 0; }),
            0);
  StepNetFrames(2);
}

}  // namespace nettest
