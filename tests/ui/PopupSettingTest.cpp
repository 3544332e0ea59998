// The settings popup through its view: taps at its switches and buttons
// through the event system, its sounds through the silent audio backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clipboard.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SilentAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "foundation/AndroidNativeUtils.h"
#include "foundation/BuildNumber.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "foundation/IRVManager.h"
#include "foundation/SoundSFX.h"
#include "net/NetworkManager.h"
#include "platform/LocalSocialLogin.h"
#include "platform/ReachabilityMonitor.h"
#include "platform/SystemBrowser.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "support/Adverts.h"
#include "services/FacebookManager.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupSetting.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

using engine::GameObject;
using popuptest::Find;
using popuptest::FindDeep;

namespace {

class PopupSettingTest : public PopupTest {
 protected:
  storetest::TempFolder dir;
  // Outlives the engine's teardown, which lets go of it.
  platform::ManualReachabilityMonitor monitor;
  engine::SilentAudioBackend* audio = nullptr;
  UIManager* ui = nullptr;
  std::string click;

  void SetUp() override {
    PopupTest::SetUp();
    // Set before the managers below are asked for, so that what they load and save stays in this
    // test's own folder.
    engine::DataFolder::SetPath((dir.Path() / "data").string());
    // Every clip of the table exists, so the plays reach the backend.
    engine::Resources::SetRoot((dir.Path() / "packed").string());
    for (const auto& [index, clip] : SoundSFX::Table()) dir.Write("packed/Sound/" + clip + ".ogg", "");
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // SoundManager owns the backend after the move; this pointer only reads what was played.
    audio = backend.get();
    engine::SoundManager::SetBackend(std::move(backend));
    click = SoundSFX::Table().at(static_cast<int>(SFXIndex::ButtonClick));
    ui = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    PlayerDataManager::Instance();
    // One frame lets the new managers start before a test opens a popup.
    engine::Engine::Step();
  }

  // As the options button opens it.
  PopupSetting* OpenFor(OptionMenuType type) {
    // The menu type is set in the same frame as the opening, and the popup then settles so that
    // taps reach its buttons.
    auto* setting = dynamic_cast<PopupSetting*>(popups->Open(PopupType::PopupSetting, true));
    if (setting != nullptr) setting->SetPopup(type);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return setting;
  }
  // Gives null both when the popup is closed and when it has no such part, so callers that use the
  // result directly rely on the popup being open.
  GameObject* Part(const char* name) const {
    Popup* popup = Find(PopupType::PopupSetting);
    return popup != nullptr ? FindDeep(popup->gameObject(), name) : nullptr;
  }
  // A hidden part fails here by name instead of swallowing the tap. A failed assertion leaves only
  // this helper, and the test itself goes on.
  void TapPart(const char* name) {
    GameObject* go = Part(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->ActiveInHierarchy()) << name;
    popuptest::Tap(go);
  }
  // A login fetches the account's profile copy: here the game server is
  // named but out of reach, so the fetch is dropped.
  void NoGameServer() {
    dir.Write("settings.json", "{\"GameServerURL\": \"http://127.0.0.1:9/\"}");
    GameSettingsFile::SetPath((dir.Path() / "settings.json").string());
    NetworkManager::hooks.currentNetStatus = [] { return 0; };
  }
  // Counts from the start of the test, so a test with earlier plays compares with a number taken
  // beforehand.
  int Clicks() const {
    const auto names = audio->Names("play");
    return static_cast<int>(std::count(names.begin(), names.end(), click));
  }
  // What the store holds on disk, not in memory.
  static int32_t Stored(const char* key) {
    engine::Prefs::ResetForTests();
    return engine::Prefs::GetInt(key, -1);
  }
};

}  // namespace

