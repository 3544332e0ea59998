// The BI, crash, attribution and mobile analytics reporters: what each
// posts or tells its SDK, against a loopback server named in the test's own
// settings file, and when each stays silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppState.h"
#include "app/GameWiring.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "net/NetworkManager.h"
#include "platform/AttributionSdk.h"
#include "platform/HttpClient.h"
#include "platform/MobileAnalyticsSdk.h"
#include "services/BQBIUser.h"
#include "services/BQSingular.h"
#include "services/FirebaseHandler.h"
#include "services/LogReporterToParse.h"
#include "services/ReporterPost.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"

namespace {

constexpr const char* kToken = "9c3f1b7d2e8a6045f0c9d3b1a7e5248f";
constexpr const char* kAppId = "Rq4TnWx8ZpLs2VdHc6JmYb9KfGt3NaXe7QuPo1Mw";
constexpr const char* kApiKey = "Hv2LpT9wNk5RzXa8Gd3YmQe6Jc1UbF4ShW7oZi0K";
constexpr const char* kBiPath = "/index.php";
constexpr const char* kCrashPath = "/1/classes/CrashReport";

// The log lines that start with `prefix`.
std::vector<std::string> Matching(const nettest::LogCatcher& log, const std::string& prefix) {
  std::vector<std::string> found;
  // A search that may start only at position 0 is a test for the beginning of the line, so a line
  // with the prefix further along is left out.
  for (const std::string& line : log.lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

// Shared by the BI, crash and attribution tests. The folder and the server are members, so they
// outlive TearDown, where the transfers that use them are ended.
class ReportersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    WriteSettings({});
    // The flag is read at each call, so a test can go offline at any point by clearing it.
    NetworkManager::hooks.currentNetStatus = [this] { return online ? 4 : 0; };
    // Default answers for both reporters; a test that needs a failure scripts a path of its own.
    server.Script(kBiPath, {200, "{}"});
    server.Script(kCrashPath, {201, "{}"});
  }
  void TearDown() override {
    // Transfers still under way are ended first, while the server and the objects their callbacks
    // refer to still exist.
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
    // Without this the next test would begin with a path into this test's folder.
    GameSettingsFile::SetPath("");
  }

  // Every reporter's setting (and the game server, whose link steps the
  // HTTP client) pointing at the server, but those `changed`.
  void WriteSettings(const std::map<std::string, std::string>& changed) {
    std::string base = server.BaseUrl();
    base.pop_back();  // the settings name hosts without the final "/"
    // Starts from a full set in which both reporters are on, so a test that changes one entry
    // knows that entry is the cause. The game server's address keeps its final slash; the two
    // reporter hosts do not.
    std::map<std::string, std::string> settings = {{"GameServerURL", server.BaseUrl()},
                                                   {"BIURL", base},
                                                   {"BIUserToken", kToken},
                                                   {"CrashReportURL", base},
                                                   {"parseAppID", kAppId},
                                                   {"parseAPIKey", kApiKey},
                                                   {"TableCipherKey", "dev-only-table-cipher-key-000000"}};
    // An empty value replaces the entry and leaves its key in the file; the tests use that for a
    // setting that is missing.
    for (const auto& [key, value] : changed) settings[key] = value;
    data.Write("settings.json", nlohmann::json(settings).dump());
    GameSettingsFile::SetPath((data.Path() / "settings.json").string());
  }

  // Frames until the posts have come and every transfer has ended.
  void Settle(size_t requests) { nettest::SettleAfter(server, requests); }

  storetest::TempFolder data;
  nettest::LoopbackServer server;
  bool online = true;
};

// --- BI

class BiReporterTest : public ReportersTest {};

TEST_F(BiReporterTest, TheFirstStartPostsTheEngagementThenStepZeroAndALaterStartOnlyTheEngagement) {
  GameWiring::Install();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  PlayerDataManager::Instance();
  engine::Engine::Step();  // the profile's start
  Settle(2);
  const std::string device = engine::Device::UniqueId();
  // The bodies are compared as text, so the order of the keys and the lack of spaces count as well
  // as the values. The user id is 0 because no user has been set.
  const std::string head = std::string(R"({"token":")") + kToken + R"(","device_id":")" + device +
                           R"(","custom_user_id":0,"event_name":)";
  const auto bodies = [this] {
    std::vector<std::string> all;
    // The server keeps every request of the test, so each later comparison lists the earlier posts
    // again.
    for (const auto& post : server.RequestsTo(kBiPath)) {
      EXPECT_EQ(post.method, "POST");
      EXPECT_EQ(post.Header("content-type"), "application/json");
      all.push_back(post.body);
    }
    std::sort(all.begin(), all.end());  // two posts at once may come in either order
    return all;
  };
  // The parameters are an empty string here but an object for a progress step.
  const std::string engagement = head + R"("user_engagement","event_params":""})";
  const std::string stepZero = head + R"("progress","event_params":{"step":0}})";
  // In sorted order "progress" comes before "user_engagement", and step 0 before step 2.
  EXPECT_EQ(bodies(), (std::vector<std::string>{stepZero, engagement}));
  // A step the level flow sends.
  BQBIUser::ReportProgress(2);
  // The number is the total since the server started, not the posts still to come: two from the
  // start and this one.
  Settle(3);
  const std::string stepTwo = head + R"("progress","event_params":{"step":2}})";
  EXPECT_EQ(bodies(), (std::vector<std::string>{stepZero, stepTwo, engagement}));

