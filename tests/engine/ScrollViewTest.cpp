#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "UiTestSupport.h"

using engine::Engine;
using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vec2;

namespace {

// A 400 x 400 view in the middle of the screen with a 400 x 2000 list whose
// top edge starts at the view's top.
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* list = Element("list", Overlay("canvas")->gameObject(), {0, 0}, {400, 400});
    view = list->AddComponent<ScrollRect>();
    content = RectTransform::Of(Element("content", list, {0, 0}, {400, 2000}));
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    view->content = content;
    view->horizontal = false;
    view->movementType = ScrollRect::MovementType::Elastic;
  }
  // Drags from the centre by `dy` screen pixels in steps of 20, then lets go;
  // the first step only passes the drag threshold.
  void Drag(float dy, bool release = true) {
    Down(kCentre);
    const int steps = static_cast<int>(std::abs(dy) / 20);
    for (int i = 1; i <= steps; ++i) MoveTo({kCentre.x, kCentre.y + dy * static_cast<float>(i) / steps});
    if (release) Up({kCentre.x, kCentre.y + dy});
  }
  float Y() { return content->AnchoredPosition().y; }

  ScrollRect* view = nullptr;
  RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, PullingPastTheTopFollowsTheMovementType) {
  struct Case {
    const char* what;
    ScrollRect::MovementType type;
    float lo, hi;  // where the list is while pulled 180 below its top
    float rest;    // where it comes to rest a second after letting go
  };
  const Case cases[] = {
      {"elastic", ScrollRect::MovementType::Elastic, -150, -20, 0},
      {"clamped", ScrollRect::MovementType::Clamped, 0, 0, 0},
      {"unrestricted", ScrollRect::MovementType::Unrestricted, -180, -180, -180},
  };
  for (const Case& c : cases) {
    content->SetAnchoredPosition({0, 0});
    view->StopMovement();
    view->movementType = c.type;
    view->inertia = false;
    Drag(-200, false);
    EXPECT_GE(Y(), c.lo) << c.what;
    EXPECT_LE(Y(), c.hi) << c.what;
    Up({kCentre.x, kCentre.y - 200});
    Engine::StepFrames(50);
    EXPECT_NEAR(Y(), c.rest, 0.5f) << c.what;
  }
}

TEST_F(ScrollViewTest, AFlingGlidesAndStopsAtTheBottomEdgeWhenClampedOrSpringsBackWhenElastic) {
  for (auto type : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic}) {
    view->movementType = type;
    content->SetAnchoredPosition({0, 1500});  // 100 above the bottom edge
    Drag(60);
    EXPECT_GT(view->Velocity().y, 0);
    float highest = Y();
    for (int i = 0; i < 100; ++i) {
      Engine::Step();
      highest = std::max(highest, Y());
      if (type == ScrollRect::MovementType::Clamped) {
        EXPECT_LE(Y(), 1600.0f);
      }
    }
    if (type == ScrollRect::MovementType::Elastic) {
      EXPECT_GT(highest, 1600.0f);  // overshoots, then back
    }
    EXPECT_NEAR(Y(), 1600, 0.5f);
    EXPECT_EQ(view->Velocity(), (Vec2{0, 0}));
  }
}

TEST_F(ScrollViewTest, NormalizedPositionReadsAndMovesTheListAndReportsChanges) {
  std::vector<float> reported;
  view->onValueChanged.AddListener([&](Vec2 v) { reported.push_back(v.y); });
  struct Case {
    float normalized, y;
  };
  const Case cases[] = {{1, 0}, {0, 1600}, {0.5f, 800}, {0.25f, 1200}};
  for (const Case& c : cases) {
    view->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(Y(), c.y, 0.01f) << c.normalized;
    EXPECT_NEAR(view->VerticalNormalizedPosition(), c.normalized, 0.0001f) << c.normalized;
  }
  // The first was no move; each other one reported once.
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_NEAR(reported[1], 0.5f, 0.0001f);
  Engine::StepFrames(5);  // in bounds: nothing moves
  EXPECT_EQ(reported.size(), 3u);

  // A list shorter than the view stays put and reads as its top.
  content->SetSizeDelta({400, 300});
  content->SetAnchoredPosition({0, 0});
  Engine::StepFrames(5);
  EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheClippedViewCannotBeTapped) {
  view->ClipToViewport();
  ASSERT_NE(view->gameObject()->GetComponent<engine::RectMask2D>(), nullptr);
  view->ClipToViewport();  // once is enough
  EXPECT_EQ(view->gameObject()->GetComponents<engine::RectMask2D>().size(), 1u);
  // A row just below the view: the list is on screen there, but clipped.
  int taps = 0;
  GameObject* row = Element("row", content->gameObject(), {0, 1000 - 450}, {400, 100});
  row->AddComponent<engine::Button>()->onClick.AddListener([&] { ++taps; });
  const Vec2 below{kCentre.x, kCentre.y - 200 - 50};
  Click(below);
  EXPECT_EQ(taps, 0);
  view->SetVerticalNormalizedPosition(1 - 100.0f / 1600);  // up by 100: the row shows at the bottom
  Click({kCentre.x, kCentre.y - 200 + 50});
  EXPECT_EQ(taps, 1);
}
