#pragma once
// Every test starts from a fresh engine: no scenes, objects, routines or
// tweens, the clock at zero and the random sources at their start seeds.
#include <gtest/gtest.h>

#include "engine/Engine.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }
};
