// Gameplay timers count ticks, not the length of frames: driven by frames
// of uneven length (a window's clock), the swap, the protection of a new
// special and the tap-tap window last the same frames as at the fixed step.
#include <algorithm>

#include "board/InputFixture.h"
#include "engine/Time.h"

class TickTimersTest : public InputTest {
 protected:
  // A frame at a real clock reading: 7 ms and 41 ms, one after the other.
  void UnevenFrame() {
    clock_ = std::max(clock_, engine::Time::UnscaledTime()) + (odd_ ? 0.007 : 0.041);
    odd_ = !odd_;
    engine::Engine::RunFrameAt(clock_);
  }
  void UnevenFrames(int n) {
    for (int i = 0; i < n; ++i) UnevenFrame();
  }
  int UnevenFramesUntilReleased(int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      UnevenFrame();
      if (!swapper->Swaping()) return frame;
    }
    return -1;
  }
  double clock_ = 0;
  bool odd_ = false;
};

TEST_F(TickTimersTest, ASwapTakesTenFramesOverAndTwentyThereAndBackAtAnyFrameLength) {
  struct Case {
    const char* what;
    int x, y;
    Side side;
    int frames;
  };
  for (const Case& c : {Case{"match", 2, 1, Side::Bottom, 10}, Case{"no match", 0, 1, Side::Right, 20}}) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    BuildPlayable({"N3 N4 N1", "N1 N1 N2"});
    ChipAt(c.x, c.y)->Swap(c.side);
    ASSERT_TRUE(swapper->Swaping());
    EXPECT_EQ(UnevenFramesUntilReleased(), c.frames);
  }
}

TEST_F(TickTimersTest, ProtectionAndTheTapWindowCountFramesAtAnyFrameLength) {
  BuildPlayable({"N3 N4 N1", "N1 N1 N2"});
  Chip* chip = ChipAt(0, 0);
  game->animate = 1;  // the board may not match
  chip->SetMutekiTime(0.4f);
  UnevenFrames(20);
  EXPECT_TRUE(chip->IsMuteki());
  UnevenFrames(2);
  EXPECT_FALSE(chip->IsMuteki());
  game->animate = 0;

  Tap(ScreenOf(1, 1));
  ASSERT_TRUE(control->firstTap);
  UnevenFrames(45);
  EXPECT_NE(control->PressedChip(), nullptr);
  UnevenFrames(5);
  EXPECT_EQ(control->PressedChip(), nullptr);
}