TEST_F(PopupSettingTest, EachMenuShowsItsOwnButtonTheDeviceIdAndTheVersionAndOnlyTheLevelMenuShowsTheBanner) {
  struct Case {
    OptionMenuType type;
    const char* closeBy;
    std::vector<std::string> banner;  // while open, then after the close
    std::vector<std::string> bannerAfter;
  };
  // The game menu appears twice because it can be left by either button, and each must take the
  // banner down. The lists are in order, so a hide before the show would fail.
  const Case cases[] = {
      {OptionMenuType::Lobby, "ButtonClose", {}, {}},
      {OptionMenuType::Game, "ButtonClose", {"banner_show"}, {"banner_show", "banner_hide"}},
      {OptionMenuType::Game, "ButtonOK", {"banner_show"}, {"banner_show", "banner_hide"}},
  };
  // Stored before the popup opens, since the label is expected to show it straight after the
  // opening.
  engine::Prefs::SetString(PlayerDataManager::KEY_DEVICE_ID, "dev-7f3a");
  adtest::UseAdvertSettings((dir.Path() / "settings.json").string());
  adtest::Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + c.closeBy);
    popups->CloseAllPopup(false);
    // Emptied before each opening, so the record holds only this case's banner calls.
    adtest::ClearShown();
    PopupSetting* setting = OpenFor(c.type);
    ASSERT_NE(setting, nullptr);
    const bool lobby = c.type == OptionMenuType::Lobby;
    EXPECT_EQ(Part("ButtonHome")->ActiveSelf(), lobby);
    EXPECT_EQ(Part("ButtonQuit")->ActiveSelf(), !lobby);
    EXPECT_EQ(setting->deviceID->text, "dev-7f3a");
    EXPECT_TRUE(Part("Version")->ActiveSelf());
    EXPECT_EQ(setting->DebugBuildVersion->text, "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" +
                                                    BuildNumber::GetJenkinsBuildVersion() + "." +
                                                    BuildNumber::GetGitLashHash());
    EXPECT_EQ(adtest::Shown(), c.banner);
    TapPart(c.closeBy);
    EXPECT_EQ(Find(PopupType::PopupSetting), nullptr);
    EXPECT_EQ(adtest::Shown(), c.bannerAfter);
  }
}

TEST_F(PopupSettingTest, TheMusicSwitchSilencesTheMusicAtOnceIsStoredAndShowsOnWhenReopened) {
  OpenFor(OptionMenuType::Lobby);
  TapPart("ToggleSoundBGM");
  EXPECT_FALSE(PlayerDataManager::Instance()->IsOnSoundBGM);
  EXPECT_EQ(engine::SoundManager::MusicVolume(), 0.0f);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Stored(PlayerDataManager::KEY_OPTION_SOUND_BGM), 0);
  // The effects switch was not touched, yet its key is on disk with 1 and not the missing-key
  // value -1.
  EXPECT_EQ(Stored(PlayerDataManager::KEY_OPTION_SOUND_EFFECT), 1);

  // Opening again shows the switched-off music as a switch that is on, and changes nothing.
  TapPart("ButtonClose");
  auto* again = OpenFor(OptionMenuType::Lobby);
  ASSERT_NE(again, nullptr);
  // The toggles run opposite to the settings: on means silenced. With music off and effects on,
  // the music toggle reads true and the effects toggle false. Setting them while the popup opens
  // must not count as a tap, or the music would flip back here.
  EXPECT_TRUE(again->ToggleSoundBGMButton->IsOn());
  EXPECT_FALSE(again->ToggleSoundEffectButton->IsOn());
  TapPart("ToggleSoundBGM");
  EXPECT_TRUE(PlayerDataManager::Instance()->IsOnSoundBGM);
  EXPECT_EQ(engine::SoundManager::MusicVolume(), 1.0f);
  EXPECT_EQ(Stored(PlayerDataManager::KEY_OPTION_SOUND_BGM), 1);
}

TEST_F(PopupSettingTest, SwitchingEffectsOffStopsThePlayingOnesSilentlyAndOnAgainClicks) {
  OpenFor(OptionMenuType::Lobby);
  // A looping sound does not end by itself, so the later count of zero must come from the switch.
  ASSERT_TRUE(engine::SoundManager::Play(click, {.loop = true}).has_value());
  engine::Engine::Step();
  // Taken after the loop has started, because the loop uses the click clip and is part of the
  // count.
  const int before = Clicks();
  TapPart("ToggleSoundEffect");
  EXPECT_EQ(engine::SoundManager::PlayingCount(), 0);
  EXPECT_TRUE(engine::SoundManager::EffectsOff());
  EXPECT_EQ(Clicks(), before);  // the confirming click is not heard
  EXPECT_FALSE(PlayerDataManager::Instance()->IsOnSoundEffect);
  EXPECT_EQ(Stored(PlayerDataManager::KEY_OPTION_SOUND_EFFECT), 0);

  TapPart("ToggleSoundEffect");
  engine::Engine::Step();
  EXPECT_FALSE(engine::SoundManager::EffectsOff());
  // Exactly one more: the click that confirms switching on is heard, and the loop stopped earlier
  // is not started again.
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_EQ(Stored(PlayerDataManager::KEY_OPTION_SOUND_EFFECT), 1);
}