  // A new run: the engagement again, no step.
  engine::Engine::Reset();
  // The new run gets the same folder and so finds what the first run stored. In an empty folder it
  // would be a first start again, with a step zero.
  engine::DataFolder::SetPath(data.Path().string());
  GameSettingsFile::SetPath((data.Path() / "settings.json").string());
  NetworkManager::hooks.currentNetStatus = [] { return 4; };
  GameWiring::Install();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  PlayerDataManager::Instance();
  engine::Engine::Step();
  Settle(4);
  EXPECT_EQ(bodies(), (std::vector<std::string>{stepZero, stepTwo, engagement, engagement}));
}

TEST_F(BiReporterTest, ProgressBeforeInitAndEverythingOfflineSendsNothing) {
  BQBIUser::ReportProgress(1);  // no reporter yet
  BQBIUser::Instance();
  BQBIUser::ReportProgress(1);  // no token yet
  // Cleared before Init, so that the engagement post of the start is held back as well as the step
  // after it.
  online = false;
  BQBIUser::Init();
  BQBIUser::ReportProgress(2);
  std::vector<std::pair<bool, std::string>> answers;
  // Post is started directly to see its callback: offline it must still answer, once, with false
  // and the reason, so that a caller is not left waiting.
  engine::Scheduler::Shared().Start(BQBIUser::Post(BQBIUser::baseURL(), "{}", [&](bool ok, const std::string& text) {
    answers.emplace_back(ok, text);
  }));
  // A fixed number of frames, since there is no request whose arrival could be waited for.
  nettest::StepNetFrames(20);
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "NetworkReachability is not reachable"}}));
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(BiReporterTest, APostAnswersTheStatusOfAFailureAndTheAnswerOfASuccess) {
  server.Script("/fails", {503, "busy"});
  std::vector<std::pair<bool, std::string>> answers;
  // Holds answers by reference, so both routines must have ended before the test returns; Settle
  // sees to that.
  auto record = [&](bool ok, const std::string& text) { answers.emplace_back(ok, text); };
  engine::Scheduler::Shared().Start(BQBIUser::Post(server.BaseUrl() + "fails", "{}", record));
  engine::Scheduler::Shared().Start(BQBIUser::Post(BQBIUser::baseURL(), "{}", record));
  Settle(2);
  // The two transfers may end in either order; sorting puts false before true. The failure carries
  // the status "503", not the body "busy".
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "503"}, {true, "{}"}}));
}

