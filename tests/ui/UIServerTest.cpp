#include <gtest/gtest.h>

#include <string>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"
#include "ui/BoosterButton.h"
#include "ui/CPanel.h"
#include "ui/UIServer.h"

using engine::Engine;
using engine::GameObject;

namespace {

// A page switcher over the panels "home", "shop" and "badge": the page
// "home" shows home and leaves the badge as it is; "shop" shows shop only.
class UIServerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("ui");
    for (const char* name : {"home", "shop", "badge"}) GameObject::Create(name, root)->AddComponent<CPanel>();
    server = root->AddComponent<UIServer>();
    server->pages = {{"home", {"home", "?badge"}}, {"shop", {"shop"}}};
    server->defaultPage = "home";
    Engine::Step();
  }
  GameObject* Panel(const std::string& name) const { return root->FindChild(name); }
  std::string Shown() const {
    std::string out;
    for (const char* name : {"home", "shop", "badge"})
      if (Panel(name)->ActiveSelf()) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  }

  GameObject* root = nullptr;
  UIServer* server = nullptr;
};

TEST_F(UIServerTest, StartsOnItsDefaultPageAndLeavesAQueriedPanelAsItIs) {
  EXPECT_EQ(UIServer::main, server);
  EXPECT_EQ(server->dPanels.size(), 3u);
  EXPECT_EQ(Shown(), "home badge");  // the badge was on and stays on
  server->ShowPage("shop");
  EXPECT_EQ(Shown(), "shop");
  EXPECT_EQ(server->previousPage, "home");
  server->ShowPreviousPage();
  EXPECT_EQ(Shown(), "home");  // the badge was off and stays off
  EXPECT_EQ(server->currentPage, "home");
  EXPECT_EQ(server->previousPage, "shop");
}

TEST_F(UIServerTest, TheCurrentPageIsNotShownAgainEvenWhenHidden) {
  server->HideAll();
  EXPECT_EQ(Shown(), "");
  server->ShowPage("home");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(server->previousPage, "");
}

TEST_F(UIServerTest, AnUndeclaredPageChangesNothingAndIsLogged) {
  server->ShowPage("shop");
  nettest::LogCatcher log;
  server->ShowPage("nowhere");
  EXPECT_TRUE(log.Contains("nowhere"));
  EXPECT_EQ(server->currentPage, "shop");
  EXPECT_EQ(server->previousPage, "home");
  EXPECT_EQ(Shown(), "shop");
}

// A show clip of 0.1 s (5 frames) on unscaled time: no page changes while it
// plays, even with the game paused.
TEST_F(UIServerTest, PageChangesWaitForPanelClips) {
  auto* shop = Panel("shop")->GetComponent<CPanel>();
  shop->show = "pop";
  shop->hide = "pop";
  shop->clips["pop"] = CPanel::ScaleClip({0, 0, 0}, {1, 1, 1}, 0.1, engine::Ease::Linear);
  server->SetPause(true);
  server->ShowPage("shop");
  EXPECT_EQ(CPanel::uiAnimation, 1);
  EXPECT_EQ(Panel("shop")->LocalScale().x, 0);
  server->ShowPage("home");
  EXPECT_EQ(server->currentPage, "shop");  // refused, not queued
  Engine::StepFrames(4);
  EXPECT_FLOAT_EQ(Panel("shop")->LocalScale().x, 0.8f);
  EXPECT_EQ(CPanel::uiAnimation, 1);
  Engine::Step();
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_EQ(shop->currentClip, "");

  // Hiding plays its clip first, then switches the panel off.
  server->ShowPage("home");
  EXPECT_TRUE(Panel("shop")->ActiveSelf());
  Engine::StepFrames(5);
  EXPECT_FALSE(Panel("shop")->ActiveSelf());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  server->SetPause(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(UIServerTest, APanelSwitchedOffMidClipLeavesNoClipCounted) {
  auto* shop = Panel("shop")->GetComponent<CPanel>();
  shop->show = "pop";
  shop->clips["pop"] = CPanel::ScaleClip({0, 0, 0}, {1, 1, 1}, 0.1, engine::Ease::Linear);
  server->ShowPage("shop");
  ASSERT_EQ(CPanel::uiAnimation, 1);
  root->SetActive(false);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  root->SetActive(true);
  server->ShowPage("home");
  EXPECT_EQ(server->currentPage, "home");
}

// A generic button of type 0, tapped at the screen centre, shows its page.
TEST_F(UIServerTest, APageButtonShowsItsPageWhenTapped) {
  engine::Screen::SetSize(720, 1280);
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* go = GameObject::Create("to shop", canvas);
  go->AddComponent<engine::Image>();
  engine::RectTransform::Of(go)->SetSizeDelta({200, 100});
  auto* button = go->AddComponent<BoosterButton>();
  button->value = "shop";
  Engine::Step();
  engine::Input::QueueMouseButton(0, true, {360, 640});
  Engine::Step();
  EXPECT_EQ(server->currentPage, "home");
  engine::Input::QueueMouseButton(0, false, {360, 640});
  Engine::Step();
  EXPECT_EQ(server->currentPage, "shop");
  EXPECT_EQ(Shown(), "shop");
}

}  // namespace
