// Cross-promotion against a loopback service: the info request and its
// answer, the image cache in the data folder, the lobby's promotion views,
// and what a crafted answer cannot make the game do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageDecode.h"
#include "engine/PngWriter.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SpriteSet.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/IRVManager.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "platform/ReachabilityMonitor.h"
#include "platform/SocialSdk.h"
#include "platform/SystemBrowser.h"
#include "services/CM_main.h"
#include "services/QXCrossPromotion.h"
#include "support/AppEventLog.h"
#include "support/LobbyProbe.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "support/PopupProbe.h"
#include "ui/PopupAppQuit.h"
#include "ui/PopupCrossPromotion.h"
#include "ui/PopupManager.h"
#include "ui/SceneLobby.h"

namespace {

using engine::GameObject;
using nlohmann::json;

constexpr const char* kAppId = "SUGARFALL_DEV";

std::string Png(int side, uint8_t red) {
  std::vector<uint8_t> rgba(static_cast<size_t>(side * side) * 4, 255);
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
  const std::vector<uint8_t> png = engine::PngWriter::Encode(side, side, rgba);
  return std::string(png.begin(), png.end());
}

nettest::Reply PngReply(int side = 8, uint8_t red = 200) { return {200, Png(side, red), "image/png"}; }

// A small file whose header states a picture far over the decoder's cap.
std::string OversizedPng() {
  std::string png = Png(1, 0);
  const uint32_t side = engine::ImageDecode::kMaxSide * 4;
  for (int at : {16, 20})
    for (int b = 0; b < 4; ++b) png[static_cast<size_t>(at + b)] = static_cast<char>((side >> (24 - 8 * b)) & 0xFF);
  return png;
}

class CrossPromotionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    platform::SocialSdk::Init();  // the reset took it down
    // The packed settings, pointed at the loopback service.
    std::ifstream in(engine::Resources::Root() / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    json settings = json::parse(text.str());
    std::string base = server.BaseUrl();
    base.pop_back();  // the paths start with "/"
    settings["CrossPromotionURL"] = base;
    settings["CrossPromotionListURL"] = base;
    settings["QXCrossPromotionAppID"] = kAppId;
    config.Write("settings.json", settings.dump());
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
    lobbytest::InstallOfflineGame();
    NetworkManager::hooks.currentNetStatus = [] { return 4; };  // verified
    platform::SystemBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
    GameSettingsFile::ResetForTests();
  }

  // The info answer: promotion on, with these image names, the images under "/img/".
  void ScriptInfo(int showOn, const std::string& icon, const std::string& popup,
                  const std::string& clickThrough = "https://promo.example/go?src=1") {
    json answer = {{"show_on", showOn},
                   {"data_version", {{"table_version", 3}}},
                   {"xpm_url", clickThrough},
                   {"xpm_image_info",
                    {{"app_id", 7},
                     {"url", server.BaseUrl() + "img/"},
                     {"icon_name", icon},
                     {"front_popup_name", popup},
                     {"banner_name", "banner.png"}}}};
    server.Script(QXCrossPromotion::kInfoPath, {200, answer.dump()});
  }

  // A fresh client asks, and the test steps until it has completed.
  QXCrossPromotion* Run() {
    QXCrossPromotion* client = QXCrossPromotion::Instance();
    client->LoadData();
    EXPECT_GE(nettest::StepFramesUntil([client] { return client->IsCompleted; }), 0);
    nettest::StepNetFrames(2);
    return client;
  }

  // As a restart: the client goes, the data folder and the stored record stay.
  void Restart() {
    if (QXCrossPromotion* client = QXCrossPromotion::Existing()) GameObject::Destroy(client->gameObject());
    engine::Engine::Step();
  }

  size_t ImageRequests() const {
    size_t count = 0;
    for (const nettest::Received& r : server.Requests())
      if (r.path.rfind("/img/", 0) == 0) ++count;
    return count;
  }