// A setting that switches a reporter off, and the one line that says so.
struct OffCase {
  const char* setting;
  // Empty for a setting that is missing, otherwise the value that must be refused.
  const char* value;
  const char* line;
};

TEST_F(BiReporterTest, AMissingTokenOrAddressOrAPlainHttpOneSwitchesItOffWithOneLineNamingOnlyTheSetting) {
  const OffCase cases[] = {{"BIUserToken", "", "BI: off, the settings have no BIUserToken"},
                           {"BIURL", "", "BI: off, the settings have no BIURL"},
                           {"BIURL", "http://bi.example.com", "BI: off, the settings' BIURL is not https"}};
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The reporter's state is static and would carry over from the case before, in which it was
    // already switched off.
    BQBIUser::ResetClassState();
    WriteSettings({{c.setting, c.value}});
    nettest::LogCatcher log;
    BQBIUser::Init();
    // The second call must not log the line again; the comparison below asks for exactly one.
    BQBIUser::Init();
    BQBIUser::ReportProgress(1);
    nettest::StepNetFrames(5);
    EXPECT_EQ(Matching(log, "BI"), std::vector<std::string>{c.line});
    EXPECT_EQ(server.RequestCount(), 0u);
  }
}

// --- crash reports

class CrashReporterTest : public ReportersTest {
 protected:

  // The record of each crash post, as JSON.
  std::vector<nlohmann::ordered_json> Posted() const {
    std::vector<nlohmann::ordered_json> records;
    // A body that is not valid JSON makes parse throw, which fails the test.
    for (const auto& post : server.RequestsTo(kCrashPath)) records.push_back(nlohmann::ordered_json::parse(post.body));
    return records;
  }
};

TEST_F(CrashReporterTest, ARecordGoesToTheStoresPathWithItsKeysAndAValidUtf8Body) {
  LogReporterToParse* reporter = LogReporterToParse::instance();
  EXPECT_EQ(reporter->gameObject()->Name(), "LogReport");
  // Set once the reporter exists, so a version copied when it was made would show up as a wrong
  // value in the record.
  GlobalSetting::ConfigData.AppVersion = "2.5.1";  // read by the first scene, after the reporter is made
  // Characters of two and three bytes and quotation marks in one message: the quotes must be
  // escaped in the JSON, while the rest goes through as raw UTF-8.
  const std::string message = "Ünïcødé 日本語 ✓ \"quoted\"";
  reporter->HandleLog(message, "Update of Board on \"Game\"");
  Settle(1);
  const auto posts = server.RequestsTo(kCrashPath);
  // Stops the test here if nothing came, because the lines below index the first post.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].Header("x-parse-application-id"), kAppId);
  EXPECT_EQ(posts[0].Header("x-parse-rest-api-key"), kApiKey);
  EXPECT_EQ(posts[0].Header("content-type"), "application/json");
  // The body is UTF-8 as it stands (the parser refuses anything else).
  EXPECT_NE(posts[0].body.find("日本語"), std::string::npos);
  // Keeps the keys in the order they were sent; the plain json type would sort them and hide a
  // change of order.
  const auto record = nlohmann::ordered_json::parse(posts[0].body);
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) {
    keys.push_back(key);
    EXPECT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"AppName", "AppVersion", "CCID", "Device", "DeviceUniqueKey",
                                            "ExceptionLog", "OS", "UID", "UserName"}));
  // The log is the word "Exception", the message, a line break and the second argument of
  // HandleLog, joined in that order.
  EXPECT_EQ(record["ExceptionLog"], "Exception " + message + "\nUpdate of Board on \"Game\"");
  EXPECT_EQ(record["AppName"], GlobalSetting::kProductName);
  EXPECT_EQ(record["AppVersion"], "2.5.1");
  EXPECT_EQ(record["DeviceUniqueKey"], PlayerDataManager::GetDeviceID());
  EXPECT_EQ(record["Device"], engine::Device::Model() + ":" + engine::Device::Name());
  // Nobody set a guest or user: no id stands in for one.
  EXPECT_EQ(record["CCID"], "");
  EXPECT_EQ(record["UID"], "");
  EXPECT_EQ(record["UserName"], "");
}

