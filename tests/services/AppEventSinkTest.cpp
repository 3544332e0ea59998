// The one send path into the social SDK's app-event log: what it drops,
// what it adds, and the local log a developer reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "foundation/GlobalSetting.h"
#include "platform/SocialSdk.h"
#include "services/AppEventManager.h"
#include "support/AppEventLog.h"
#include "support/EngineFixture.h"

namespace {

using platform::AppEventValue;
using platform::SocialSdk;

// A file that can't be opened yields an empty vector rather than an error, and a last line without
// a newline still counts.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AppEventSinkTest : public EngineTest {
 protected:
  AppEventManager* events = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    events = AppEventManager::Instance();
  }
};

TEST_F(AppEventSinkTest, AnEventBuiltBeforeTheSdkIsUpIsDroppedAndCountedNotKept) {
  SocialSdk::ResetClassState();  // as at launch, before the social link starts it
  ASSERT_FALSE(SocialSdk::IsInitialized());
  // Each call adds one to the drop count. The checks after Init show that the count stays at 3
  // once sends go through.
  for (int i = 0; i < 3; ++i) events->SendAppEventLevelStart(5, 0, 0, 0, 0, 0, false);
  EXPECT_TRUE(tests::AppEvents().empty());
  EXPECT_EQ(AppEventManager::DroppedBeforeInit(), 3);
  SocialSdk::Init();
  EXPECT_TRUE(tests::AppEvents().empty());  // nothing comes later
  events->SendAppEventLevelStart(5, 0, 0, 0, 0, 0, false);
  ASSERT_EQ(tests::AppEvents().size(), 1u);
  EXPECT_EQ(tests::AppEvents()[0].name, "LEVEL_STARTED_M");
  EXPECT_EQ(tests::AppEvents()[0].parameters->at("LEVEL_NUMBER"), AppEventValue{int32_t{5}});
  EXPECT_EQ(AppEventManager::DroppedBeforeInit(), 3);
}

TEST_F(AppEventSinkTest, TheSendPathSetsTheContentVersionOverABuildersOwn) {
  // The two versions differ so that the value found in the event tells which one was written last.
  GlobalSetting::ConfigData.AppVersion = "2.5.1";
  GlobalSetting::ConfigData.AppContentVersion = "2.5.0";
  AppEventDictionary d;
  AppEventCommonParameters::SetParam(d, AppEventCommonParam::ParamType::VERSION_MOBILE_CLIENT);
  // With position 0, rfind can match only at the start, so this is a prefix test and the build
  // part may vary.
  ASSERT_EQ(tests::Text(d.at("VERSION_MOBILE_CLIENT")).rfind("2.5.1.", 0), 0u);  // the app version and build
  events->SendAppEvent("WITH_VERSION", 2.5f, &d);
  events->SendAppEvent("WITHOUT_PARAMETERS", std::nullopt, nullptr);
  ASSERT_EQ(tests::AppEvents().size(), 2u);
  EXPECT_EQ(tests::AppEvents()[0].parameters->at("VERSION_MOBILE_CLIENT"), AppEventValue{std::string("2.5.0")});
  EXPECT_EQ(tests::AppEvents()[0].valueToSum, std::optional<float>(2.5f));
  // A null dictionary stays absent: the send path doesn't create one just to carry the content
  // version.
  EXPECT_FALSE(tests::AppEvents()[1].parameters.has_value());
  EXPECT_FALSE(tests::AppEvents()[1].valueToSum.has_value());
}

TEST_F(AppEventSinkTest, NothingGoesOutUnderTheEditor) {
  AppEventManager::IsMapTool = true;
  events->SendAppEventPlayerADSource();
  EXPECT_TRUE(tests::AppEvents().empty());
}

TEST_F(AppEventSinkTest, TheMemoryKeepsOnlyTheLastEvents) {
  // With K kept events the loop sends N from 0 to K + 9; the first ten fall out, so the oldest one
  // left carries N = 10.
  for (size_t i = 0; i < SocialSdk::kKeptEvents + 10; ++i) {
    AppEventDictionary d;
    d.Set("N", static_cast<int32_t>(i));
    events->SendAppEvent("E", std::nullopt, &d);
  }
  ASSERT_EQ(tests::AppEvents().size(), SocialSdk::kKeptEvents);
  EXPECT_EQ(tests::AppEvents().front().parameters->at("N"), AppEventValue{int32_t{10}});
}

TEST_F(AppEventSinkTest, TheLocalLogIsOneTypedJsonLineAnEventMovedAsideAtItsCap) {
  const std::filesystem::path file = engine::DataFolder::Path() / "events" / "app_events.jsonl";
  std::filesystem::remove_all(file.parent_path());
  SocialSdk::SetLogFile(file, 400);
  GlobalSetting::ConfigData.AppContentVersion = "1.0.7";
  AppEventDictionary d;
  d.Set("COUNT", int32_t{3});
  d.Set("SHARE", 0.75f);
  d.Set("WHOLE", 100.0f);
  d.Set("TEXT", std::string("Say \"hi\""));
  d.Set("COUNT", int32_t{4});  // a later write keeps the key's place
  events->SendAppEvent("FIRST", 1.0f, &d);
  // Keys come out in the order they were first set, with the version added last. A whole float
  // keeps its ".0", which tells it from an integer such as COUNT.
  ASSERT_EQ(Lines(file), std::vector<std::string>{
                             R"({"name":"FIRST","valueToSum":1.0,"parameters":{"COUNT":4,"SHARE":0.75,"WHOLE":100.0,)"
                             R"("TEXT":"Say \"hi\"","VERSION_MOBILE_CLIENT":"1.0.7"}})"});
  // FIRST takes 138 bytes with its newline and each MORE 120, having no valueToSum. Two MORE lines
  // reach 378 and a third would pass 400, so the file moves aside. The next three fill 360 and the
  // sixth forces the second move, leaving three lines aside and one in the current file.
  for (int i = 0; i < 6; ++i) events->SendAppEvent("MORE", std::nullopt, &d);
  std::filesystem::path aside = file;
  // Unlike /=, this appends to the file name itself, giving app_events.jsonl.1 in the same folder.
  aside += ".1";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  EXPECT_LE(std::filesystem::file_size(aside), 400u);
  EXPECT_EQ(Lines(file).size() + Lines(aside).size(), 4u);  // the oldest went with the second move
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
