// Party time's step gauge: which steps show, and the slide from one step to
// the next in frames of game time.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "live/PartyTimeGauge.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class PartyTimeGaugeTest : public EngineTest {
 protected:
  // Builds by hand the objects the gauge works on. The slider runs to 3 because its value is the
  // step id itself: three steps with ids from 1, and 0 for no step reached.
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = GameObject::Create("Gauge");
    gauge = root->AddComponent<PartyTimeGauge>();
    GameObject* bar = GameObject::Create("slider", root);
    gauge->slider = bar->AddComponent<engine::Slider>();
    gauge->slider->SetMaxValue(3);
    gauge->fillImage = GameObject::Create("Fill", bar)->AddComponent<engine::Image>("ui/white");
    gauge->textDesc = GameObject::Create("Desc", root)->AddComponent<engine::Text>("");
    for (int id = 1; id <= 3; ++id) {
      PartyTimeGauge::TimeGaugeItem item;
      item.id = id;
      item.targetObj = GameObject::Create("Step" + std::to_string(id), root);
      item.objOpen = GameObject::Create("objOpen", item.targetObj);
      item.objClose = GameObject::Create("objClose", item.targetObj);
      item.objItem = GameObject::Create("objItem", item.targetObj);
      gauge->listGauge.push_back(item);
    }
  }

  // Per step: "-" hidden, "o" open, "c" closed.
  std::string Steps() const {
    // Only a step with objOpen shown and objClose hidden counts as open; both or neither shown
    // reads as "c", so a half-switched step fails the comparison.
    std::string out;
    for (const auto& item : gauge->listGauge) {
      if (!item.targetObj->ActiveSelf()) {
        out += '-';
      } else {
        out += item.objOpen->ActiveSelf() && !item.objClose->ActiveSelf() ? 'o' : 'c';
      }
    }
    return out;
  }
  bool DescShown() const { return gauge->textDesc->gameObject()->ActiveSelf(); }

  PartyTimeGauge* gauge = nullptr;
};

TEST_F(PartyTimeGaugeTest, StepsUpToTheGoalShowOpenAndNoStepShowsTheFirstClosed) {
  struct Case {
    int id;
    const char* steps;
  };
  // These attacks take effect without a frame being stepped. Going from 3 to 2 checks that a step
  // opened earlier is hidden again.
  for (const Case& c : {Case{0, "c--"}, Case{1, "o--"}, Case{3, "ooo"}, Case{2, "oo-"}}) {
    gauge->Attack(c.id, "#ff8800");
    EXPECT_EQ(Steps(), c.steps) << c.id;
    EXPECT_FLOAT_EQ(gauge->slider->Value(), static_cast<float>(c.id));
    EXPECT_FALSE(DescShown());
  }
  gauge->Attack(1, true, "green");
  EXPECT_TRUE(DescShown());
  // A colour that does not read leaves the bar as it was.
  const engine::Color green = gauge->fillImage->GetColor();
  gauge->SetGaugeColor("not a colour");
  EXPECT_EQ(gauge->fillImage->GetColor().g, green.g);
  gauge->SetGaugeColor("#ff8800");
  // The red part ff is 255 of 255, so 1.0.
  EXPECT_FLOAT_EQ(gauge->fillImage->GetColor().r, 1.0f);
}

TEST_F(PartyTimeGaugeTest, AStepUpSlidesAfterHalfASecondAndOpensTheNewStep) {
  // The arguments are the step to start from and the step to reach. Until the slide is over only
  // the first one's steps show.
  gauge->Attack(1, 2, "orange");
  EXPECT_EQ(Steps(), "o--");
  EXPECT_EQ(gauge->NextId(), 2);
  engine::Engine::StepFrames(25);  // 0.5 s: the slide starts
  EXPECT_FLOAT_EQ(gauge->slider->Value(), 1.0f);
  // A frame is 0.02 s, so 0.3 s takes 15 frames; the sixteenth is a margin.
  engine::Engine::StepFrames(16);  // and takes 0.3 s
  EXPECT_FLOAT_EQ(gauge->slider->Value(), 2.0f);
  EXPECT_EQ(Steps(), "oo-");
  EXPECT_FALSE(DescShown());
}

TEST_F(PartyTimeGaugeTest, AStepDownShowsTheDescriptionAndSlidesBackAfterSevenTenths) {
  gauge->Attack(3, 1, "orange");
  EXPECT_EQ(Steps(), "ooo");
  EXPECT_TRUE(DescShown());
  // Going down waits 0.7 s, 35 frames, where going up waits 25.
  engine::Engine::StepFrames(35);
  EXPECT_FLOAT_EQ(gauge->slider->Value(), 3.0f);
  engine::Engine::StepFrames(16);
  EXPECT_FLOAT_EQ(gauge->slider->Value(), 1.0f);
  EXPECT_EQ(Steps(), "ooo");  // the steps stay until the next attack

  // A step up cut short by UnAttack never opens its step.
  gauge->Attack(1, 3, "orange");
  // 30 frames are the 25 of the wait and 5 of the slide, so UnAttack comes in mid-slide. The next
  // 30 would be more than enough to finish it, so a value below 3 shows that it stopped.
  engine::Engine::StepFrames(30);
  gauge->UnAttack();
  engine::Engine::StepFrames(30);
  EXPECT_LT(gauge->slider->Value(), 3.0f);
  EXPECT_EQ(Steps(), "o--");
}

}  // namespace
