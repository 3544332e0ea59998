/*
 * Checks the start screen of the level test, partly by calling its handlers directly and partly by
 * taps and typing sent through the input queue. The handlers store what they read in static
 * fields, and the start handler tests those fields before it shows the veil, stamps the time and
 * begins the table sync. A hook counts or records the veils, and the running routines or the
 * loopback server's requests show whether a sync began. Since the fields and the hook are static,
 * a test sets them up before the press that uses them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneLevelTestTool.h"
#include "app/SceneLevelTestToolStart.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "net/NetTestBase.h"
#include "support/EngineFixture.h"
#include "support/NetFrames.h"

namespace {

using Tool = SceneLevelTestToolStart;

// Taps and typing on the screen, through the real input path.
struct ScreenInput {
  // Aims at the middle of the object's screen rectangle: x 100 and width 40 give 120. Press and
  // release are queued together, and the single step handles both.
  static void Tap(engine::GameObject* go) {
    const engine::Rect r = engine::RectTransform::Of(go)->ScreenRect();
    const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::QueueMouseButton(0, true, at);
    engine::Input::QueueMouseButton(0, false, at);
    engine::Engine::Step();
  }
  // The tap comes first because keys and text go to the focused field. The length is read once,
  // before anything is deleted, so "100" gets three Backspaces, each pressed and released in its
  // own frame, and the new text then lands in an empty field.
  static void Retype(engine::InputField* field, const std::string& text) {
    Tap(field->gameObject());
    for (size_t i = field->GetText().size(); i > 0; --i) {
      engine::Input::QueueKey(engine::KeyCode::Backspace, true);
      engine::Engine::Step();
      engine::Input::QueueKey(engine::KeyCode::Backspace, false);
      engine::Engine::Step();
    }
    engine::Input::QueueText(text);
    engine::Engine::Step();
  }
  static engine::GameObject* StartButton(Tool* tool) { return tool->gameObject()->FindChild("ButtonTestStart"); }
};

class SceneLevelTestToolStartTest : public EngineTest, public ScreenInput {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Layout, tap points and the rendered picture all depend on the screen size, so it is fixed
    // before a test builds anything.
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  }
};

// The screen against the loopback game server.
class SceneLevelTestToolStartNetTest : public NetTest, public ScreenInput {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  }
};

}  // namespace

TEST_F(SceneLevelTestToolStartTest, StartKeepsTheBannerAndCountsTheFirstPlay) {
  // Starting from 4 tells a reset from an increment: the first play must read 1, not 5.
  Tool::TestPlayCount = 4;
  engine::GameObject* banner = engine::GameObject::Create("DoingLevelTest");
  engine::GameObject* screen = engine::GameObject::Create("SceneLevelTestToolStart");
  screen->AddComponent<SceneLevelTestTool>();
  auto* tool = screen->AddComponent<Tool>();
  // Has to be set before the step, which is when the static reference is expected to hold this
  // banner.
  tool->ObjDoingLevelTestText = banner;
  engine::Engine::Step();
  EXPECT_EQ(Tool::staticObjDoingLevelTestText.Get(), banner);
  EXPECT_EQ(Tool::TestPlayCount, 1);
}

TEST_F(SceneLevelTestToolStartTest, TheFieldsStoreWhatTheyReadAndTheStartRunsOnlyOnASoundRange) {
  // A row gives the three typed texts, the values they must leave in the static fields, and
  // whether a start is accepted. Text that does not read as a number is stored as 0, while "-2"
  // reads well and is stored, then refused at the start. A start needs a first level of at least
  // 1, an end not below it and a time scale above 0. Blanks around a number and a leading plus are
  // accepted, so " +2 " gives 2.
  struct Case {
    const char* start;
    const char* end;
    const char* scale;
    int32_t startLevel;
    int32_t endLevel;
    float timeScale;
    bool starts;
  };
  const Case cases[] = {
      {"5", "3", "3", 5, 3, 3, false},  // the end below the start
      {"", "100", "3", 0, 100, 3, false},
      {"0", "100", "3", 0, 100, 3, false},
      {"-2", "100", "3", -2, 100, 3, false},
      {"abc", "100", "3", 0, 100, 3, false},
      {"1.5", "100", "3", 0, 100, 3, false},  // a whole number only
      {"99999999999", "100", "3", 0, 100, 3, false},  // beyond 32 bits
      {"1", "", "3", 1, 0, 3, false},
      {"1", "100", "0", 1, 100, 0, false},
      {"1", "100", "-1", 1, 100, -1, false},
      {"1", "100", "fast", 1, 100, 0, false},
      {"1", "100", "inf", 1, 100, 0, false},
      {"1", "100", "nan", 1, 100, 0, false},
      {"7", "7", "0.5", 7, 7, 0.5f, true},  // one level
      {" +2 ", " 30", "1.25 ", 2, 30, 1.25f, true},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    int veils = 0;
    // Installed anew in each round, because the lambda refers to that round's own counter.
    Tool::hooks.showLoading = [&] { ++veils; };
    auto* tool = engine::GameObject::Create("SceneLevelTestToolStart")->AddComponent<Tool>();
    tool->OnValueChangedInputStartLevel(c.start);
    tool->OnValueChangedInputEndLevel(c.end);
    tool->OnValueChangedInputTimeScale(c.scale);
    EXPECT_EQ(Tool::TestStartLevel, c.startLevel) << c.start;
    EXPECT_EQ(Tool::TestEndLevel, c.endLevel) << c.end;
    EXPECT_FLOAT_EQ(Tool::TestTimeScale, c.timeScale) << c.scale;

    // The baseline is taken after the tool exists, and no frame is stepped before the second
    // count, so the difference is what the press itself began.
    const int routines = engine::Routines::RunningCount();
    tool->OnPressTestStart();
    EXPECT_EQ(veils, c.starts ? 1 : 0) << c.start << " " << c.end << " " << c.scale;
    // The table sync is the one routine the start begins.
    EXPECT_EQ(engine::Routines::RunningCount() - routines, c.starts ? 1 : 0) << c.start << " " << c.end << " " << c.scale;
    if (!c.starts) {
      EXPECT_EQ(Tool::TestStartUnixTime, 0.0f);
    }
  }
}

TEST_F(SceneLevelTestToolStartTest, TheScreensWordsComeFromTheTextSheets) {
  // Set before the view is built, so its labels are filled from the French sheet.
  engine::Device::SetLanguageOverride("fr_FR.UTF-8");
  Tool* tool = Tool::BuildView();
  engine::Engine::Step();
  const auto text = [](engine::GameObject* go) { return go->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text(StartButton(tool)->FindChild("Label")), "<b>Lancer</b>");
  EXPECT_EQ(text(tool->InputStartLevel->placeholder.Get()->gameObject()), "nombre");
  EXPECT_EQ(text(tool->ObjDoingLevelTestText.Get()->FindChild("Text")), "<b>Test de niveaux en cours</b>");
}

TEST_F(SceneLevelTestToolStartTest, TheScreenShowsTheValuesAndAStartFromFiveToThreeDoesNothing) {
  // Changed before the view is built, to show that the fields take their first text from the
  // static values: 0.5 appears as "0.5" beside the untouched 1 and 100.
  Tool::TestTimeScale = 0.5f;
  int veils = 0;
  Tool::hooks.showLoading = [&] { ++veils; };
  Tool* tool = Tool::BuildView();
  engine::Engine::Step();
  EXPECT_EQ(tool->InputStartLevel->GetText(), "1");
  EXPECT_EQ(tool->InputEndLevel->GetText(), "100");
  EXPECT_EQ(tool->InputTimeScale->GetText(), "0.5");
  engine::GameObject* banner = tool->ObjDoingLevelTestText.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(Tool::staticObjDoingLevelTestText.Get(), banner);
  EXPECT_FALSE(banner->ActiveSelf());

  Retype(tool->InputStartLevel.Get(), "5");
  Retype(tool->InputEndLevel.Get(), "3");
  EXPECT_EQ(Tool::TestStartLevel, 5);
  EXPECT_EQ(Tool::TestEndLevel, 3);
  // Counted after the typing, so that only the tap on start can change the number.
  const int routines = engine::Routines::RunningCount();
  Tap(StartButton(tool));
  EXPECT_FALSE(tool->InputEndLevel->IsFocused());  // the tap on start ended the edit
  EXPECT_EQ(veils, 0);
  EXPECT_EQ(engine::Routines::RunningCount(), routines);
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_EQ(Tool::TestStartUnixTime, 0.0f);

  // The screen for review, with the values typed and the edit over.
  engine::HeadlessBackend backend;
  backend.StepFrames(10);  // the button tints settle
  const std::string path = ::testing::TempDir() + "level_test_start.png";
  // Only the writing of the picture is checked; its pixels are compared with nothing.
  ASSERT_TRUE(backend.RenderToPng(path, engine::Screen::kDesignWidth, engine::Screen::kDesignHeight));
}

TEST_F(SceneLevelTestToolStartNetTest, TheDefaultsShowTheVeilStampTheLocalClockAndAskForTheTableVersions) {
  // The fixed time is universal time, 01:30, and the offset of 3600 seconds makes the local clock
  // 02:30.
  engine::Clock::SetFixed(engine::DateTime(2024, 3, 10, 1, 30, 0), 3600);
  std::vector<std::string> seen;
  // Records how many requests the server had seen when the veil came up, which proves the order as
  // well as the single call.
  Tool::hooks.showLoading = [&] { seen.push_back("veil(" + std::to_string(server.RequestCount()) + ")"); };
  auto* tool = engine::GameObject::Create("SceneLevelTestToolStart")->AddComponent<Tool>();
  tool->OnPressTestStart();
  EXPECT_EQ(seen, (std::vector<std::string>{"veil(0)"}));  // before anything went out
  // The local clock, an hour ahead of universal time, as a float of Unix seconds.
  EXPECT_EQ(Tool::TestStartUnixTime, static_cast<float>(1710034200 + 3600));
  ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestCount() >= 1; }), 0);
  const auto requests = server.RequestsTo("/game_data");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Field("patch"), "1");  // the version request opens every sync
}

TEST_F(SceneLevelTestToolStartNetTest, ATapOnStartWithTheDefaultsShowsTheVeilAndTheBannerAndStartsTheSync) {
  int veils = 0;
  Tool::hooks.showLoading = [&] { ++veils; };
  Tool* tool = Tool::BuildView();
  engine::Engine::Step();
  // None of the fields is edited, so this start runs on the built-in range and time scale, through
  // the button rather than a direct call to the handler.
  Tap(StartButton(tool));
  EXPECT_EQ(veils, 1);
  EXPECT_TRUE(tool->ObjDoingLevelTestText->ActiveSelf());
  // The request leaves some frames after the tap, so frames are stepped until the server has
  // counted it.
  ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestCount() >= 1; }), 0);
  EXPECT_EQ(server.RequestsTo("/game_data").size(), 1u);
}
