// The advert manager over the local advert SDK: interstitial pacing, the
// no-ads purchase, rewarded videos paid once by their outcome, the veil's
// watchdog, load retries and the settings that switch kinds off.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/LocalizingStringManager.h"
#include "platform/LocalAdNetworkSdk.h"
#include "services/AdNetworkAdapter.h"
#include "services/AdNetworkManager.h"
#include "support/AppEventLog.h"
#include "support/Adverts.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "engine/StoreTestSupport.h"

namespace {

using platform::AdFormat;
using platform::AdLoad;
using platform::AdShow;
using platform::LocalAdNetworkSdk;

// Turns seconds into engine steps. The timings below hold only while one step advances game time
// by 1/50 s.
constexpr int kFramesPerSecond = 50;

// Fixture with its own data folder, profile and popup managers. The table tests reset the engine
// and call SetUp again for each case, so SetUp has to work more than once in one test.
class AdNetworkManagerTest : public EngineTest {
 protected:
  storetest::TempFolder dir;
  PlayerDataManager* profile = nullptr;
  UIManager* ui = nullptr;
  std::vector<std::string> attributed;  // the attribution reporter's advert events
  int paid = 0;                         // handler calls with true

  // The counters are cleared here because a repeated call keeps the same fixture object. The data
  // folder is set before the profile is first asked for, so the profile works on the temporary
  // folder.
  void SetUp() override {
    EngineTest::SetUp();
    attributed.clear();
    paid = 0;
    engine::DataFolder::SetPath(dir.Path().string());
    engine::Prefs::SetString("CountryCode", "KR");  // no country lookup
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    ServerDataTable::Instance();
    ui = engine::GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    PopupManager::Instance();
    AdNetworkManager::hooks.sendAttributionAdEvent = [this](const std::string& type) { attributed.push_back(type); };
  }

  // A call with false fails the test outright, so the count in paid stands for rewards alone.
  std::function<void(bool)> Handler() {
    return [this](bool rewarded) {
      EXPECT_TRUE(rewarded);
      ++paid;
    };
  }

  // The list of shown adverts also holds entries such as "banner_show" and "mrect_show", so only
  // exact matches count.
  static int Interstitials() {
    int n = 0;
    for (const std::string& s : adtest::Shown()) n += s == "interstitial";
    return n;
  }
  // Counts the app event that the paced interstitial sends; the unpaced one shows without it.
  static int InterstitialEvents() {
    int n = 0;
    for (const auto& e : tests::AppEvents()) n += e.name == "INTERSTITIAL_AD_WATCHING_M";
    return n;
  }
};

// An interstitial is due after five clears or 180 s, whichever comes first, or at once when
// forced. A listed country's player who has paid nothing needs one clear from level 100 on. The
// no-ads purchase overrides all of these.
TEST_F(AdNetworkManagerTest, AnInterstitialComesAfterEnoughClearsOrTimeAndNeverAfterNoAds) {
  struct Case {
    const char* name;
    int cleared;
    int seconds;  // since the manager started
    int level;
    int payCount;
    bool country;
    bool force;
    bool noAds;
    bool shows;
    // Zero leaves the table's own count in place.
    int serverClearCount = 0;  // the option table's count, when not its default
  };
  // Cases sit on both sides of each limit: four clears at 179 s miss both limits by one, while
  // five clears at 0 s or none at 180 s are enough. Level 99 or a single payment puts the
  // listed-country player back on the ordinary limits, where one clear is too few.
  const Case cases[] = {
      {"the fifth clear", 5, 0, 10, 0, false, false, false, true},
      {"180 s", 0, 180, 10, 0, false, false, false, true},
      {"the fourth clear at 179 s", 4, 179, 10, 0, false, false, false, false},
      {"forced right away", 0, 0, 10, 0, false, true, false, true},
      {"a listed country's non-payer at level 100, one clear", 1, 0, 100, 0, true, false, false, true},
      {"the same at level 99", 1, 0, 99, 0, true, false, false, false},
      {"the same having paid", 1, 0, 100, 1, true, false, false, false},
      {"no ads, even forced", 5, 180, 10, 0, false, true, true, false},
      {"the server's count of two, the second clear", 2, 0, 10, 0, false, false, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Time since the manager started is one of the inputs, so each case needs a new engine and
    // manager.
    engine::Engine::Reset();
    SetUp();
    // A fresh store: the no-ads purchase is stored.
    storetest::TempFolder store;
    // This must follow SetUp, which points the folder back at the shared one, and precede the
    // manager's start, or a purchase stored by one case could reach the next.
    engine::DataFolder::SetPath(store.Path().string());
    profile->CurrentLevelNo = c.level;
    profile->PayCount = c.payCount;
    AdNetworkManager::SelectedInterstitialCountryAD = c.country;
    AdNetworkManager* ads = adtest::Ready();
    if (c.noAds) ads->SetNoAds();
    engine::Engine::StepFrames(c.seconds * kFramesPerSecond);
    AdNetworkManager::GameClearedCountForAD = c.cleared;
    // With the count lowered to two, the second clear is enough although no time has passed.
    if (c.serverClearCount > 0) ServerDataTable::Instance()->InterstitalGameClearCount = c.serverClearCount;
    // Drops events from the set-up, so the count below belongs to this one request.
    tests::ClearAppEvents();
    EXPECT_EQ(ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, c.force), c.shows);
    EXPECT_EQ(Interstitials(), c.shows ? 1 : 0);
    EXPECT_EQ(InterstitialEvents(), c.shows ? 1 : 0);
    // Showing one starts the count again; a refusal leaves it.
    EXPECT_EQ(AdNetworkManager::GameClearedCountForAD, c.shows ? 0 : c.cleared);
    if (c.shows) {
      // A second request straight away is refused. After the 180 s case this holds only because
      // showing restarts the clock as well as the clear count.
      EXPECT_FALSE(ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, false));
    }
    // The purchase also blocks the banner and the unpaced interstitial, which do not go through
    // the pacing.
    if (c.noAds) {
      ads->InitBanner();
      ads->ShowBanner();
      ads->ShowInterstitalAd();
      EXPECT_TRUE(adtest::Shown().empty());
    }
  }
}

