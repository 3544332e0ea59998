// Input recording keeps each applied event with its frame; a replay queues
// the events again at their frames, so the input state frame by frame is the
// same, floats to the bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "support/EngineFixture.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// What the game reads each frame, as text.
std::string Seen() {
  const engine::Vec2 m = Input::MousePosition();
  std::string s = std::to_string(m.x) + "," + std::to_string(m.y) + " b" + std::to_string(Input::GetMouseButton(0)) +
                  std::to_string(Input::GetMouseButtonDown(0)) + " k" + std::to_string(Input::GetKey(KeyCode::Space)) +
                  " t" + std::to_string(Input::TouchCount());
  if (Input::TouchCount() > 0) s += std::to_string(Input::GetTouch(0).position.x);
  s += " w" + std::to_string(Input::MouseScrollDelta().y);
  return s + " \"" + Input::InputString() + "\"";
}

}  // namespace

TEST_F(EngineTest, ARecordedFrameSequenceReplaysToTheSameInput) {
  Input::StartRecording();
  std::vector<std::string> live;
  engine::Engine::Step();
  Input::QueueMouseButton(0, true, {100.1f, 200.7f});
  Input::QueueKey(KeyCode::Space, true);
  engine::Engine::Step();
  live.push_back(Seen());
  engine::Engine::StepFrames(3);
  Input::QueueMouseMove({1.0f / 3, 250});
  Input::QueueTouch({1, {7.25f, 8}, TouchPhase::Began});
  Input::QueueText("5 \xc3\xa9");  // a space and a two-byte character survive the line
  Input::QueueMouseWheel({0, -1});
  Input::QueueMouseWheel({0, -1.5f});  // one frame's turns add up
  engine::Engine::Step();
  live.push_back(Seen());
  Input::QueueMouseButton(0, false, {1.0f / 3, 250});
  Input::QueueKey(KeyCode::Space, false);
  Input::QueueTouch({1, {9, 8}, TouchPhase::Ended});
  engine::Engine::Step();
  live.push_back(Seen());
  const std::vector<std::string> lines = Input::StopRecording();
  EXPECT_FALSE(Input::Recording());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[4], "6 text 3520c3a9");
  EXPECT_EQ(lines[5], "6 wheel 0 -1");
  EXPECT_EQ(lines.front(), "2 button 0 1 100.099998 200.699997");

  engine::Engine::Reset();
  ASSERT_TRUE(Input::Replay(lines));
  Input::StartRecording();
  std::vector<std::string> replayed;
  engine::Engine::StepFrames(2);
  replayed.push_back(Seen());
  engine::Engine::StepFrames(4);
  replayed.push_back(Seen());
  EXPECT_TRUE(Input::Replaying());
  engine::Engine::Step();
  replayed.push_back(Seen());
  EXPECT_FALSE(Input::Replaying());
  EXPECT_EQ(replayed, live);
  EXPECT_EQ(Input::StopRecording(), lines);
}

TEST_F(EngineTest, AReplayWithALineThatDoesNotReadQueuesNothing) {
  std::string bad;
  for (const char* line : {"x mouse 1 2", "3 mouse 1", "3 button 0 2 1 1", "3 key 0 1", "3 key 1 1 9", "-1 mouse 1 2",
                           "3 touch 0 9 1 1", "3 shake", "3 text", "3 text 3", "3 text zz", "3 wheel 1"}) {
    EXPECT_FALSE(Input::Replay({"1 mouse 5 5", line}, &bad)) << line;
    EXPECT_EQ(bad, line);
    EXPECT_FALSE(Input::Replaying());
  }
}