TEST_F(CrashReporterTest, AByteThatIsNotUtf8IsReplacedAndTheRecordStillGoes) {
  // 0xC3 opens a two-byte sequence, but the space after it cannot continue one. That single byte
  // becomes U+FFFD, written EF BF BD in UTF-8, and the space stays.
  LogReporterToParse::instance()->HandleLog(std::string("bad \xC3 byte"), "routine");
  Settle(1);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0]["ExceptionLog"], "Exception bad \xEF\xBF\xBD byte\nroutine");
}

// Throws in every update; its neighbour only counts.
class AlwaysThrows : public engine::Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so an update that fails is still included.
    ++updates;
    throw std::runtime_error("the board broke");
  }
};
class Steady : public engine::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST_F(CrashReporterTest, AnExceptionInAComponentsUpdateIsPostedOnceAndTheGameGoesOn) {
  GameWiring::Install();
  LogReporterToParse::instance();
  // The exception also goes to the error log; this tells the fixture to expect that text, and it
  // has to be alive while the frames run.
  tests::ExpectErrorLog logged("ended by an exception: the board broke");
  auto* go = engine::GameObject::Create("Board");
  auto* thrower = go->AddComponent<AlwaysThrows>();
  auto* steady = go->AddComponent<Steady>();
  // The component throws in each of these frames, yet one post is expected: the same message with
  // the same place counts as a repeat.
  nettest::StepNetFrames(100);
  Settle(1);
  // Equal counts show that the thrower is still updated after it failed and that its neighbour
  // misses no frame.
  EXPECT_EQ(thrower->updates, steady->updates);
  // Settle may step further frames, so 100 is a lower bound.
  EXPECT_GE(steady->updates, 100);
  const auto records = Posted();
  ASSERT_EQ(records.size(), 1u);
  // The text holds the full name of the component's type, so renaming the class or moving it out
  // of the unnamed namespace changes what is expected.
  EXPECT_EQ(records[0]["ExceptionLog"], "Exception the board broke\nUpdate of (anonymous namespace)::AlwaysThrows on \"Board\"");
}

TEST_F(CrashReporterTest, OnlyExceptionsAreReportedAndAtMostFiveAMinute) {
  LogReporterToParse* reporter = LogReporterToParse::instance();
  {
    // Lives in a block of its own, so the expectation ends before the faults below. The warning
    // and the error must add no post to the five counted later.
    tests::ExpectErrorLog logged("an error line");
    engine::Log::Warning("a warning line");
    engine::Log::Error("an error line");
  }
  // Faults 0 to 4 use up the five posts of the window; 5 and 6 are dropped. With the repeat of
  // fault 0 that makes the 3 of DroppedCount.
  for (int i = 0; i < 7; ++i) reporter->HandleLog("fault " + std::to_string(i), "routine");
  reporter->HandleLog("fault 0", "routine");  // a repeat
  Settle(5);
  EXPECT_EQ(Posted().size(), 5u);
  EXPECT_EQ(reporter->DroppedCount(), 3);
  // A minute on, new faults go again, repeats still do not.
  nettest::StepNetFrames(static_cast<int>(LogReporterToParse::kWindowSeconds / engine::Time::FixedStep()));
  reporter->HandleLog("fault 0", "routine");
  reporter->HandleLog("fault 7", "routine");
  Settle(6);
  const auto records = Posted();
  ASSERT_EQ(records.size(), 6u);
  // Posts are kept in order of arrival, so the sixth being fault 7 shows that the repeat of fault
  // 0 was not sent even in a new window.
  EXPECT_EQ(records[5]["ExceptionLog"], "Exception fault 7\nroutine");
}

