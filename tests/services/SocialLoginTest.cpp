// The social account link over the local login stand-in, scripted per
// login, with the game-server requests going to a loopback server: how each
// end of a login leaves the link, the veil and the token, where the token
// travels, and the profile copy brought level after a login.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameWiring.h"
#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "net/NetRequestResume.h"
#include "net/NetTestBase.h"
#include "platform/LocalSocialLogin.h"
#include "platform/SocialSdk.h"
#include "services/AppEventManager.h"
#include "services/FacebookManager.h"
#include "support/KillAtWrite.h"
#include "support/LogCatcher.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

using Answer = platform::LocalSocialLogin::Answer;
using Where = FacebookManager::FacebookLoginFromWhere;

constexpr int kFramesPerSecond = 50;

class SocialLoginTest : public NetTest {
 protected:
  storetest::TempFolder dir;
  UIManager* ui = nullptr;
  FacebookManager* social = nullptr;

  void SetUp() override {
    NetTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    engine::DataFolder::SetPath(dir.Path().string());
    popuptest::EnsureEventSystem();
    GameWiring::InstallServerLink();
    NetCommonData::hooks.deviceId = [] { return std::string("device-0001"); };
    PopupManager::Instance();
    ui = engine::GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    PlayerDataManager::Instance();
    social = FacebookManager::Instance();
    engine::Engine::Step();
    // Every login's profile fetch finds no copy unless a test says otherwise.
    server.Script("/canvas/load", {200, "{}"});
    server.Script("/canvas/save", {200, "{}"});
    server.Script("/resume", {200, "{}"});
  }

  static platform::LocalSocialLogin& Sdk() { return platform::LocalSocialLogin::Shared(); }

  // As the settings popup starts one: the veil first.
  void StartLogin() {
    ui->ShowLoading();
    social->CallFBLogin(Where::Option_Popup);
  }

  static std::string IssuedToken() {
    const auto token = Sdk().CurrentAccessToken();
    return token ? token->tokenString : "";
  }
};