TEST_F(AdNetworkManagerTest, APurchaseRestartsThePacingAndTheUnpacedInterstitialLeavesIt) {
  AdNetworkManager* ads = adtest::Ready();
  // 170 s and four clears leave both limits just short, so the purchase has something to undo.
  engine::Engine::StepFrames(170 * kFramesPerSecond);
  AdNetworkManager::GameClearedCountForAD = 4;
  ads->ResetAdTime();
  EXPECT_EQ(AdNetworkManager::GameClearedCountForAD, 0);
  engine::Engine::StepFrames(20 * kFramesPerSecond);  // 190 s since start, 20 s since the purchase
  // Counted from the start, 190 s would pass the 180 s limit; only a clock restarted by
  // ResetAdTime refuses here.
  EXPECT_FALSE(ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Fail, false));

  AdNetworkManager::GameClearedCountForAD = 3;
  // The unpaced call shows at once with three clears, reports to attribution, sends no app event
  // and leaves the clear count at three.
  ads->ShowInterstitalAd();
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(attributed, std::vector<std::string>{"Interstitial"});
  EXPECT_EQ(InterstitialEvents(), 0);
  EXPECT_EQ(AdNetworkManager::GameClearedCountForAD, 3);
}

TEST_F(AdNetworkManagerTest, WithNoVideoReadyThePlayerIsToldAndAnotherIsLoaded) {
  // Scripted before the manager starts, because its start makes the first load. Only that load
  // fails; the next one succeeds.
  LocalAdNetworkSdk::ScriptLoad(AdFormat::Rewarded, AdLoad::Fail);
  AdNetworkManager* ads = adtest::Ready();
  ASSERT_FALSE(ads->Network()->IsRewardedVideoReady());
  // Taken before the request, so the rise by one shows that asking itself starts a load. No frame
  // is stepped in between, so the timed retry has no part in it.
  const size_t loads = LocalAdNetworkSdk::LoadFrames(AdFormat::Rewarded).size();
  ads->ShowRewardAVIAd(Handler());
  auto* notice = dynamic_cast<PopupCommon*>(popuptest::Find(PopupType::PopupCommonInfo));
  ASSERT_NE(notice, nullptr);
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  EXPECT_EQ(notice->TextTitle->text, texts->GetLangValue("POPUP_UI_NOTICE_TITLE"));
  EXPECT_EQ(notice->TextMessage->text, texts->GetLangValue("POPUP_AVI_AD_DISABLED"));
  // The loading veil must not stay up behind the notice, since no video will come to lift it.
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_EQ(LocalAdNetworkSdk::LoadFrames(AdFormat::Rewarded).size(), loads + 1);
  EXPECT_TRUE(ads->Network()->IsRewardedVideoReady());
  // The reward of no showing pays nothing.
  LocalAdNetworkSdk::RewardUnasked();
  engine::Engine::StepFrames(3);
  EXPECT_EQ(paid, 0);
}

