// The slide-in banners: the update banner that the store check opens, each
// banner's slide-in, stay and slide-out in frames of simulated time, its
// insets on a landscape screen, its store button, and what never opens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "foundation/GlobalSetting.h"
#include "foundation/MarketVersionChecker.h"
#include "foundation/SoundSFX.h"
#include "net/NetworkManager.h"
#include "platform/SystemBrowser.h"
#include "services/Banner.h"
#include "services/BannerManager.h"
#include "support/NetFrames.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "support/RecordedSounds.h"
#include "ui/UIManager.h"
#include "ui/ViewBuild.h"

using engine::GameObject;
using popuptest::FindDeep;

namespace {

constexpr int kFramesPerSecond = 50;

class BannerManagerTest : public ProfilePopupTest {
 protected:
  BannerManager* banners = nullptr;

  void SetUp() override {
    ProfilePopupTest::SetUp();
    banners = BannerManager::Instance();
    engine::Engine::Step();
  }

  // The banners placed under the popup layer, oldest first.
  std::vector<Banner*> Shown() const {
    std::vector<Banner*> out;
    GameObject* group = popups->ParentPopupGroup;
    for (size_t i = 0; i < group->ChildCount(); ++i)
      if (auto* banner = group->Child(i)->GetComponent<Banner>()) out.push_back(banner);
    return out;
  }
  static float ViewY(Banner* banner) { return banner->ObjectMainView.Get()->LocalPosition().y; }
};

// The store check a second after the UI root starts, through the game's own
// wiring: a newer store version slides the update banner in; any other opens
// nothing.
TEST_F(BannerManagerTest, TheStoreCheckOpensTheUpdateBannerOnlyWhenTheStoreIsNewer) {
  const struct {
    const char* store;
    size_t banners;
  } cases[] = {{"1.3.0", 1}, {"1.2.3", 0}, {"1.2.2", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    engine::Engine::Reset();
    SetUp();
    GameWiring::Install();
    NetworkManager::Instance();  // steps the worker that reads the page
    GlobalSetting::ConfigData.AppVersion = "1.2.3";
    const std::string page = std::string("<div>Current Version</div><span class=\"a\"><div><span class=\"b\">") +
                             c.store + "</span></div></span>";
    MarketVersionChecker::hooks.downloadText =
        [page](const std::string&, std::function<void(std::optional<std::string>)> done) { done(page); };
    ASSERT_GE(nettest::StepFramesUntil([this] {
                const MarketVersionChecker* checker = ui->VersionChecker.Get();
                return checker != nullptr && checker->storeVersionReady;
              }),
              0);
    engine::Engine::Step();
    EXPECT_EQ(Shown().size(), c.banners);
    EXPECT_EQ(banners->OpenedBannerCount, static_cast<int32_t>(c.banners));
  }
}

// Two banners run at once, each on its own: in from above the top edge in
// 0.4 s with the slide-in sound, two seconds shown, out in 0.45 s with the
// slide-out sound a quarter of the way, then gone and counted off.
TEST_F(BannerManagerTest, EachBannerSlidesInStaysAndSlidesOutOnItsOwnSchedule) {
  RecordedSounds sounds;
  const std::string in = RecordedSounds::Clip(SFXIndex::SlidePopupShow);
  const std::string out = RecordedSounds::Clip(SFXIndex::SlidePopupHide);

  ASSERT_NE(banners->Open(BannerType::BannerUpdate), nullptr);
  ASSERT_NE(banners->Open(BannerType::BannerUpdate), nullptr);
  EXPECT_EQ(banners->OpenedBannerCount, 2);
  engine::Engine::Step();  // they start the frame after they are placed
  const struct {
    double at;  // seconds after the start
    std::optional<float> y;
    std::vector<std::string> played;  // by both banners
  } moments[] = {
      {0.0, 55, {in, in}},
      {0.42, -55, {in, in}},
      {2.38, -55, {in, in}},
      {2.5, std::nullopt, {in, in}},  // sliding out
      {2.6, std::nullopt, {in, in, out, out}},
      {2.95, std::nullopt, {in, in, out, out}},
  };
  int frame = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.at);
    const int to = static_cast<int>(m.at * kFramesPerSecond + 0.5);
    engine::Engine::StepFrames(to - frame);
    frame = to;
    EXPECT_EQ(sounds.Played(), m.played);
    if (m.at > 2.9) {
      EXPECT_TRUE(Shown().empty());
      continue;
    }
    ASSERT_EQ(Shown().size(), 2u);
    for (Banner* banner : Shown()) {
      if (m.y) {
        EXPECT_FLOAT_EQ(ViewY(banner), *m.y);
      } else {
        EXPECT_GT(ViewY(banner), -55);
      }
    }
  }
  engine::Engine::Step();
  EXPECT_EQ(banners->OpenedBannerCount, 0);
}

// The background's sides follow the screen's shape from the next frame.
TEST_F(BannerManagerTest, ALandscapeScreenInsetsTheBackgroundFromTheNextFrame) {
  Banner* banner = banners->Open(BannerType::BannerUpdate);
  ASSERT_NE(banner, nullptr);
  engine::Engine::StepFrames(30);
  engine::RectTransform* bg = banner->BGRectTransform.Get();
  const struct {
    int width, height;
    float inset;
  } screens[] = {{720, 1280, 0}, {1280, 720, 300}, {720, 1280, 0}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(bg->OffsetMin().x, s.inset);
    EXPECT_FLOAT_EQ(bg->OffsetMax().x, -s.inset);
  }
}

// The store button opens this app's store page and the banner slides on;
// a tap elsewhere on the banner reaches the screen under it.
TEST_F(BannerManagerTest, TheStoreButtonOpensTheStorePageAndTheBannerBlocksNothingElse) {
  std::vector<std::string> opened;
  platform::SystemBrowser::SetLauncher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  // A button of the screen under the banner, across its top.
  GameObject* eye = GameObject::Create("SceneCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  camera->depth = 0;
  GameObject* screen = GameObject::Create("Screen");
  auto* canvas = screen->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  GameObject* under = ViewBuild::Box("Under", screen, {0, 590}, {720, 100});
  ViewBuild::Picture(under, "ui/white", {1, 1, 1, 1}, true);
  int pressed = 0;
  under->AddComponent<engine::Button>()->onClick.AddListener([&pressed] { ++pressed; });

  Banner* banner = banners->Open(BannerType::BannerUpdate);
  ASSERT_NE(banner, nullptr);
  engine::Engine::StepFrames(30);  // shown
  popuptest::Tap(FindDeep(banner->gameObject(), "ButtonGoToMarket"));
  EXPECT_EQ(opened, std::vector<std::string>{UIManager::StoreURL()});
  EXPECT_EQ(pressed, 0);
  popuptest::Tap(FindDeep(banner->gameObject(), "Message"));
  EXPECT_EQ(pressed, 1);
  engine::Engine::StepFrames(3 * kFramesPerSecond - 30);  // to its end, the button's press aside
  EXPECT_EQ(Shown().size(), 0u);
  EXPECT_EQ(banners->OpenedBannerCount, 0);
}

// A kind the table has no template for opens nothing and counts nothing.
TEST_F(BannerManagerTest, AKindWithoutATemplateOpensNothing) {
  for (BannerType type : {BannerType::GettingToken, BannerType::CompleteQuest, BannerType::BannerNone}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(banners->Open(type), nullptr);
    engine::Engine::Step();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(banners->OpenedBannerCount, 0);
  }
}

}  // namespace