  static LocalImageFiles Stored() {
    return LocalImageFiles::Read(engine::Prefs::GetString(QXCrossPromotion::kLocalImageFilesKey));
  }
  static bool Cached(const std::string& name) {
    return engine::DataFolder::Exists(QXCrossPromotion::CachePath(name));
  }

  // A view of a kind, as the lobby places one.
  static QXCrossPromotionImage* View(QXXPMSource source) {
    GameObject* go = GameObject::Create("View");
    auto* view = go->AddComponent<QXCrossPromotionImage>();
    view->Source = source;
    view->toggledObject = go;
    view->TargetImage = GameObject::Create("Picture", go)->AddComponent<engine::Image>();
    return view;
  }

  storetest::TempFolder data;
  storetest::TempFolder config;
  // They outlive the bridge that listens to them, which the reset takes down.
  platform::ManualReachabilityMonitor monitors[2];
  nettest::LoopbackServer server;
  std::vector<std::string> opened;
};

}  // namespace

// Promotion off, whatever the reason: completed, nothing fetched, views hidden.
TEST_F(CrossPromotionTest, PromotionOffCompletesWithNoImagesAndHiddenViews) {
  struct Case {
    const char* name;
    nettest::Reply info;
    int stepsWithoutNetwork;  // frames stepped at once, for an answer that never comes
  } cases[] = {
      {"show_on 0", {200, R"({"show_on":0,"xpm_image_info":{"url":"x","icon_name":"a.png"}})"}, 0},
      {"show_on 2", {200, R"({"show_on":2})"}, 0},
      {"not JSON", {200, "<html>busy</html>"}, 0},
      {"server error", {500, R"({"show_on":1})"}, 0},
      {"no answer", {200, R"({"show_on":1})", "application/json", 30.0}, 
       static_cast<int>(QXCrossPromotion::kRequestTimeout * 50) + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Script(QXCrossPromotion::kInfoPath, c.info);
    QXCrossPromotionImage* view = View(QXXPMSource::Icon);
    engine::Engine::Step();
    QXCrossPromotion* client = QXCrossPromotion::Instance();
    client->LoadData();
    if (c.stepsWithoutNetwork > 0) {
      // Game time runs on while the service keeps silent.
      engine::Engine::StepFrames(c.stepsWithoutNetwork);
    } else {
      ASSERT_GE(nettest::StepFramesUntil([client] { return client->IsCompleted; }), 0);
    }
    EXPECT_TRUE(client->IsCompleted);
    EXPECT_FALSE(client->IsEnable);
    EXPECT_EQ(ImageRequests(), 0u);
    EXPECT_EQ(client->GetTexture(QXXPMSource::Icon), "");
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    GameObject::Destroy(view->gameObject());
    Restart();
  }
  EXPECT_THROW(QXCrossPromotion::Instance()->GetTexture(static_cast<QXXPMSource>(3)), std::out_of_range);
}

// On: the request carries the app's fields; the handled images are fetched,
// cached and handed to the views; a restart reads them from the cache.
TEST_F(CrossPromotionTest, ImagesAreFetchedCachedAndReadFromTheCacheAfterARestart) {
  engine::Prefs::SetString("CountryCode", "KR");
  ScriptInfo(1, "icon-3.png", "front_7.png");
  server.Script("/img/icon-3.png", PngReply(8, 10));
  server.Script("/img/front_7.png", PngReply(16, 20));
  server.Script("/img/banner.png", PngReply());
  QXCrossPromotionImage* icon = View(QXXPMSource::Icon);
  QXCrossPromotionImage* popup = View(QXXPMSource::Popup);
  engine::Engine::Step();
  EXPECT_FALSE(icon->gameObject()->ActiveSelf());  // hidden until the answer

  QXCrossPromotion* client = Run();
  const auto asked = server.RequestsTo(QXCrossPromotion::kInfoPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "POST");
  EXPECT_EQ(asked[0].FieldMap(),
            (std::map<std::string, std::string>{{"app_key", kAppId}, {"device", "aos"}, {"country_code", "KR"}}));
  EXPECT_TRUE(client->IsEnable);
  EXPECT_EQ(server.RequestsTo("/img/banner.png").size(), 0u);  // the banner is not handled
  EXPECT_EQ(ImageRequests(), 2u);
  EXPECT_TRUE(Cached("icon-3.png"));
  EXPECT_TRUE(Cached("front_7.png"));
  EXPECT_EQ(Stored().listIcon, std::vector<std::string>{"icon-3.png"});
  EXPECT_EQ(Stored().listPopup, std::vector<std::string>{"front_7.png"});
  for (QXCrossPromotionImage* view : {icon, popup}) {
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    EXPECT_TRUE(view->TargetImage->Enabled());
    EXPECT_EQ(view->TargetImage->sprite, client->GetTexture(view->Source));
  }
  EXPECT_EQ(engine::SpriteSet::Get(client->GetTexture(QXXPMSource::Popup)).width, 16);
  EXPECT_EQ(engine::SpriteSet::Get(client->GetTexture(QXXPMSource::Icon)).Pixel(0)[0], 10);
  EXPECT_TRUE(client->listObserver.empty());

  Restart();
  QXCrossPromotionImage* later = View(QXXPMSource::Icon);
  client = Run();
  EXPECT_EQ(ImageRequests(), 2u);  // nothing downloaded again
  EXPECT_EQ(engine::SpriteSet::Get(client->GetTexture(QXXPMSource::Icon)).Pixel(0)[0], 10);
  EXPECT_TRUE(later->gameObject()->ActiveSelf());
  EXPECT_EQ(later->TargetImage->sprite, client->GetTexture(QXXPMSource::Icon));
}

// Each kind keeps ten files: the eleventh icon takes the oldest one's place.
TEST_F(CrossPromotionTest, TheEleventhIconRemovesTheOldestCachedIcon) {
  LocalImageFiles seeded;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "icon" + std::to_string(i) + ".png";
    ASSERT_TRUE(engine::DataFolder::WriteFileAtomic(QXCrossPromotion::CachePath(name), Png(4, 1)));
    seeded.listIcon.push_back(name);
  }
  seeded.listPopup = {"pop.png"};
  engine::Prefs::SetString(QXCrossPromotion::kLocalImageFilesKey, seeded.ToJson());
  ScriptInfo(1, "icon10.png", "");
  server.Script("/img/icon10.png", PngReply());
  Run();
  EXPECT_FALSE(Cached("icon0.png"));
  EXPECT_TRUE(Cached("icon1.png"));
  EXPECT_TRUE(Cached("icon10.png"));
  std::vector<std::string> expected(seeded.listIcon.begin() + 1, seeded.listIcon.end());
  expected.push_back("icon10.png");
  EXPECT_EQ(Stored().listIcon, expected);
  EXPECT_EQ(Stored().listPopup, seeded.listPopup);
  EXPECT_EQ(nlohmann::ordered_json::parse(engine::Prefs::GetString(QXCrossPromotion::kLocalImageFilesKey)).begin().key(),
            "listIcon");
}