// The handler is paid at most once per showing, and only by a reward: a doubled callback or one
// after the end adds nothing. In the last case the first showing pays 1 and the early close adds
// 0, leaving 1.
TEST_F(AdNetworkManagerTest, AVideoPaysItsHandlerOnceAndOnlyForARewardOfItsOwnShowing) {
  struct Case {
    const char* name;
    std::vector<AdShow> answers;  // one showing each
    bool unaskedAfter;            // a reward callback once they are over
    int paid;
  };
  const Case cases[] = {
      {"reward", {AdShow::Reward}, false, 1},
      {"closed early", {AdShow::CloseEarly}, false, 0},
      {"failed to show", {AdShow::FailToShow}, false, 0},
      {"reward twice", {AdShow::RewardTwice}, false, 1},
      {"reward, then unasked", {AdShow::Reward}, true, 1},
      {"reward, then a video closed early", {AdShow::Reward, AdShow::CloseEarly}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    SetUp();
    AdNetworkManager* ads = adtest::Ready();
    for (AdShow answer : c.answers) {
      // The answer is scripted before the request so that this showing is the one to use it.
      LocalAdNetworkSdk::ScriptShow(AdFormat::Rewarded, answer);
      ads->ShowRewardAVIAd(Handler());
      // The veil goes up within the call and is down again once the showing has ended, whatever
      // its outcome.
      EXPECT_TRUE(ui->IsModalLoading);
      engine::Engine::StepFrames(3);
      EXPECT_FALSE(ui->IsModalLoading);
      EXPECT_FALSE(ads->IsVideoPending());
    }
    if (c.unaskedAfter) LocalAdNetworkSdk::RewardUnasked();
    engine::Engine::StepFrames(3);
    EXPECT_EQ(paid, c.paid);
    // The vector is built as a count of copies, so a case that pays nothing expects an empty list.
    EXPECT_EQ(attributed, std::vector<std::string>(c.paid, "Rewarded"));
    // A new video is loaded after each showing.
    EXPECT_TRUE(ads->Network()->IsRewardedVideoReady());
  }
}

TEST_F(AdNetworkManagerTest, OnlyTheLatestCallerIsPaid) {
  AdNetworkManager* ads = adtest::Ready();
  int first = 0;
  // The first showing stays open without an answer, which leaves a pending video for the late
  // reward to belong to.
  LocalAdNetworkSdk::ScriptShow(AdFormat::Rewarded, AdShow::NeverAnswer);
  ads->ShowRewardAVIAd([&first](bool) { ++first; });
  ads->ShowRewardAVIAd(Handler());  // no video is ready now: the notice, but the handler is the newest
  LocalAdNetworkSdk::RewardUnasked();  // the first showing's reward, late
  engine::Engine::StepFrames(2);
  // The second request replaced the first handler, so the one reward goes to the newer caller and
  // is not paid to both.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(paid, 1);
}

// The veil's watchdog ends a showing that gives no answer. Ending it also drops the claim to a
// reward, so a callback that comes later pays nobody and sends no attribution event.
TEST_F(AdNetworkManagerTest, AVideoThatNeverAnswersLiftsTheVeilAfterTheTimeOutAndPaysNothing) {
  AdNetworkManager* ads = adtest::Ready();
  LocalAdNetworkSdk::ScriptShow(AdFormat::Rewarded, AdShow::NeverAnswer);
  ads->ShowRewardAVIAd(Handler());
  const int timeout = static_cast<int>(AdNetworkManager::kVeilTimeoutSeconds * kFramesPerSecond);
  // Stops two frames short of the limit, then steps three, ending one frame past it. The small
  // margin keeps the check from depending on which exact frame the time-out falls in.
  engine::Engine::StepFrames(timeout - 2);
  EXPECT_TRUE(ui->IsModalLoading);
  EXPECT_TRUE(ads->IsVideoPending());
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_FALSE(ads->IsVideoPending());
  // An answer after the time-out is too late.
  LocalAdNetworkSdk::RewardUnasked();
  engine::Engine::StepFrames(2);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(attributed.empty());
}

TEST_F(AdNetworkManagerTest, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsAndASuccessStartsOver) {
  // Three failures are queued before the start, so the fourth load is the first to succeed.
  for (int i = 0; i < 3; ++i) LocalAdNetworkSdk::ScriptLoad(AdFormat::Interstitial, AdLoad::Fail);
  AdNetworkManager* ads = adtest::Ready();
  auto* adapter = dynamic_cast<AdNetworkAdapter*>(ads->Network());
  ASSERT_NE(adapter, nullptr);
  // The waits add up to 2 + 4 + 8 = 14 s, so 30 s covers them and shows that no further load
  // follows a success.
  engine::Engine::StepFrames(30 * kFramesPerSecond);
  // Held by reference to the live record: the fifth load below appears in it without asking again.
  const std::vector<int64_t>& loads = LocalAdNetworkSdk::LoadFrames(AdFormat::Interstitial);
  ASSERT_EQ(loads.size(), 4u);  // three failures and the load that took
  EXPECT_EQ(loads[1] - loads[0], 2 * kFramesPerSecond);
  EXPECT_EQ(loads[2] - loads[1], 4 * kFramesPerSecond);
  EXPECT_EQ(loads[3] - loads[2], 8 * kFramesPerSecond);
  // A successful load sets the attempt count back to zero, which is what makes the next wait
  // short.
  EXPECT_EQ(adapter->interstitialRetryAttempt, 0);
  EXPECT_TRUE(ads->Network()->IsInterstitialReady());

  // After the success the next wait is 2 s again.
  LocalAdNetworkSdk::ScriptShow(AdFormat::Interstitial, AdShow::CloseEarly);
  ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, true);
  const int64_t shownAt = engine::Time::FrameCount();
  // Three seconds take in the load due 2 s, or 100 frames, after the showing.
  engine::Engine::StepFrames(3 * kFramesPerSecond);
  ASSERT_EQ(loads.size(), 5u);
  EXPECT_EQ(loads[4] - shownAt, 2 * kFramesPerSecond);
  // Doubling without a limit would give an enormous wait by attempt 40.
  EXPECT_EQ(AdNetworkAdapter::RetryDelaySeconds(40), 64.0);  // capped
}

