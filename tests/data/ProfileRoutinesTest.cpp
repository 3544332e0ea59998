// The profile's two routines: the 0.1 s tick of the timed offers and the
// country lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProfileFixture.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "engine/Time.h"
#include "data/ITimeData.h"

using engine::Engine;
using engine::Prefs;

namespace {

class CountingOffer : public AbstractTimeData {
 public:
  explicit CountingOffer(int* ticks) : ticks_(ticks) {}
  void Init() override { ++inits; }
  void Tick() override { ++*ticks_; }
  void FirstOpen() override {}
  void Clear() override {}
  bool IsFirstOpen() override { return false; }
  int inits = 0;

 private:
  int* ticks_;
};

// A record with nothing stored of its own.
class BareEventRecord : public AbstractUserEventLocalData {
 public:
  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::EVENTPARTYTIME; }
  void Load() override {}
  void Clear() override {}
  std::string GetRemainTimeToString() const override { return ""; }
};

class CountingEventRecord : public BareEventRecord, public ITimeData {
 public:
  explicit CountingEventRecord(int* ticks) : ticks_(ticks) {}
  engine::DateTime StartTime() const override { return {}; }
  engine::DateTime EndTime() const override { return {}; }
  double RemainTime() const override { return 0; }
  bool IsReadyTimeTick() const override { return ready; }
  void Tick() override { ++*ticks_; }
  void SetStartTime(engine::DateTime) override {}
  void SetEndTime(engine::DateTime) override {}
  void SetReady(bool r) override { ready = r; }
  bool ready = true;

 private:
  int* ticks_;
};

class PlainEventRecord : public BareEventRecord {};

// Ticks after `frames` frames of 1/50 s, counting the one at the start.
struct TickCase {
  double timeScale;
  int frames;
  int ticks;
};

class ProfileTickTest : public ProfileTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ProfileTickTest, TicksEveryTenthOfAGameSecond) {
  const TickCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  int offerTicks = 0;
  PlayerDataManager* p = PlayerDataManager::Instance();
  auto offer = std::make_unique<CountingOffer>(&offerTicks);
  CountingOffer* counted = offer.get();
  p->listTimes.push_back(std::move(offer));
  Engine::Step();  // the start: Init on every offer, then the first tick at once
  EXPECT_EQ(counted->inits, 1);
  EXPECT_EQ(offerTicks, 1);

  Engine::StepFrames(c.frames - 1);
  EXPECT_EQ(offerTicks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Frames, ProfileTickTest,
                         ::testing::Values(TickCase{1.0, 1, 1}, TickCase{1.0, 5, 1}, TickCase{1.0, 6, 2},
                                           TickCase{1.0, 11, 3}, TickCase{1.0, 51, 11}, TickCase{0.5, 10, 1},
                                           TickCase{0.5, 11, 2}, TickCase{0.5, 51, 6}, TickCase{0.0, 50, 1}));

TEST_F(ProfileTest, TickReachesTheEventRecordsThatAreReady) {
  PlayerDataManager* p = StartProfile();
  ASSERT_NE(p->commonUserLocalData, nullptr);
  auto& records = p->commonUserLocalData->listSDatas;
  records.push_back(std::make_unique<PlainEventRecord>());
  int readyTicks = 0;
  int idleTicks = 0;
  records.push_back(std::make_unique<CountingEventRecord>(&readyTicks));
  records.push_back(std::make_unique<CountingEventRecord>(&idleTicks));
  static_cast<CountingEventRecord*>(records[2].get())->SetReady(false);
  EXPECT_EQ(p->commonUserLocalData->GetData<CountingEventRecord>(), records[1].get());

  Engine::StepFrames(10);  // two ticks
  EXPECT_EQ(readyTicks, 2);
  EXPECT_EQ(idleTicks, 0);

  // The tick belongs to the profile: it ends with it.
  engine::GameObject::Destroy(p->gameObject());
  Engine::StepFrames(20);
  EXPECT_EQ(readyTicks, 2);
}

// --- country lookup

// The lookup service is a loopback server named in the settings file, and
// the profile asks it, as the shipped game asks its own.
class CountryLookupTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    UseGeo("");
    PlayerDataManager::askCountry = true;
  }
  void TearDown() override {
    PlayerDataManager::askCountry = false;
    ProfileTest::TearDown();
  }

  // The settings point at the server, its address followed by `suffix`.
  void UseGeo(const std::string& suffix) {
    UseSettings(R"("GeoLocationURL": ")" + geo.BaseUrl() + suffix + R"(", "GeoLocationApiKey": "K3yK3yK3yK3yK3y")");
  }
  // `fields`, and the game-server link (which makes the request) at the server too.
  void UseSettings(const std::string& fields) {
    WriteSettings(fields + R"(, "GameServerURL": ")" + geo.BaseUrl() + R"(")");
  }
  // The service answers `body` (after `delay` seconds) with `status`.
  void Answer(const std::string& body, double delay = 0, int status = 200) {
    nettest::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.delaySeconds = delay;
    geo.Script("/json/", reply);
  }
  // Steps until `asked` lookups have been asked and answered, and the
  // profile has read the last answer.
  void UntilAnswered(size_t asked) {
    nettest::SettleAfter(geo, asked);
    Engine::Step();
  }

  nettest::LoopbackServer geo;
};

