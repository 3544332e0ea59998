#pragma once
// Every test starts from a fresh engine: no scenes, objects, routines or
// tweens, the clock at zero and the random sources at their start seeds; the
// social SDK is up, as the game's start-up brings it up, so analytics events
// reach its log (platform::SocialSdk::LoggedEvents).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/SocialSdk.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    platform::SocialSdk::Init();
  }
  void TearDown() override { engine::Engine::Reset(); }
};