TEST_F(PopupSettingTest, TheCopyButtonPutsTheDeviceIdLineOnTheClipboardAndSaysSo) {
  engine::Prefs::SetString(PlayerDataManager::KEY_DEVICE_ID, "dev-7f3a");
  // Other text is put there first, so a button that copied nothing could not pass on what was left
  // on the clipboard.
  engine::Clipboard::SetText("something else");
  OpenFor(OptionMenuType::Lobby);
  TapPart("ButtonCopy");
  EXPECT_EQ(engine::Clipboard::GetText(), "DeviceID : dev-7f3a");
  GameObject* toast = AndroidNativeUtils::CurrentToast();
  ASSERT_NE(toast, nullptr);
  const auto texts = toast->GetComponentsInChildren<engine::Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Copied to clipboard.");
}

TEST_F(PopupSettingTest, TheSocialButtonLogsOutLogsInOrTellsOfTheLostConnection) {
  using Where = FacebookManager::FacebookLoginFromWhere;
  using platform::ReachabilityStatus;
  using Answer = platform::LocalSocialLogin::Answer;
  struct Case {
    const char* name;
    bool loggedIn;
    ReachabilityStatus status;
    Answer answer;  // to a login, if one starts
    bool settingOpen;  // afterwards
    bool connectionLost;
    size_t logins;
    bool loggedInAfter;
  };
  // A player who is logged in is logged out whatever the connection, and the popup closes.
  // Otherwise only the Offline status raises the lost connection popup; a pending or failed check
  // still lets the login try, and its answer decides.
  const Case cases[] = {
      {"logged in, offline: logs out", true, ReachabilityStatus::Offline, Answer::Cancel, false, false, 0, false},
      {"offline", false, ReachabilityStatus::Offline, Answer::Success, true, true, 0, false},
      {"check under way", false, ReachabilityStatus::PendingVerification, Answer::Success, true, false, 1, true},
      {"check failed", false, ReachabilityStatus::Error, Answer::Cancel, true, false, 1, false},
      {"verified", false, ReachabilityStatus::NetVerified, Answer::Success, true, false, 1, true},
  };
  IRVManager::Instance()->internetReachabilityVerifier = &monitor;
  NoGameServer();
  platform::LocalSocialLogin& sdk = platform::LocalSocialLogin::Shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups->CloseAllPopup(false);
    FacebookManager* social = FacebookManager::Instance();
    // The social manager outlives each case, so an earlier login is ended before this case's own
    // state is set by hand.
    social->CallFBLogout();
    social->IsLogin = c.loggedIn;
    if (c.loggedIn) FacebookManager::fbAccessToken = "token";
    // Set to another origin first, so that finding Option_Popup later proves this tap wrote it.
    AppEventManager::m_TempBox.fbLoginWhere = Where::ETC;
    const size_t loginsBefore = sdk.LoginsAsked().size();
    // An answer is scripted only where a login is expected; one left unused would be taken by the
    // login of a later case.
    if (c.logins > 0) sdk.ScriptNext(c.answer);
    monitor.Set(c.status);
    OpenFor(OptionMenuType::Lobby);
    TapPart("ButtonFacebook");
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(Find(PopupType::PopupSetting) != nullptr, c.settingOpen);
    EXPECT_EQ(Find(PopupType::PopupConnectionLost) != nullptr, c.connectionLost);
    EXPECT_EQ(sdk.LoginsAsked().size() - loginsBefore, c.logins);
    if (c.logins > 0) {
      EXPECT_EQ(AppEventManager::m_TempBox.fbLoginWhere, Where::Option_Popup);
    }
    EXPECT_EQ(social->IsLogin, c.loggedInAfter);
    EXPECT_EQ(FacebookManager::fbAccessToken.has_value(), c.loggedInAfter);
    // Every end of a login lowers the veil it raised.
    EXPECT_FALSE(ui->IsModalLoading);
  }
}