TEST_F(SocialLoginTest, EachEndOfALoginLowersTheVeilAndOnlyASuccessSetsTheToken) {
  struct Case {
    const char* name;
    Answer answer;
    bool loggedIn;
    bool alarm;
  };
  const Case cases[] = {
      {"success", Answer::Success, true, false},
      {"cancelled: silent", Answer::Cancel, false, false},
      {"refused: the alarm", Answer::Failure, false, true},
      {"the call failed: silent", Answer::CallError, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    social->CallFBLogout();
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    AppEventManager::m_TempBox.fbLoginWhere = Where::ETC;
    Sdk().ScriptNext(c.answer);
    StartLogin();
    EXPECT_TRUE(social->IsLoginPending());
    EXPECT_TRUE(ui->IsModalLoading);
    EXPECT_EQ(AppEventManager::m_TempBox.fbLoginWhere, Where::Option_Popup);
    EXPECT_EQ(AppEventManager::m_TempBox.permissionAccessedBy, AppEventManager::GetPermissionAccessedBy::AcceptDialog);
    engine::Engine::StepFrames(popuptest::kSettleFrames);

    EXPECT_FALSE(social->IsLoginPending());
    EXPECT_FALSE(ui->IsModalLoading);
    EXPECT_EQ(social->IsLogin, c.loggedIn);
    EXPECT_EQ(FacebookManager::fbAccessToken.has_value(), c.loggedIn);
    if (c.loggedIn) {
      EXPECT_EQ(FacebookManager::fbAccessToken, IssuedToken());
    }
    const auto* alarm = dynamic_cast<PopupCommon*>(popuptest::Find(PopupType::PopupCommonAlarm));
    ASSERT_EQ(alarm != nullptr, c.alarm);
    if (alarm != nullptr) {
      EXPECT_EQ(alarm->TextTitle->text, "Error");
      EXPECT_EQ(alarm->TextMessage->text, "Facebook login failed");
    }
    EXPECT_EQ(PopupManager::Instance()->OpenedPopups().size(), c.alarm ? 1u : 0u);
  }
  // Each login asked for the network's default permissions.
  ASSERT_EQ(Sdk().LoginsAsked().size(), std::size(cases));
  for (const auto& permissions : Sdk().LoginsAsked()) EXPECT_TRUE(permissions.empty());
}

// A login that never answers lifts the veil at its time-out; a first answer
// after that still logs in.
TEST_F(SocialLoginTest, ALoginThatNeverAnswersLiftsTheVeilAtItsTimeOut) {
  Sdk().ScriptNext(Answer::Hang);
  StartLogin();
  const int timeoutFrames = static_cast<int>(FacebookManager::kLoginTimeoutSeconds) * kFramesPerSecond;
  engine::Engine::StepFrames(timeoutFrames - 2);
  EXPECT_TRUE(ui->IsModalLoading);
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_FALSE(social->IsLogin);
  EXPECT_FALSE(FacebookManager::fbAccessToken.has_value());
  EXPECT_EQ(popuptest::Find(PopupType::PopupCommonAlarm), nullptr);

  Sdk().AnswerUnasked(Answer::Success);
  engine::Engine::Step();
  EXPECT_TRUE(social->IsLogin);
  EXPECT_EQ(FacebookManager::fbAccessToken, IssuedToken());
}

// An SDK that reports an end twice, or one nobody waits for, changes
// nothing: one login, one profile fetch, no alarm after a logout.
TEST_F(SocialLoginTest, AnswersTwiceOrUnaskedAreIgnored) {
  Sdk().ScriptNext(Answer::Twice);
  StartLogin();
  SettleAfter(2);  // the fetch, then the upload
  ASSERT_TRUE(social->IsLogin);
  const std::string first = *FacebookManager::fbAccessToken;
  EXPECT_EQ(server.RequestsTo("/canvas/load").size(), 1u);

  // An end of the finished login again, a failure this time.
  Sdk().AnswerUnasked(Answer::Failure);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(popuptest::Find(PopupType::PopupCommonAlarm), nullptr);
  EXPECT_EQ(FacebookManager::fbAccessToken, first);

  social->CallFBLogout();
  Sdk().AnswerUnasked(Answer::Success);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_FALSE(social->IsLogin);
  EXPECT_FALSE(FacebookManager::fbAccessToken.has_value());
  EXPECT_EQ(server.RequestsTo("/canvas/load").size(), 1u);
}

// The SDK may remember a login of an earlier run: the link does not take it
// up, so requests go without a token until the player logs in in this run.
TEST_F(SocialLoginTest, ARememberedLoginSetsNoTokenAndTheStartAndEachResumeActivateTheApp) {
  engine::GameObject::DestroyImmediate(social->gameObject());
  Sdk().StartLoggedIn();
  const int before = platform::SocialSdk::Activations();
  social = FacebookManager::Instance();
  EXPECT_EQ(platform::SocialSdk::Activations(), before + 1);
  EXPECT_FALSE(social->IsLogin);
  EXPECT_FALSE(FacebookManager::fbAccessToken.has_value());
  NetRequestResume::Request();
  SettleAfter(1);
  EXPECT_EQ(server.RequestsTo("/resume").at(0).Field("access_token"), "");

  social->OnApplicationPause(true);
  EXPECT_EQ(platform::SocialSdk::Activations(), before + 1);
  social->OnApplicationPause(false);
  EXPECT_EQ(platform::SocialSdk::Activations(), before + 2);
}

// The token goes in the fields of every request made after the login and
// before the logout, and nowhere else: not in an address, a header or the log.
TEST_F(SocialLoginTest, TheTokenTravelsInTheRequestFieldsOfALoginAndNowhereElse) {
  nettest::LogCatcher log;
  NetRequestResume::Request();  // before
  SettleAfter(1);
  Sdk().ScriptNext(Answer::Hang);
  StartLogin();
  NetRequestResume::Request();  // during
  SettleAfter(2);
  Sdk().AnswerUnasked(Answer::Success);
  SettleAfter(4);  // the profile fetch and upload
  const std::string token = IssuedToken();
  ASSERT_FALSE(token.empty());
  NetRequestResume::Request();  // after
  SettleAfter(5);
  social->CallFBLogout();
  NetRequestResume::Request();  // after the logout
  SettleAfter(6);

  const auto resumes = server.RequestsTo("/resume");
  ASSERT_EQ(resumes.size(), 4u);
  const std::vector<std::string> expected = {"", "", token, ""};
  for (size_t i = 0; i < resumes.size(); ++i) EXPECT_EQ(resumes[i].Field("access_token"), expected[i]) << i;
  EXPECT_EQ(server.RequestsTo("/canvas/load").at(0).Field("access_token"), token);
  const auto upload = nlohmann::json::parse(server.RequestsTo("/canvas/save").at(0).body);
  EXPECT_EQ(upload.at("access_token"), token);

  for (const nettest::Received& r : server.Requests()) {
    EXPECT_EQ(r.path.find(token), std::string::npos) << r.path;
    for (const auto& [name, value] : r.query) EXPECT_EQ(value.find(token), std::string::npos) << name;
    for (const auto& [name, value] : r.headers) EXPECT_EQ(value.find(token), std::string::npos) << name;
  }
  EXPECT_FALSE(log.Contains(token));
  EXPECT_FALSE(log.Contains(Sdk().CurrentAccessToken() ? Sdk().CurrentAccessToken()->userId : "no login"));
}

// After a login the account's copy is fetched and merged in without taking
// anything away, and the merged profile goes up; with no readable answer
// nothing goes up.
TEST_F(SocialLoginTest, AfterALoginTheAccountCopyIsMergedInAndTheMergedProfileGoesUp) {
  struct Case {
    const char* name;
    std::string answer;
    int32_t level, coin, hammer;  // the profile afterwards, in memory and on disk
    bool uploaded;
  };
  const Case cases[] = {
      {"no copy yet: this device's goes up", "{}", 10, 100, 3, true},
      {"a copy further along", R"({"f_USER_DATA":{"gid":30,"coin":5,"booster_1":9}})", 30, 100, 9, true},
      {"a copy behind", R"({"f_USER_DATA":{"gid":4,"coin":500,"booster_1":1}})", 10, 500, 3, true},
      {"an unreadable answer", "<html>", 10, 100, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    social->CallFBLogout();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    profile->CurrentLevelNo = 10;
    profile->SaveCurrentLevel();
    profile->SetCoin(100);
    profile->UpdateBoosterData(BoosterType::Hammer, 3);
    const size_t uploadsBefore = server.RequestsTo("/canvas/save").size();
    const size_t fetchesBefore = server.RequestsTo("/canvas/load").size();
    server.Script("/canvas/load", {200, c.answer});

    Sdk().ScriptNext(Answer::Success);
    StartLogin();
    ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestsTo("/canvas/load").size() > fetchesBefore; }), 0);
    nettest::SettleAfter(server, server.RequestCount() + (c.uploaded ? 1 : 0));

    EXPECT_EQ(profile->CurrentLevelNo, c.level);
    EXPECT_EQ(profile->Coin(), c.coin);
    EXPECT_EQ(profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)], c.hammer);
    engine::Prefs::ResetForTests();  // read back from the file
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_LEVEL, 0), c.level);
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN, 0), c.coin);
    const auto uploads = server.RequestsTo("/canvas/save");
    ASSERT_EQ(uploads.size(), uploadsBefore + (c.uploaded ? 1 : 0));
    if (c.uploaded) {
      const auto sent = nlohmann::json::parse(uploads.back().body).at("user_data");
      EXPECT_EQ(sent.at("gid"), c.level);
      EXPECT_EQ(sent.at("coin"), c.coin);
      EXPECT_EQ(sent.at("booster_1"), c.hammer);
    }
  }
}

}  // namespace

