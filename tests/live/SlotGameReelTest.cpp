// One reel of the slot machine, stepped in frames of simulated time: the
// strip's wrap, its free scroll and the stop that lands on the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "live/SlotGameReel.h"
#include "support/EngineFixture.h"
#include "support/RecordedSounds.h"

namespace {

// Frames of the 1/50 s step from a stop until the reel has come to rest:
// the 0.8 s motion and the frame its end is seen in.
constexpr int kStopFrames = 41;

class SlotGameReelTest : public EngineTest {
 protected:
  SlotGameReel* reel = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Root");
    reel = SlotGameReel::BuildView(root, {0, 0}, {160, 210}, [](engine::GameObject*, int) {});
    engine::Engine::Step();
  }
};

}  // namespace

TEST_F(SlotGameReelTest, TheStripWrapsPastItsLastSymbolWithoutASeam) {
  const struct {
    float set, shown;
  } cases[] = {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.95f, 0.05f}, {1.25f, 0.25f}, {3.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    reel->SetUvOffset(c.set);
    EXPECT_NEAR(reel->uvOffset.y, c.shown, 1e-5);
  }
  // Both ends of the strip show the same symbol, so the wrap cannot be seen.
  EXPECT_EQ(SlotGameReel::CellSymbol(0), SlotGameReel::CellSymbol(9));
  EXPECT_EQ(SlotGameReel::CellSymbol(1), SlotGameReel::CellSymbol(10));
  for (int s = 0; s < SlotGameReel::kSymbols; ++s) {
    reel->SetSymbol(s);
    EXPECT_EQ(reel->ShownSymbol(), s);
  }
}

TEST_F(SlotGameReelTest, ASpinningReelScrollsItsSpeedInTextureHeightsPerSecond) {
  const struct {
    float speed, after;
  } cases[] = {{1, 0.6f}, {0.5f, 0.35f}, {2, 0.2f}};  // past 0.9 the strip starts again at 0
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    reel->SetSymbol(0);
    reel->scrollSpeed = c.speed;
    reel->StartSpin(4);
    engine::Engine::StepFrames(25);  // half a second
    EXPECT_TRUE(reel->isSpin);
    EXPECT_FALSE(reel->isResult);
    EXPECT_NEAR(reel->uvOffset.y, c.after, 1e-4);
    reel->StopSpin();
    engine::Engine::StepFrames(kStopFrames + 1);
  }
}

TEST_F(SlotGameReelTest, AStopComesToRestOnTheTargetAfterTheStoppingMotionWithItsSound) {
  RecordedSounds sounds;
  for (int target = 0; target < SlotGameReel::kSymbols; ++target) {
    for (int spun : {3, 17, 60}) {
      SCOPED_TRACE("target " + std::to_string(target) + " after " + std::to_string(spun) + " frames");
      reel->StartSpin(target);
      engine::Engine::StepFrames(spun);
      reel->StopSpin();
      EXPECT_FALSE(reel->isSpin);
      engine::Engine::StepFrames(kStopFrames - 1);
      EXPECT_FALSE(reel->isResult);
      engine::Engine::Step();
      EXPECT_TRUE(reel->isResult);
      EXPECT_EQ(reel->ShownSymbol(), target);
    }
  }
  const auto played = sounds.Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), RecordedSounds::Clip(SFXIndex::SlotGameReelStop)),
            SlotGameReel::kSymbols * 3);
}

TEST_F(SlotGameReelTest, AStopOfAReelAtRestDoesNothing) {
  reel->SetSymbol(6);
  reel->StopSpin();
  engine::Engine::StepFrames(kStopFrames + 1);
  EXPECT_FALSE(reel->isResult);
  EXPECT_EQ(reel->ShownSymbol(), 6);
}