// A name the record already holds (its file lost, so fetched again) moves to
// the end: the full list's oldest entry is that same name, and taking it
// out must not delete the file just written.
TEST_F(CrossPromotionTest, AnIconCachedAgainKeepsItsNewFile) {
  LocalImageFiles seeded;
  seeded.listIcon.push_back("again.png");  // its file is gone
  for (int i = 0; i < 9; ++i) {
    const std::string name = "icon" + std::to_string(i) + ".png";
    ASSERT_TRUE(engine::DataFolder::WriteFileAtomic(QXCrossPromotion::CachePath(name), Png(4, 1)));
    seeded.listIcon.push_back(name);
  }
  engine::Prefs::SetString(QXCrossPromotion::kLocalImageFilesKey, seeded.ToJson());
  ScriptInfo(1, "again.png", "");
  server.Script("/img/again.png", PngReply());
  Run();
  EXPECT_TRUE(Cached("again.png"));
  EXPECT_TRUE(Cached("icon0.png"));
  std::vector<std::string> expected(seeded.listIcon.begin() + 1, seeded.listIcon.end());
  expected.push_back("again.png");
  EXPECT_EQ(Stored().listIcon, expected);
}

// A name from the service or the stored record that is not a plain file
// name reaches no file and no address; an image that does not decode, or
// is over the caps, is dropped.
TEST_F(CrossPromotionTest, CraftedNamesAndImagesAreRefused) {
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomic("victim.txt", "keep"));
  struct Case {
    std::string name;
    nettest::Reply image;
    const char* logged;
  } cases[] = {
      {"../victim.txt", PngReply(), "name refused"},
      {"..", PngReply(), "name refused"},
      {"a/b.png", PngReply(), "name refused"},
      {"icon .png", PngReply(), "name refused"},
      {"icon%2F.png", PngReply(), "name refused"},
      {"prefs.json?x=1", PngReply(), "name refused"},
      {"text.png", {200, "not a picture", "image/png"}, "image dropped: not a PNG"},
      {"huge.png", {200, OversizedPng(), "image/png"}, "image dropped: picture of"},
      {"missing.png", {404, ""}, "request failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored record holds a crafted name too: it is dropped, its "file" kept.
    LocalImageFiles stored;
    stored.listIcon = {"../victim.txt"};
    for (int i = 0; i < 9; ++i) stored.listIcon.push_back("i" + std::to_string(i) + ".png");
    engine::Prefs::SetString(QXCrossPromotion::kLocalImageFilesKey, stored.ToJson());
    ScriptInfo(1, c.name, "");
    server.Script("/img/" + c.name, c.image);
    const size_t before = ImageRequests();
    QXCrossPromotionImage* view = View(QXXPMSource::Icon);
    nettest::LogCatcher log;
    QXCrossPromotion* client = Run();
    EXPECT_TRUE(log.Contains(c.logged));
    const bool plain = QXCrossPromotion::IsPlainFileName(c.name);
    EXPECT_EQ(ImageRequests() - before, plain ? 1u : 0u);
    EXPECT_EQ(client->GetTexture(QXXPMSource::Icon), "");
    // Shown, with nothing in it.
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    EXPECT_FALSE(view->TargetImage->Enabled());
    EXPECT_EQ(engine::DataFolder::ReadFile("victim.txt"), "keep");
    if (plain) {
      EXPECT_FALSE(Cached(c.name));
    }
    EXPECT_EQ(Stored().listIcon, stored.listIcon);  // nothing cached: the record stands
    GameObject::Destroy(view->gameObject());
    Restart();
  }
  // A plain name that is also one of the game's own files stays in the cache's folder.
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomic("device_id", "the device's id"));
  ScriptInfo(1, "device_id", "");
  server.Script("/img/device_id", PngReply());
  Run();
  EXPECT_TRUE(Cached("device_id"));
  EXPECT_EQ(engine::DataFolder::ReadFile("device_id"), "the device's id");
  EXPECT_FALSE(QXCrossPromotion::IsPlainFileName(""));
  EXPECT_TRUE(QXCrossPromotion::IsPlainFileName("Icon_01-b.PNG"));
}

