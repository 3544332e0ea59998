// A screen on which nothing changes costs next to nothing: its frames make
// no heap allocation, in the lobby and in a level with its HUD; and what a
// level will need later is made with its board.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppSetUp.h"
#include "app/AppState.h"
#include "app/InputReplay.h"
#include "board/AnimationAssistant.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SpriteSet.h"
#include "engine/StoreTestSupport.h"
#include "engine/Time.h"
#include "engine/UiHitLists.h"
#include "level/MapData.h"
#include "support/EventRows.h"
#include "platform/HttpClient.h"
#include "platform/InternetReachabilityVerifier.h"
#include "support/AllocCounter.h"
#include "support/EngineFixture.h"
#include "support/LobbyProbe.h"
#include "ui/UIManager.h"

namespace {

class FrameAtRestTest : public lobbytest::OfflineGameTest {
 protected:
  // The heap allocations of `frames` frames, the input system's included.
  static uint64_t AllocationsOver(int frames) {
    const uint64_t before = testalloc::Count();
    for (int i = 0; i < frames; ++i) engine::Engine::Step();
    return testalloc::Count() - before;
  }
};

}  // namespace

TEST_F(FrameAtRestTest, TheLobbyAtRestAllocatesNothing) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  lobbytest::CloseOffer();
  engine::Engine::StepFrames(100);
  EXPECT_EQ(AllocationsOver(300), 0u);
}

// The event icon's 0.1 s refresh and the record's tick allocate nothing.
TEST_F(FrameAtRestTest, TheLobbyWithARunningEventsIconAllocatesNothing) {
  engine::Clock::SetFixed({2026, 10, 25, 12, 0, 0, engine::DateTimeKind::Utc});
  ServerDataTable::Instance()->LoadTableSpecEvent({eventtest::HalloweenRow()});
  ASSERT_NE(lobbytest::ShowLobby(12, 0, 2), nullptr);
  lobbytest::CloseOffer();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotGame, "ButtonClose"));  // the free spin's own popup
  engine::Engine::StepFrames(100);
  ASSERT_NE(lobbytest::Lobby()->iconTargetRect->gameObject()->ChildCount(), 0u);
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

// Boards whose pieces hand effects back to their pools on a delay, or play
// their idle animations, while the board waits for a move: a pool's lists
// have room for every object it made, and the animation director keeps its
// lists, so a frame at rest allocates nothing.
class FrameAtRestLevelTest : public FrameAtRestTest, public testing::WithParamInterface<int> {};

TEST_P(FrameAtRestLevelTest, ABoardAtRestTakingEffectsBackAllocatesNothing) {
  InputReplay::StartLevel(GetParam(), 1);
  // Until a move would be taken, then a moment more.
  ASSERT_GE(engine::Engine::StepUntil(
                [] {
                  return GameMain::main != nullptr && AnimationAssistant::main != nullptr &&
                         !AnimationAssistant::main->Swaping() && ControlAssistant::CanSwipe();
                },
                1000),
            0);
  engine::Engine::StepFrames(25);
  if (!engine::Routine::kFramesPooled) GameMain::main->StopAllRoutines();
  // Four seconds; the frame that shows the idle hint is an event of its own.
  uint64_t allocations = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const bool hinted = GameMain::main->bestMove.has_value();
    const uint64_t made = AllocationsOver(1);
    if (hinted || !GameMain::main->bestMove.has_value()) allocations += made;
  }
  // In a sanitizer build the idle animations' routine frames come from the
  // heap: the frames still run there, for the sanitizers to watch.
  if (engine::Routine::kFramesPooled) {
    EXPECT_EQ(allocations, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameAtRestLevelTest, testing::Values(11, 36, 59));

// The app's lasting objects, the reachability monitor among them, on a
// device with a network and no address to verify it at (an offline run):
// the monitor reads the network every second and fails its check again
// every few seconds, all of it without allocating.
TEST_F(FrameAtRestTest, ALevelAtRestWithTheAppsReachabilityMonitorAllocatesNothing) {
  AppSetUp::MakeLasting();
  auto* monitor = engine::SceneManager::FindObjectOfType<platform::InternetReachabilityVerifier>();
  ASSERT_NE(monitor, nullptr);
  platform::InternetReachabilityVerifier::Options options = monitor->GetOptions();
  options.verificationUrl.clear();
  options.networkPresent = [] { return true; };
  monitor->SetOptions(options);
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  ASSERT_TRUE(lobbytest::Play(1));
  engine::Engine::StepFrames(400);
  ASSERT_NE(GameMain::main, nullptr);
  ASSERT_TRUE(GameMain::main->CanINextTurn());
  ASSERT_EQ(monitor->Status(), platform::ReachabilityStatus::Error);
  if (!engine::Routine::kFramesPooled) GameMain::main->StopAllRoutines();
  // Past a recheck and several readings.
  const int frames = static_cast<int>((options.recheckFailedSeconds + 1) / engine::Time::FixedStep());
  EXPECT_EQ(AllocationsOver(frames), 0u);
}

// The screen mask of a road's sub-board change is a screen-sized picture:
// a level with more than one sub-board makes it with its board, in the
// frames that build the level, not in the change's.
TEST_F(FrameAtRestTest, ARoadOfSeveralSubBoardsMakesItsScreenMaskWithTheBoard) {
  constexpr int kRoadOfThreeSubBoards = 51;
  InputReplay::StartLevel(kRoadOfThreeSubBoards, 1);
  ASSERT_GE(engine::Engine::StepUntil([] { return GameMain::main != nullptr && GameMain::main->isPlaying; }, 400), 0);
  ASSERT_GT(MapData::Main()->SubMapCount(), 1);
  const std::string mask = UIManager::Instance()->spriteBGMaskPortrait;
  ASSERT_FALSE(mask.empty());
  EXPECT_TRUE(engine::SpriteSet::Has(mask));
  EXPECT_FALSE(GameMain::main->IsMovingNextMap);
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