TEST_F(CrashReporterTest, AMissingKeyOrAddressOrAPlainHttpOneSwitchesItOffWithOneLineNamingOnlyTheSetting) {
  const OffCase cases[] = {
      {"CrashReportURL", "", "crash reports: off, the settings have no CrashReportURL"},
      {"parseAppID", "", "crash reports: off, the settings have no parseAppID"},
      {"parseAPIKey", "", "crash reports: off, the settings have no parseAPIKey"},
      {"CrashReportURL", "http://crash.example.com", "crash reports: off, the settings' CrashReportURL is not https"}};
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Drops the reporter of the case before, so that instance() makes one that reads the changed
    // settings. The data folder and the status hook are then set again for the new run.
    engine::Engine::Reset();
    engine::DataFolder::SetPath(data.Path().string());
    WriteSettings({{c.setting, c.value}});
    // Online, so that the silence comes from the setting and not from the network.
    NetworkManager::hooks.currentNetStatus = [] { return 4; };
    nettest::LogCatcher log;
    LogReporterToParse* reporter = LogReporterToParse::instance();
    EXPECT_TRUE(reporter->IsOff());
    reporter->HandleLog("fault", "routine");
    nettest::StepNetFrames(5);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(Matching(log, "crash reports"), std::vector<std::string>{c.line});
    // Looks at every line logged, not just the reporter's own: where one setting is blank, the
    // other values are still in the file and could be printed.
    for (const std::string& line : log.lines) {
      EXPECT_EQ(line.find(kAppId), std::string::npos);
      EXPECT_EQ(line.find(kApiKey), std::string::npos);
    }
  }
}

TEST_F(CrashReporterTest, OfflineNothingIsPosted) {
  online = false;
  // The settings are complete here, so the network status alone holds the post back.
  LogReporterToParse::instance()->HandleLog("fault", "routine");
  nettest::StepNetFrames(20);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// --- attribution

class AttributionReporterTest : public ReportersTest {};

TEST_F(AttributionReporterTest, StartsWithTheDeviceIdAndReportsAdvertsAndPurchasesAsTheServiceNamesThem) {
  BQSingular::Instance();
  // The SDK is started by the frame, so the events have to come after this step. The device id
  // must be set before Initialize, which the order of the first two calls checks.
  engine::Engine::Step();
  BQSingular::Send_AD_SingularEvent("Rewarded");
  BQSingular::Send_IAP_SingulatEvent({"coin_pack_599", "USD", "5.99", "A heap of coins"});
  using platform::AttributionCall;
  const auto& calls = platform::AttributionSdk::Recorder()->Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, AttributionCall::Kind::SetCustomUserId);
  EXPECT_EQ(calls[0].name, PlayerDataManager::GetDeviceID());
  EXPECT_EQ(calls[1].kind, AttributionCall::Kind::Initialize);
  EXPECT_TRUE(BQSingular::SdkStarted());
  EXPECT_EQ(calls[2].kind, AttributionCall::Kind::Event);
  EXPECT_EQ(calls[2].name, "sng_ad_impression");
  // The event has two arguments: the map of attributes, then a plain false.
  EXPECT_EQ(calls[2].args, (std::vector<platform::AttributionArg>{
                               std::map<std::string, std::string>{{"sng_ad_type", "Rewarded"}}, false}));
  EXPECT_EQ(calls[3].kind, AttributionCall::Kind::InAppPurchase);
  EXPECT_EQ(calls[3].name, "coin_pack_599");
  EXPECT_FALSE(calls[3].restored);
  // The product id appears twice, as the name of the call and as the content id. The quantity "1"
  // is added by the reporter, and the price stays the text it was given. Comparing whole maps also
  // catches an extra key.
  EXPECT_EQ(calls[3].attributes, (std::map<std::string, std::string>{{"sng_currency", "USD"},
                                                                      {"sng_revenue", "5.99"},
                                                                      {"sng_quantity", "1"},
                                                                      {"sng_content_id", "coin_pack_599"},
                                                                      {"sng_description", "A heap of coins"}}));
}

