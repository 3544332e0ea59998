#pragma once
// Stepping headless frames while HTTP transfers run. The transfer needs real
// time, so each frame first waits (at most one frame step) for the network;
// with nothing in flight the frames run at once.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/HttpClient.h"

namespace nettest {

// Steps frames until `done` holds (checked before each frame); the frames
// stepped, or -1 when it did not hold within maxFrames.
inline int StepFramesUntil(const std::function<bool()>& done, int maxFrames = 500) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return frame;
    platform::HttpClient::WaitForActivity(engine::Time::FixedStep());
    engine::Engine::Step();
  }
  return done() ? maxFrames : -1;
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
