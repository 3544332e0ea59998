// A screen on which nothing changes costs next to nothing: its frames make
// no heap allocation, in the lobby and in a level with its HUD.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/AppState.h"
#include "board/GameMain.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/UiHitLists.h"
#include "engine/StoreTestSupport.h"
#include "platform/HttpClient.h"
#include "support/AllocCounter.h"
#include "support/EngineFixture.h"
#include "support/LobbyProbe.h"

namespace {

class FrameAtRestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    engine::Clock::SetFixed({2026, 6, 15, 12, 0, 0});
    lobbytest::InstallOfflineGame();
    lobbytest::LoadBootScene();
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // The heap allocations of `frames` frames, the input system's included.
  static uint64_t AllocationsOver(int frames) {
    const uint64_t before = testalloc::Count();
    for (int i = 0; i < frames; ++i) engine::Engine::Step();
    return testalloc::Count() - before;
  }
  storetest::TempFolder data;
};

}  // namespace

TEST_F(FrameAtRestTest, TheLobbyAtRestAllocatesNothing) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  lobbytest::CloseOffer();
  engine::Engine::StepFrames(100);
  EXPECT_EQ(AllocationsOver(300), 0u);
}

TEST_F(FrameAtRestTest, ALevelAtRestWithItsHudAllocatesNothing) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  ASSERT_TRUE(lobbytest::Play(1));
  engine::Engine::StepFrames(400);
  ASSERT_NE(GameMain::main, nullptr);
  ASSERT_TRUE(GameMain::main->isPlaying);
  ASSERT_TRUE(GameMain::main->CanINextTurn());
  // The turn loop keeps waiting for the next move in short routines of its
  // own, whose frames come from the heap in a sanitizer build.
  if (!engine::Routine::kFramesPooled) GameMain::main->StopAllRoutines();
  EXPECT_EQ(AllocationsOver(300), 0u);
}

TEST_F(FrameAtRestTest, RaycastsOverALevelsHudAllocateNothing) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  ASSERT_TRUE(lobbytest::Play(1));
  engine::Engine::StepFrames(400);
  std::vector<engine::RaycastResult> hits;
  hits.reserve(256);
  engine::UiHitLists::Raycast({360, 640}, hits);  // puts the lists in order once
  const uint64_t before = testalloc::Count();
  size_t hit = 0;
  for (float y = 0; y < 1280; y += 40)
    for (float x = 0; x < 720; x += 40) {
      engine::UiHitLists::Raycast({x, y}, hits);
      hit += hits.size();
    }
  EXPECT_EQ(testalloc::Count() - before, 0u);
  EXPECT_GT(hit, 0u) << "the HUD is hit somewhere";
}