// The lobby's promotion icon shows the served image; a tap opens the
// promoted page with the tracking fields, and only a web page opens.
TEST_F(CrossPromotionTest, TheLobbyIconOpensThePromotedPageWithItsTrackingFields) {
  ScriptInfo(1, "icon.png", "");
  server.Script("/img/icon.png", PngReply());
  QXCrossPromotion* client = Run();
  SceneLobby* lobby = lobbytest::ShowLobby(1, 0, popuptest::kSettleFrames);
  ASSERT_NE(lobby, nullptr);
  lobbytest::CloseOffer();
  GameObject* button = popuptest::FindDeep(lobby->gameObject(), "BtnQXCrossPromotion");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->ActiveInHierarchy());
  auto* icon = button->FindChild("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, client->GetTexture(QXXPMSource::Icon));
  EXPECT_TRUE(icon->Enabled());
  struct Case {
    std::string clickThrough;
    bool opens;
  } cases[] = {
      {"https://promo.example/go?src=1", true},
      {"http://promo.example/go?src=1", true},
      {"file:///etc/passwd?", false},
      {"javascript:alert(1)//", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clickThrough);
    opened.clear();
    client->data.xpm_url = c.clickThrough;
    popuptest::Tap(button);
    if (c.opens) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.clickThrough + "&psid=" + kAppId + "&psn=" + kAppId + "&pssid=icon&pssn=icon&kw=icon");
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

// The list client: its answer fills the lobby's other promotion button and
// the quit popup's hand-over; a list that is empty or does not come leaves both off.
TEST_F(CrossPromotionTest, TheListClientFeedsTheLobbyButtonOnlyWithBothImages) {
  struct Case {
    const char* name;
    nettest::Reply list;
    bool success;
  } cases[] = {
      {"empty list", {200, "[]"}, false},
      {"not a list", {200, R"({"destination_app":"X"})"}, false},
      {"server error", {503, ""}, false},
      {"both images", {200, ""}, true},
  };
  SceneLobby* lobby = lobbytest::ShowLobby(1, 0, popuptest::kSettleFrames);
  ASSERT_NE(lobby, nullptr);
  ServerDataTable::Instance()->EnableVantrelCrossPromotion = true;
  ServerDataTable::Instance()->EnableAndroidAppQuitCrossPromotionPopup = true;
  GameObject* button = lobby->ImageVantrelCrossPromotionButtonIcon->gameObject()->Parent();
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    CM_main::ResetClassState();
    if (c.success)
      c.list.body = json::array({{{"destination_app", "OTHER_TITLE"},
                                  {"store_url", "https://store.example/other"},
                                  {"icon_url", server.BaseUrl() + "list/icon.png"},
                                  {"image_url", server.BaseUrl() + "list/banner.png"}}})
                        .dump();
    server.Script(CM_main::kListPath, c.list);
    server.Script("/list/icon.png", PngReply(8));
    server.Script("/list/banner.png", PngReply(32));
    const size_t asked = server.RequestsTo(CM_main::kListPath).size();
    CM_main::instance()->callAppInfo("SUGARFALL", "", "aos");
    nettest::SettleAfter(server, server.RequestCount() + (c.success ? 3 : 1));
    const auto requests = server.RequestsTo(CM_main::kListPath);
    ASSERT_EQ(requests.size(), asked + 1);
    EXPECT_EQ(requests.back().FieldMap(),
              (std::map<std::string, std::string>{{"from", "SUGARFALL"}, {"platform", "aos"}, {"data", "json"}}));
    EXPECT_EQ(CM_main::isCrossPromotionSuceess, c.success);
    EXPECT_EQ(button->ActiveSelf(), c.success);
    EXPECT_EQ(PopupAppQuit::CrossPromotionHandOver(), c.success);
    if (c.success) {
      EXPECT_EQ(CM_main::TargetProjectCode, "OTHER_TITLE");
      EXPECT_EQ(engine::SpriteSet::Get(CM_main::CM_LageBanner).width, 32);
      EXPECT_EQ(lobby->ImageVantrelCrossPromotionButtonIcon->sprite, CM_main::CM_SmallIcon);
    }
  }
}

