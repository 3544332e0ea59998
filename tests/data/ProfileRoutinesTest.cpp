// The profile's two routines: the 0.1 s tick of the timed offers and the
// country lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProfileFixture.h"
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

class CountingEventRecord : public AbstractUserEventLocalData, public ITimeData {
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

class PlainEventRecord : public AbstractUserEventLocalData {};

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

TEST_F(ProfileTest, CountryLookupAsksOnceAndStoresTheAnswer) {
  PlayerDataManager* p = StartProfile();
  ASSERT_EQ(seen.lookupUrls.size(), 1u);
  EXPECT_EQ(seen.lookupUrls[0], "https://geo.test/json/?fields=49155&key=K3yK3yK3yK3yK3y");

  Engine::StepFrames(30);  // the answer takes its time
  EXPECT_EQ(p->countryCode, "");
  seen.pendingLookups[0](R"({"status":"success","countryCode":"PH","query":"203.0.113.9"})");
  seen.pendingLookups[0](R"({"countryCode":"KR"})");  // a second call is ignored
  Engine::Step();
  EXPECT_EQ(p->countryCode, "PH");
  EXPECT_EQ(seen.countryAdverts, 1);
  EXPECT_EQ(seen.lookupUrls.size(), 1u);

  // Stored at once; the next start does not ask again but applies the rule.
  PlayerDataManager* q = Relaunch();
  EXPECT_EQ(q->countryCode, "PH");
  EXPECT_TRUE(seen.lookupUrls.empty());
  EXPECT_EQ(seen.countryAdverts, 1);
}

TEST_F(ProfileTest, FailedOrUnreadableLookupStoresNothing) {
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"},
        std::optional<std::string>{R"({"status":"fail"})"}, std::optional<std::string>{R"({"countryCode":""})"},
        std::optional<std::string>{R"({"countryCode":7})"}}) {
    PlayerDataManager* p = Relaunch();
    ASSERT_EQ(seen.pendingLookups.size(), 1u) << answer.value_or("(failed)");
    seen.pendingLookups[0](answer);
    Engine::StepFrames(2);
    EXPECT_EQ(p->countryCode, "") << answer.value_or("(failed)");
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

TEST_F(ProfileTest, LookupNeedsASafeAddressAndNeverLogsTheKey) {
  struct Row {
    const char* settings;
    bool asks;
  };
  const Row rows[] = {
      {R"({"GeoLocationURL": "http://geo.test", "GeoLocationApiKey": "K3yK3yK3yK3yK3y"})", false},
      {R"({"GeoLocationURL": "https://geo.test", "GeoLocationApiKey": ""})", false},
      {R"({"GeoLocationApiKey": "K3yK3yK3yK3yK3y"})", false},
      {R"({"GeoLocationURL": "http://127.0.0.1:8123", "GeoLocationApiKey": "K3yK3yK3yK3yK3y"})", true},
      {R"({"GeoLocationURL": "https://geo.test//", "GeoLocationApiKey": "K3yK3yK3yK3yK3y"})", true},
  };
  storetest::LogCapture log;
  engine::Log::SetLevel(engine::LogLevel::Debug);
  for (const Row& row : rows) {
    dir.Write("settings.json", row.settings);
    GameSettingsFile::Reload();
    Relaunch();
    EXPECT_EQ(seen.lookupUrls.size(), row.asks ? 1u : 0u) << row.settings;
    if (row.asks) {
      EXPECT_NE(seen.lookupUrls[0].find("/json/?fields=49155&key=K3yK3yK3yK3yK3y"), std::string::npos);
      EXPECT_EQ(seen.lookupUrls[0].find("//json"), std::string::npos);
      seen.pendingLookups[0](std::nullopt);
      Engine::StepFrames(2);
    }
  }
  ASSERT_FALSE(log.lines.empty());
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("K3yK3y"), std::string::npos) << line;
}

TEST_F(ProfileTest, LateLookupAnswerAfterTheProfileWentIsHarmless) {
  PlayerDataManager* p = StartProfile();
  ASSERT_EQ(seen.pendingLookups.size(), 1u);
  auto done = seen.pendingLookups[0];
  engine::GameObject::Destroy(p->gameObject());
  Engine::Step();
  done(R"({"countryCode":"ID"})");
  Engine::StepFrames(2);
  EXPECT_EQ(seen.countryAdverts, 0);
  ReloadStoreFromDisk();
  EXPECT_FALSE(Prefs::HasKey("CountryCode"));
}

}  // namespace