TEST_F(CountryLookupTest, CountryLookupAsksOnceAndStoresTheAnswer) {
  Answer(R"({"status":"success","countryCode":"PH","query":"203.0.113.9"})", 0.3);
  PlayerDataManager* p = StartProfile();
  Engine::StepFrames(30);  // the answer takes its time
  EXPECT_EQ(p->countryCode, "");
  UntilAnswered(1);
  const std::vector<nettest::Received> asked = geo.RequestsTo("/json/");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].query, (std::map<std::string, std::string>{{"fields", "49155"}, {"key", "K3yK3yK3yK3yK3y"}}));
  EXPECT_EQ(p->countryCode, "PH");
  EXPECT_EQ(seen.countryAdverts, 1);

  // Stored at once; the next start does not ask again but applies the rule.
  PlayerDataManager* q = Relaunch();
  EXPECT_EQ(q->countryCode, "PH");
  nettest::StepNetFrames(10);
  EXPECT_EQ(geo.RequestCount(), 1u);
  EXPECT_EQ(seen.countryAdverts, 1);
}

// Runs that must reach no network (an offline run, the tests) ask nothing.
TEST_F(CountryLookupTest, AnOfflineRunAsksNoCountry) {
  Answer(R"({"countryCode":"PH"})");
  GameWiring::InstallOffline();
  PlayerDataManager* p = StartProfile();
  nettest::StepNetFrames(10);
  EXPECT_EQ(geo.RequestCount(), 0u);
  EXPECT_EQ(p->countryCode, "");
}

TEST_F(CountryLookupTest, FailedOrUnreadableLookupStoresNothing) {
  struct Row {
    const char* body;
    int status;
  };
  const Row rows[] = {{"", 503},
                      {"<html>busy</html>", 200},
                      {R"({"status":"fail"})", 200},
                      {R"({"countryCode":""})", 200},
                      {R"({"countryCode":7})", 200}};
  size_t asked = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    Answer(row.body, 0, row.status);
    PlayerDataManager* p = Relaunch();
    UntilAnswered(++asked);
    EXPECT_EQ(geo.RequestCount(), asked);
    EXPECT_EQ(p->countryCode, "");
    EXPECT_EQ(seen.countryAdverts, 0);
    ReloadStoreFromDisk();
    EXPECT_FALSE(Prefs::HasKey("CountryCode"));
  }
}

TEST_F(ProfileTest, AdvertCountryRuleIsExact) {
  PlayerDataManager* p = StartProfile();
  for (const char* code : {"in", "Ph", "IND", "", "KR", "US"}) p->checkCountryAD(code);
  EXPECT_EQ(seen.countryAdverts, 0);
  for (const char* code : {"IN", "ID", "PH"}) p->checkCountryAD(code);
  EXPECT_EQ(seen.countryAdverts, 3);
}

TEST_F(CountryLookupTest, LookupNeedsASafeAddressAndNeverLogsTheKey) {
  const std::string loopback = geo.BaseUrl();
  struct Row {
    std::string settings;
    bool asks;
  };
  const Row rows[] = {
      {R"("GeoLocationURL": "http://geo.test", "GeoLocationApiKey": "K3yK3yK3yK3yK3y")", false},
      {R"("GeoLocationURL": "https://geo.test", "GeoLocationApiKey": "")", false},
      {R"("GeoLocationApiKey": "K3yK3yK3yK3yK3y")", false},
      {R"("GeoLocationURL": ")" + loopback + R"(", "GeoLocationApiKey": "K3yK3yK3yK3yK3y")", true},
      {R"("GeoLocationURL": ")" + loopback + R"(/", "GeoLocationApiKey": "K3yK3yK3yK3yK3y")", true},
  };
  Answer("", 0, 404);
  storetest::LogCapture log;
  engine::Log::SetLevel(engine::LogLevel::Debug);
  size_t asked = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings);
    // The settings as the next start reads them.
    UseSettings(row.settings);
    Relaunch();
    if (row.asks) {
      UntilAnswered(++asked);
      const std::vector<nettest::Received> got = geo.Requests();
      ASSERT_EQ(got.size(), asked);
      EXPECT_EQ(got.back().path, "/json/");
      EXPECT_EQ(got.back().query.at("key"), "K3yK3yK3yK3yK3y");
    } else {
      nettest::StepNetFrames(5);
      EXPECT_EQ(geo.RequestCount(), asked);
    }
  }
  ASSERT_FALSE(log.lines.empty());
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("K3yK3y"), std::string::npos) << line;
}

TEST_F(CountryLookupTest, LateLookupAnswerAfterTheProfileWentIsHarmless) {
  Answer(R"({"countryCode":"ID"})", 0.3);
  PlayerDataManager* p = StartProfile();
  engine::GameObject::Destroy(p->gameObject());
  Engine::Step();
  UntilAnswered(1);
  EXPECT_EQ(seen.countryAdverts, 0);
  ReloadStoreFromDisk();
  EXPECT_FALSE(Prefs::HasKey("CountryCode"));
}

}  // namespace