// Unscripted, a login shows the stand-in's sheet over the veil; its taps go
// through the event system like any other.
TEST_F(PopupSettingTest, TheSocialButtonLogsInThroughTheSheetOrBacksOutOfIt) {
  struct Case {
    const char* name;
    const char* button;
    bool loggedIn;
  };
  // Cancelling comes first, so the logged-out state it checks cannot be spoiled by the successful
  // login, which stays in place afterwards.
  const Case cases[] = {
      {"cancel", platform::LocalSocialLogin::kCancelButton, false},
      {"log in", platform::LocalSocialLogin::kLogInButton, true},
  };
  IRVManager::Instance()->internetReachabilityVerifier = &monitor;
  monitor.Set(platform::ReachabilityStatus::NetVerified);
  NoGameServer();
  platform::LocalSocialLogin& sdk = platform::LocalSocialLogin::Shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups->CloseAllPopup(false);
    OpenFor(OptionMenuType::Lobby);
    TapPart("ButtonFacebook");
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    GameObject* sheet = sdk.Sheet();
    ASSERT_NE(sheet, nullptr);
    // The veil is up as long as the sheet waits for an answer, and both ways out of the sheet must
    // lower it.
    EXPECT_TRUE(ui->IsModalLoading);
    popuptest::Tap(FindDeep(sheet, c.button));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(sdk.Sheet(), nullptr);
    EXPECT_FALSE(ui->IsModalLoading);
    EXPECT_EQ(FacebookManager::Instance()->IsLogin, c.loggedIn);
    EXPECT_EQ(FacebookManager::fbAccessToken.has_value(), c.loggedIn);
    // Unlike a logout, a login or a cancelled one leaves the settings open.
    EXPECT_NE(Find(PopupType::PopupSetting), nullptr);
  }
}

TEST_F(PopupSettingTest, TheQuitButtonLeadsToTheQuitPopupOnlyInASetUpLevel) {
  struct Case {
    const char* name;
    SceneType scene;
    bool setUpRunning;
    bool quitOpens;
  };
  // Both conditions are needed: the scene must be the game and the board's first setup must be
  // over. The second and third cases each break one of them.
  const Case cases[] = {
      {"a level being played", SceneType::Game, false, true},
      {"the board still being set up", SceneType::Game, true, false},
      {"another scene", SceneType::Lobby, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups->CloseAllPopup(false);
    GameObject* level = GameObject::Create("GameMain");
    // Switched off before the component is added, so GameMain does not start a level of its own
    // and the test alone sets its fields.
    level->SetActive(false);  // a level that does not run its own steps
    GameMain* game = level->AddComponent<GameMain>();
    game->isFirstBoardSetting = c.setUpRunning;
    GameMain::main = game;
    SceneControlManager::CurrentSceneType = c.scene;
    OpenFor(OptionMenuType::Game);
    TapPart("ButtonQuit");
    EXPECT_EQ(Find(PopupType::PopupGameQuit) != nullptr, c.quitOpens);
    // The quit popup opens over the settings, which stay open in every case, also when the tap
    // leads nowhere.
    EXPECT_NE(Find(PopupType::PopupSetting), nullptr);
    // The popups are closed and the static pointer is cleared before the level is destroyed, so
    // nothing is left pointing at a dead GameMain.
    popups->CloseAllPopup(false);
    GameMain::main = nullptr;
    GameObject::DestroyImmediate(level);
  }
}

TEST_F(PopupSettingTest, TheHelpButtonOpensTheFaqPageAndTheHomeButtonLeavesTheApp) {
  std::vector<std::vector<std::string>> launched;
  // Takes the place of the system's launcher: the command is recorded and reported as started, and
  // no browser opens.
  platform::SystemBrowser::SetLauncher([&launched](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  // The page address comes from the server's table, so it is set before the tap; it must arrive as
  // the last argument of the command.
  ServerDataTable::Instance()->faqCsUrl = "https://help.dev.invalid/faq";
  OpenFor(OptionMenuType::Lobby);
  TapPart("ButtonFAQ");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://help.dev.invalid/faq");
  // Checked before the second tap, so the request to quit can only come from the home button.
  EXPECT_FALSE(engine::Engine::QuitRequested());
  TapPart("ButtonHome");
  EXPECT_TRUE(engine::Engine::QuitRequested());
}