// The list client's popup shows its banner; its download and close report
// the step reached, and the download opens the promoted title's page. With
// nothing loaded the view goes at once.
TEST_F(CrossPromotionTest, TheListPopupShowsTheBannerAndReportsItsAnswer) {
  SceneLobby* lobby = lobbytest::ShowLobby(1, 0, popuptest::kSettleFrames);
  ASSERT_NE(lobby, nullptr);
  lobbytest::CloseOffer();
  PopupManager* popups = PopupManager::Instance();
  popups->Open(PopupType::PopupVantrelCrossPromotion, true);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(popuptest::Find(PopupType::PopupVantrelCrossPromotion), nullptr);
  EXPECT_FALSE(popups->IsOpenPopupNow());

  popuptest::LoadPromotionList();
  struct Case {
    const char* button;
    const char* step;
    bool opensStore;
  } cases[] = {
      {"ButtonOK", "2.Clicked Download Button", true},
      {"ButtonClose", "1. Popup Opened", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    opened.clear();
    tests::ClearAppEvents();
    popups->Open(PopupType::PopupVantrelCrossPromotion, true);
    engine::Engine::StepFrames(2);
    auto* popup = dynamic_cast<PopupCrossPromotion*>(popuptest::Find(PopupType::PopupVantrelCrossPromotion));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ImageBanner->sprite, "cm/banner");
    EXPECT_EQ(popup->TitleLabel()->text, "OTHER_TITLE");
    ASSERT_TRUE(popuptest::Press(PopupType::PopupVantrelCrossPromotion, c.button));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(popuptest::Find(PopupType::PopupVantrelCrossPromotion), nullptr);
    std::vector<const tests::AppEvent*> sent;
    for (const tests::AppEvent& e : tests::AppEvents())
      if (e.name == "CROSS_PROMOTION_CONVERSION_RATE_M") sent.push_back(&e);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(tests::Param(*sent[0], "CROSSPROMOTION_STEP_REACHED"), c.step);
    EXPECT_EQ(tests::Param(*sent[0], "GAME_NAME"), "OTHER_TITLE");
    EXPECT_EQ(tests::Param(*sent[0], "ACCESSED_BY"), PopupCrossPromotion::kAccessedBy);
    EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{CM_main::TargetAppUrl} : std::vector<std::string>{});
  }

  // The quit confirmation's OK ends the app.
  EXPECT_FALSE(engine::Engine::QuitRequested());
  popups->Open(PopupType::PopupAppQuitCrossPromotion, true);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupAppQuitCrossPromotion, "ButtonOK"));
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

