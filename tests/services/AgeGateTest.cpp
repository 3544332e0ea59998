// The age gate against the loopback server standing in for the common
// service: when it asks, what it stores and reports, the keypad's bounds,
// and a service that never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "platform/HttpClient.h"
#include "services/PopupQXGoogleFamiliesPolicy.h"
#include "support/AppEventLog.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"

using engine::GameObject;
using Gate = PopupQXGoogleFamiliesPolicy;

namespace {

constexpr int kThisYear = 2026;

class AgeGateTest : public ProfilePopupTest {
 protected:
  nettest::LoopbackServer server;
  storetest::TempFolder config;
  int passed = 0;

  void SetUp() override {
    ProfilePopupTest::SetUp();
    engine::Clock::SetFixed(engine::DateTime(kThisYear, 6, 1, 12));
    // The game-server link steps the HTTP client, and wants its own address.
    config.Write("settings.json", R"({"GameServerURL": ")" + server.BaseUrl() + R"(", "FamilyPolicyURL": ")" +
                                      server.BaseUrl() + R"(", "FamilyPolicyStudioId": "DV"})");
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    ProfilePopupTest::TearDown();
    engine::Clock::UseSystem();
    GameSettingsFile::ResetForTests();
  }

  // A start of the app: the service answers `answer`; the gate runs until
  // it passed or shows its question.
  Gate* Start(const std::string& answer, bool firstStart) {
    profile->IsFirstAppInstall = firstStart;
    server.Script(Gate::kServicePath, {200, answer});
    tests::ClearAppEvents();
    Gate* gate = Gate::Create([this] { ++passed; });
    EXPECT_GE(nettest::StepFramesUntil([&] { return passed > 0 || Question() != nullptr; }), 0);
    engine::Engine::Step();
    return passed > 0 ? nullptr : gate;
  }
  static GameObject* Question() {
    GameObject* root = engine::SceneManager::Persistent().FindRoot("PopupQXGoogleFamiliesPolicy");
    GameObject* view = popuptest::FindDeep(root, "ObjView");
    return view != nullptr && view->ActiveInHierarchy() ? view : nullptr;
  }
  static void Press(const std::string& name) { popuptest::Tap(popuptest::FindDeep(Question(), name)); }
  static bool AcceptEnabled() {
    return popuptest::FindDeep(Question(), "ButtonAccept")->GetComponent<engine::Button>()->Interactable();
  }
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : tests::AppEvents()) names.push_back(event.name);
    return names;
  }
  static std::optional<int> Stored(const char* key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return engine::Prefs::GetInt(key);
  }
};

// When the service's answer and what is stored let the gate pass at once.
TEST_F(AgeGateTest, PassesWithoutAQuestionAsTheServiceAndTheStoredAgeSay) {
  const struct {
    const char* name;
    std::string answer;
    bool firstStart;
    std::optional<int> storedAge, storedYear;  // before the start
    std::optional<int> age, year;              // after it
    std::vector<std::string> events;
  } cases[] = {
      {"answer 3 on the first start", R"({"popup_on_android": 3})", true, {}, {}, {}, {}, {}},
      {"answer 0", R"({"popup_on_android": 0})", false, {}, {}, {}, {}, {}},
      {"answer 2 shuts it down", R"({"popup_on_android": 2})", false, {}, {}, {}, {}, {}},
      {"an unreadable answer", "<html>busy</html>", false, {}, {}, {}, {}, {}},
      {"12 stored two years ago, answer 1",
       R"({"popup_on_android": 1})",
       false,
       12,
       kThisYear - 2,
       14,
       kThisYear,
       {"PLAYER_AGE"}},
      {"12 stored this year, answer 3",
       R"({"popup_on_android": 3})",
       false,
       12,
       kThisYear,
       12,
       kThisYear,
       {"PLAYER_AGE"}},
      {"99 stored two years ago is reported as 100", R"({"popup_on_android": 1})", false, 99, kThisYear - 2, 101,
       kThisYear, {"PLAYER_AGE"}},
      {"12 stored two years ago, answer 0",
       R"({"popup_on_android": 0})",
       false,
       12,
       kThisYear - 2,
       12,
       kThisYear - 2,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    SetUp();
    passed = 0;
    if (c.storedAge) engine::Prefs::SetInt(Gate::kAgesKey, *c.storedAge);
    if (c.storedYear) engine::Prefs::SetInt(Gate::kInputtedYearKey, *c.storedYear);
    const size_t asks = server.RequestsTo(Gate::kServicePath).size();
    EXPECT_EQ(Start(c.answer, c.firstStart), nullptr);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(Stored(Gate::kAgesKey), c.age);
    EXPECT_EQ(Stored(Gate::kInputtedYearKey), c.year);
    EXPECT_EQ(EventNames(), c.events);
    if (!c.events.empty()) {
      EXPECT_EQ(tests::Param(tests::AppEvents().back(), "PLAYER_AGE"), std::to_string(std::min(*c.age, 100)));
    }
    EXPECT_EQ(Gate::Age(), c.storedAge ? *c.storedAge + (kThisYear - *c.storedYear) : 0);
    const std::vector<nettest::Received> requests = server.RequestsTo(Gate::kServicePath);
    ASSERT_EQ(requests.size(), asks + 1);
    const nettest::Received& asked = requests.back();
    EXPECT_EQ(asked.method, "POST");
    EXPECT_EQ(asked.Field("studio_id"), "DV");
    EXPECT_EQ(asked.Field("app_id"), "0");
  }
}

// Asked on a later start: the player taps 1 and 2 on the keypad; the
// accept button stores 12 with this year in one go, reports it and passes.
TEST_F(AgeGateTest, TheAnswerTypedOnTheKeypadIsStoredWithTheYearAndReported) {
  ASSERT_NE(Start(R"({"popup_on_android": 3})", false), nullptr);
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"PLAYER_AGE_GATE_START"});
  EXPECT_FALSE(AcceptEnabled());
  Press("ButtonAccept");
  EXPECT_EQ(passed, 0);
  Press("Digit1");
  Press("Digit2");
  EXPECT_TRUE(AcceptEnabled());
  int writes = 0;
  engine::Prefs::SetAfterWriteForTests([&writes] { ++writes; });
  Press("ButtonAccept");
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(writes, 1);
  engine::Prefs::ResetForTests();  // as read back after a restart
  EXPECT_EQ(Stored(Gate::kAgesKey), 12);
  EXPECT_EQ(Stored(Gate::kInputtedYearKey), kThisYear);
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"PLAYER_AGE_GATE_START", "PLAYER_AGE"}));
  EXPECT_EQ(tests::Param(tests::AppEvents().back(), "PLAYER_AGE"), "12");
  engine::Engine::Step();
  EXPECT_EQ(engine::SceneManager::Persistent().FindRoot("PopupQXGoogleFamiliesPolicy"), nullptr);
}

