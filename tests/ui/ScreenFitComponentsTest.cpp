/*
 * Checks the components that fit a view to the screen shape or to the title being built. A test
 * builds a small object tree, gives the component its values and then reads back the neighbouring
 * transform, scaler or image it was meant to change. The effect scaler acts as soon as it is
 * added; the other components are given an engine step first, so their fields can be filled in
 * after they are added. Tests with a table of cases reset the engine at the head of each pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "foundation/GameSettingsFile.h"
#include "support/EngineFixture.h"
#include "ui/SupportCanvasScreenRectTransform.h"
#include "ui/SupportNotchScreenAnchoredPosition.h"
#include "ui/SupportNotchScreenCanvasScaler.h"
#include "ui/UIEffectScaler.h"
#include "ui/UIHider.h"
#include "ui/UIRepositioner.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using ScreenFitComponentsTest = EngineTest;

TEST_F(ScreenFitComponentsTest, EffectScaleDependsOnTheScreenShapeNotItsTurn) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale is 1.5 over the long side divided by the short side: 16 / 9 is 1.778, and 1.5 /
  // 1.778 gives 0.84375; 2160 / 1080 is 2 and gives 0.75. Swapping width and height therefore
  // changes nothing.
  for (const Case c : {Case{640, 960, 1}, Case{960, 640, 1}, Case{9, 16, 0.84375f}, Case{16, 9, 0.84375f},
                       Case{1080, 2160, 0.75f}}) {
    Engine::Reset();
    engine::Screen::SetSize(c.width, c.height);
    GameObject* fx = GameObject::Create("fx");
    GameObject* sparks = GameObject::Create("sparks", fx);
    sparks->AddComponent<engine::ParticleSystem>();
    sparks->SetActive(false);  // reached while off too
    // Comes last because the scale is expected without a step, so the child must already be in
    // place.
    fx->AddComponent<UIEffectScaler>();
    EXPECT_FLOAT_EQ(sparks->LocalScale().x, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(sparks->LocalScale(), (Vec3{c.scale, c.scale, c.scale}));
  }
}

TEST_F(ScreenFitComponentsTest, TallScreensTakeTheSceneMatch) {
  struct Case {
    int width, height;
    float match;
  };
  // The limit is a ratio of exactly 2 and counts as tall: 2160 / 1080 takes the scene's match of
  // 1, while 2159 / 1080 falls just short and keeps 0.5.
  for (const Case c : {Case{1080, 2160, 1}, Case{1080, 2159, 0.5f}, Case{720, 1280, 0.5f}, Case{1000, 2500, 1}}) {
    Engine::Reset();
    engine::Screen::SetSize(c.width, c.height);
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    auto* tall = canvas->AddComponent<SupportNotchScreenCanvasScaler>();
    tall->matchWidthOrHeight = 1;
    Engine::Step();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    // The scaler's first match is remembered on every screen, whether or not it was replaced.
    EXPECT_EQ(tall->orgMathWidthOrHeight, 0.5f);
  }
}

TEST_F(ScreenFitComponentsTest, NotchPositionIsKeptAndSetOnlyWhenAsked) {
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* bar = GameObject::Create("bar", canvas);
  auto* rect = bar->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({30, -40});
  auto* notch = bar->AddComponent<SupportNotchScreenAnchoredPosition>();
  // Only y is given, so SetPosition must leave x at 30; the step before it must not move the bar
  // at all.
  notch->yPosition = -90;
  auto* fit = bar->AddComponent<SupportCanvasScreenRectTransform>();
  Engine::Step();
  EXPECT_EQ(notch->orgAnchoredPosition, (Vec2{30, -40}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{30, -40}));
  notch->SetPosition();
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{30, -90}));
  EXPECT_EQ(fit->Rect(), rect);
}

// The build's own id names no title code, so these views stay as built; a
// build whose id is a code's name hides and moves.
TEST_F(ScreenFitComponentsTest, HiderAndRepositionerActOnlyForTheirTitles) {
  struct Case {
    const char* buildId;
    bool changed;
  };
  const auto settings = std::filesystem::path(testing::TempDir()) / "title_settings.json";
  // The matching code stands second in both lists below, so a match on the first entry alone would
  // not pass. The lower-case id shows that the comparison minds case.
  for (const Case c : {Case{nullptr, false}, Case{"MOSSQUILL", true}, Case{"mossquill", false}}) {
    Engine::Reset();
    if (c.buildId != nullptr) {
      // The temporary stream closes at the end of this statement, so the whole file is on disk
      // before its path is handed over.
      std::ofstream(settings) << R"({"QXCrossPromotionAppID": ")" << c.buildId << R"("})";
      GameSettingsFile::SetPath(settings.string());
    }
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* logo = GameObject::Create("logo", canvas);
    auto* image = logo->AddComponent<engine::Image>();
    auto* rect = engine::RectTransform::Of(logo);
    rect->SetAnchoredPosition({10, 20});
    auto* hider = canvas->AddComponent<UIHider>();
    hider->zorbleType = {ZORBLE_TYPE::SUGARFALL, ZORBLE_TYPE::MOSSQUILL};
    hider->hideTargetObj = {image};
    auto* mover = canvas->AddComponent<UIRepositioner>();
    mover->zorbleType = {ZORBLE_TYPE::TIDEPIP, ZORBLE_TYPE::MOSSQUILL};
    mover->hideTargetObj = {rect};
    // The offset is added to the position the view has: 10 + 5 is 15 and 20 - 15 is 5.
    mover->diff = {{5, -15}};
    Engine::Step();
    EXPECT_EQ(image->Enabled(), !c.changed) << (c.buildId ? c.buildId : "build");
    EXPECT_EQ(rect->AnchoredPosition(), c.changed ? (Vec2{15, 5}) : (Vec2{10, 20}));
  }
}

}  // namespace