// With the SDK's start held back, each request must return without showing, veiling or paying
// anything. Once the start is answered, the loads go ahead and the banner appears, unless adverts
// were bought off.
TEST_F(AdNetworkManagerTest, AsksBeforeTheNetworkIsUpDoNothingAndTheBannerComesWhenItIs) {
  struct Case {
    const char* name;
    bool noAds;
  };
  for (const Case& c : {Case{"ads", false}, Case{"no ads", true}}) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    SetUp();
    // Stored before the manager is first asked for, because it takes the no-ads flag from the
    // preferences as it starts.
    if (c.noAds) engine::Prefs::SetInt(AdNetworkManager::KEY_NO_ADS, 1);
    // The hold must also come before Instance, which begins the SDK's start.
    LocalAdNetworkSdk::HoldInitialize(true);
    nettest::LogCatcher log;
    AdNetworkManager* ads = AdNetworkManager::Instance();
    EXPECT_EQ(AdNetworkManager::NoAds, c.noAds);
    ads->InitBanner();
    ads->ShowMRect();
    ads->ShowRewardAVIAd(Handler());
    ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, true);
    EXPECT_TRUE(adtest::Shown().empty());
    EXPECT_FALSE(ui->IsModalLoading);
    EXPECT_TRUE(log.Contains("not started"));
    LocalAdNetworkSdk::AnswerInitialize();
    // The emptiness test guards back(), since nothing at all is shown in the no-ads case.
    const bool banner = !adtest::Shown().empty() && adtest::Shown().back() == "banner_show";
    EXPECT_EQ(banner, !c.noAds);
    // Videos and interstitials load in both cases; the purchase stops the showing of
    // interstitials, not their loading.
    EXPECT_TRUE(ads->Network()->IsRewardedVideoReady());
    EXPECT_TRUE(ads->Network()->IsInterstitialReady());
    EXPECT_EQ(paid, 0);
  }
}