// The start asks only once the network's first reading is in, and gives
// the wait up after its time-out: with no reading, promotion is off.
TEST_F(CrossPromotionTest, TheStartWaitsForTheNetworksFirstReadingWithATimeOut) {
  NetworkManager::hooks.currentNetStatus = &NetworkManager::ReachabilityStatus;
  const int waitFrames = static_cast<int>(QXCrossPromotion::kReachabilityWait * 50);
  for (const bool reads : {true, false}) {
    SCOPED_TRACE(reads ? "a reading after a second" : "no reading");
    platform::ManualReachabilityMonitor& monitor = monitors[reads ? 0 : 1];
    IRVManager::Instance()->internetReachabilityVerifier = &monitor;
    ScriptInfo(1, "", "");
    const size_t asked = server.RequestsTo(QXCrossPromotion::kInfoPath).size();
    QXCrossPromotion* client = QXCrossPromotion::Instance();
    client->LoadData();
    engine::Engine::StepFrames(reads ? 50 : waitFrames - 5);
    EXPECT_FALSE(client->IsCompleted);
    if (reads) monitor.Set(platform::ReachabilityStatus::NetVerified);
    ASSERT_GE(nettest::StepFramesUntil([client] { return client->IsCompleted; }), 0);
    EXPECT_EQ(server.RequestsTo(QXCrossPromotion::kInfoPath).size(), asked + (reads ? 1 : 0));
    EXPECT_EQ(client->IsEnable, reads);
    IRVManager::Instance()->internetReachabilityVerifier = nullptr;
    Restart();
  }
}