// The entry takes at most three digits, no leading zero, and enables the
// accept button only for an age from 1 to 120.
TEST_F(AgeGateTest, TheKeypadEntryIsBounded) {
  ASSERT_NE(Start(R"({"popup_on_android": 1})", false), nullptr);
  GameObject* entry = popuptest::FindDeep(Question(), "TextAgeEntry");
  const auto shown = [entry] { return entry->GetComponent<engine::Text>()->text; };
  const struct {
    const char* key;
    std::string shown;
    bool enabled;
  } presses[] = {
      {"Digit0", "", false},      {"Digit1", "1", true},       {"Digit2", "12", true},     {"Digit5", "125", false},
      {"Digit7", "125", false},   {"ButtonErase", "12", true}, {"ButtonErase", "1", true}, {"ButtonErase", "", false},
      {"ButtonErase", "", false}, {"Digit9", "9", true},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(std::string(p.key) + " -> " + p.shown);
    Press(p.key);
    EXPECT_EQ(shown(), p.shown);
    EXPECT_EQ(AcceptEnabled(), p.enabled);
  }
  EXPECT_EQ(passed, 0);
}

TEST(AgeGateReadAge, OnlyAWholeNumberFromOneTo120IsAnAge) {
  const struct {
    const char* text;
    int age;
  } cases[] = {{"12", 12}, {"1", 1},  {"120", 120}, {"121", 0}, {"0", 0},    {"abc", 0},
               {"", 0},    {"-5", 0}, {"1 2", 0},   {"12a", 0}, {"4000", 0}, {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(Gate::ReadAge(c.text), c.age) << c.text;
}

// A service that never answers: the gate passes after its time-out, in
// simulated frames, storing and sending nothing; the late answer changes
// nothing.
TEST_F(AgeGateTest, AServiceThatDoesNotAnswerLetsTheGatePassAfterItsTimeOut) {
  nettest::Reply hang{200, R"({"popup_on_android": 1})"};
  hang.delaySeconds = 30;
  server.Script(Gate::kServicePath, hang);
  tests::ClearAppEvents();
  Gate::Create([this] { ++passed; });
  const int timeOut = static_cast<int>(Gate::kServiceTimeOutSeconds * 50);
  engine::Engine::StepFrames(timeOut - 5);
  EXPECT_EQ(passed, 0);
  engine::Engine::StepFrames(10);
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(Stored(Gate::kAgesKey).has_value());
  EXPECT_TRUE(tests::AppEvents().empty());
  EXPECT_EQ(platform::HttpClient::ActiveCount(), 0);
}

}  // namespace