TEST_F(AttributionReporterTest, TheFirstAnswerOfTheStartHoldsWhateverComesAfter) {
  using Answer = platform::RecordingAttributionSdk::Answer;
  struct Case {
    Answer answer;
    // Empty means that no stray answer is sent.
    std::optional<bool> unasked;  // a stray answer after it
    bool started;
  };
  // Started followed by a stray false stays started, since the first answer counts. With NoAnswer
  // nothing has been settled yet, so a stray true is itself the first answer and starts it.
  const Case cases[] = {{Answer::Started, false, true},
                        {Answer::Twice, std::nullopt, true},
                        {Answer::Failed, std::nullopt, false},
                        {Answer::NoAnswer, std::nullopt, false},
                        {Answer::NoAnswer, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    engine::Engine::Reset();
    engine::DataFolder::SetPath(data.Path().string());
    // Scripted before Instance(), so that the start in the next step meets this answer.
    platform::AttributionSdk::Recorder()->Script({c.answer});
    BQSingular::Instance();
    engine::Engine::Step();
    if (c.unasked) platform::AttributionSdk::Recorder()->AnswerUnasked(*c.unasked);
    EXPECT_EQ(BQSingular::SdkStarted(), c.started);
    // The reports go to the SDK all the same: it keeps or drops them.
    BQSingular::Send_AD_SingularEvent("Interstitial");
    EXPECT_EQ(platform::AttributionSdk::Recorder()->Calls().back().name, "sng_ad_impression");
  }
}

// --- mobile analytics

class MobileAnalyticsStarterTest : public EngineTest {};

TEST_F(MobileAnalyticsStarterTest, AvailableDependenciesStartTheSdkOnceWithItsSessionSettingsAndNoSharedUserId) {
  using Sdk = platform::MobileAnalyticsSdk;
  for (const auto status : {platform::DependencyStatus::Available, platform::DependencyStatus::UnavailableMissing}) {
    SCOPED_TRACE(Sdk::StatusName(status));
    engine::Engine::Reset();
    // Set after the reset and before the handler exists, so that its check of the dependencies
    // finds this status.
    Sdk::SetStatusForTests(status);
    auto* handler = engine::GameObject::Create("FirebaseHandler")->AddComponent<FirebaseHandler>();
    EXPECT_FALSE(handler->firebaseInitialized);
    // Adding the component does not start the SDK; the check and the start after it take place
    // within these two frames.
    engine::Engine::StepFrames(2);
    EXPECT_EQ(handler->dependencyStatus, status);
    const bool available = status == platform::DependencyStatus::Available;
    EXPECT_EQ(handler->firebaseInitialized, available);
    // An empty optional means the setter was not called, so with missing dependencies the test
    // shows that the SDK was left alone, not merely switched off.
    EXPECT_EQ(Sdk::collectionEnabled, available ? std::optional<bool>(true) : std::nullopt);
    using Properties = std::map<std::string, std::string>;
    EXPECT_EQ(Sdk::userProperties, (available ? Properties{{"sign_up_method", "Google"}} : Properties{}));
    EXPECT_EQ(Sdk::minimumSessionSeconds, available ? std::optional<int>(10) : std::nullopt);
    // 1800 seconds are 30 minutes.
    EXPECT_EQ(Sdk::sessionTimeoutSeconds, available ? std::optional<int>(1800) : std::nullopt);
    // Compares the whole list, so a second start that logged "login" again would fail.
    EXPECT_EQ(Sdk::events, available ? std::vector<std::string>{"login"} : std::vector<std::string>{});
    // Checked for both statuses: no user id is handed over even when the SDK starts.
    EXPECT_FALSE(Sdk::userId.has_value());
  }
}

}  // namespace