namespace {

// The merge reaches the store in one write: a kill at any write of a login
// leaves the profile as it was before the merge or wholly merged.
TEST_F(SocialLoginTest, AKillAtAnyWriteOfALoginLeavesTheProfileWhollyBeforeOrAfterTheMerge) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->CurrentLevelNo = 10;
  profile->SaveCurrentLevel();
  profile->SetCoin(100);
  profile->UpdateBoosterData(BoosterType::Hammer, 3);
  server.Script("/canvas/load", {200, R"({"f_USER_DATA":{"gid":30,"coin":500,"booster_1":9}})"});
  killtest::StoreWrites writes(dir.Path());
  Sdk().ScriptNext(Answer::Success);
  StartLogin();
  SettleAfter(2);
  writes.Stop();
  ASSERT_EQ(profile->Coin(), 500);

  const std::string hammerKey = std::string(PlayerDataManager::KEY_HEADER_BOOSTER) + "0";
  using Saved = std::tuple<int32_t, int32_t, int32_t>;
  for (size_t k = 0; k <= writes.Count(); ++k) {
    SCOPED_TRACE(k);
    writes.LeaveAsAfter(k);
    engine::Prefs::ResetForTests();
    const Saved saved{engine::Prefs::GetInt(PlayerDataManager::KEY_LEVEL, 0),
                      engine::Prefs::GetInt(PlayerDataManager::KEY_COIN, 0), engine::Prefs::GetInt(hammerKey, 0)};
    EXPECT_TRUE(saved == Saved(10, 100, 3) || saved == Saved(30, 500, 9))
        << std::get<0>(saved) << " " << std::get<1>(saved) << " " << std::get<2>(saved);
  }
}

}  // namespace