// An empty unit id turns off that one kind of advert, while an empty SDK key turns off all of
// them. The log says which setting is absent, without printing the values of the others.
TEST_F(AdNetworkManagerTest, AnEmptyKeyOrUnitIdSwitchesItsKindOffAndNoneIsLogged) {
  const std::string settings = (dir.Path() / "settings.json").string();
  {
    // The inner block closes the stream, so the file is fully written before the settings are
    // read.
    std::ofstream out(settings);
    out << R"({"AdSdkKey": "k3y-s3cr3t", "AdInterstitialUnitId": "int-unit-77", "AdRewardedUnitId": "",
              "AdBannerUnitId": "banner-unit-77", "AdMRectUnitId": "mrect-unit-77"})";
  }
  GameSettingsFile::SetPath(settings);
  nettest::LogCatcher log;
  AdNetworkManager* ads = adtest::Ready();
  EXPECT_TRUE(log.Contains("no rewarded video unit id in the settings"));
  ads->ShowRewardAVIAd(Handler());
  // With the rewarded kind off, the player gets the same notice as when no video has loaded.
  EXPECT_NE(popuptest::Find(PopupType::PopupCommonInfo), nullptr);
  ads->ShowMRect();
  EXPECT_TRUE(ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, true));
  // The exact list shows that the other kinds still work and that no rewarded video was shown.
  EXPECT_EQ(adtest::Shown(), (std::vector<std::string>{"mrect_show", "interstitial"}));
  // Every caught line is searched for the key and each filled-in unit id, so a log message added
  // on this path must not print them.
  for (const std::string& line : log.lines)
    for (const char* secret : {"k3y-s3cr3t", "int-unit-77", "banner-unit-77", "mrect-unit-77"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;

  // Without the key nothing starts.
  {
    std::ofstream out(settings);
    out << R"({"AdSdkKey": "", "AdInterstitialUnitId": "int-unit-77", "AdRewardedUnitId": "rw-unit-77"})";
  }
  engine::Engine::Reset();
  SetUp();
  GameSettingsFile::SetPath(settings);
  // A second catcher, made before the manager starts, keeps the first half's messages out and
  // catches the one about the key.
  nettest::LogCatcher quiet;
  ads = adtest::Ready();
  EXPECT_TRUE(quiet.Contains("no advert SDK key in the settings"));
  // The rewarded unit id is filled in this time, so only the empty key can keep the video from
  // being ready.
  EXPECT_FALSE(ads->Network()->IsRewardedVideoReady());
  ads->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, true);
  ads->InitBanner();
  EXPECT_TRUE(adtest::Shown().empty());
}

// With panels on, a rewarded video is a real panel that waits for its close button. Closing it
// decides the outcome: at 2 s, or 100 frames, it still shows 3 to go and pays 0; at 5.5 s, or 275
// frames, the countdown is over and it pays 1.
TEST_F(AdNetworkManagerTest, ThePanelCountsDownAndPaysOnlyWhenClosedAfterTheCountdown) {
  struct Case {
    const char* name;
    double closeAt;  // seconds after it opened
    const char* shownThen;
    int paid;
  };
  const Case cases[] = {
      {"closed early", 2, "Reward in 3", 0},
      {"closed after the countdown", 5.5, "Reward earned", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    SetUp();
    LocalAdNetworkSdk::ShowPanels(true);
    AdNetworkManager* ads = adtest::Ready();
    ads->ShowRewardAVIAd(Handler());
    // An assertion that stops the test, as the search for the panel's children needs it open.
    ASSERT_TRUE(LocalAdNetworkSdk::PanelOpen());
    engine::Engine::StepFrames(static_cast<int>(c.closeAt * kFramesPerSecond));
    engine::GameObject* panel = engine::SceneManager::Persistent().FindRoot("AdvertStandIn");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* countdown = popuptest::FindDeep(panel, "TextCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, c.shownThen);
    // The veil stays up after the countdown has ended and lifts only when the panel is closed.
    EXPECT_TRUE(ui->IsModalLoading);
    popuptest::Tap(popuptest::FindDeep(panel, "ButtonClose"));
    // Two frames let the close reach the manager before the results are read.
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(LocalAdNetworkSdk::PanelOpen());
    EXPECT_FALSE(ui->IsModalLoading);
    EXPECT_EQ(paid, c.paid);
  }
}

TEST_F(AdNetworkManagerTest, InTheWindowTheBannerIsAStripThatHidesAndGoesForGoodWithNoAds) {
  LocalAdNetworkSdk::ShowPanels(true);
  AdNetworkManager* ads = adtest::Ready();
  // Looks the strip up afresh on each call, because a kept pointer would dangle once the strip is
  // destroyed. An inactive strip must still be found, since hiding is told apart from removal.
  const auto banner = [] { return engine::SceneManager::Persistent().FindRoot("AdvertBanner"); };
  engine::Engine::Step();
  ASSERT_NE(banner(), nullptr);
  EXPECT_TRUE(banner()->ActiveSelf());
  ads->HideBanner();
  // Hiding only deactivates the object, so ShowBanner can bring the same strip back.
  EXPECT_FALSE(banner()->ActiveSelf());
  ads->ShowBanner();
  EXPECT_TRUE(banner()->ActiveSelf());
  ads->SetNoAds();
  ads->DestoryBanner();
  // After the purchase, neither a new InitBanner nor ShowBanner may build the strip again.
  ads->InitBanner();
  ads->ShowBanner();
  // One frame passes before the lookup, so a removal that takes effect at the end of a frame is
  // counted.
  engine::Engine::Step();
  EXPECT_EQ(banner(), nullptr);
}

}  // namespace
