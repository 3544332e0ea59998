// The desktop's other mouse buttons and wheel: right and middle clicks reach
// only handlers that ask for every button, and the wheel scrolls the scroll
// view under the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "UiTestSupport.h"

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::PointerEventData;
using engine::Vec2;

namespace {

// Hears every button's down and click, as a cell of a board editor would.
class AnyButtonProbe : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler,
                       public engine::IAllButtonsHandler {
 public:
  std::vector<int> downs, clicks;
  void OnPointerDown(PointerEventData& d) override { downs.push_back(d.button); }
  void OnPointerClick(PointerEventData& d) override { clicks.push_back(d.button); }
};

class DesktopPointerTest : public UiFixture {
 protected:
  static void Press(int button, Vec2 at, Vec2 releaseAt) {
    Input::QueueMouseButton(button, true, at);
    Engine::Step();
    Input::QueueMouseButton(button, false, releaseAt);
    Engine::Step();
  }
  static void Wheel(Vec2 at, float notches) {
    Input::QueueMouseMove(at);
    Input::QueueMouseWheel({0, notches});
    Engine::Step();
  }
};

}  // namespace

TEST_F(DesktopPointerTest, RightAndMiddleClicksReachOnlyHandlersOfEveryButton) {
  GameObject* canvas = Overlay("canvas")->gameObject();
  auto* cell = Element("cell", canvas, {0, 0}, {100, 100})->AddComponent<AnyButtonProbe>();
  int buttonClicks = 0;
  Element("button", canvas, {0, 300}, {100, 100})->AddComponent<engine::Button>()->onClick.AddListener([&] {
    ++buttonClicks;
  });
  Engine::Step();

  Press(1, kCentre, kCentre);
  Press(2, kCentre, kCentre);
  Press(1, kCentre, kCentre + Vec2{0, 300});  // released elsewhere: no click
  Press(0, kCentre, kCentre);
  EXPECT_EQ(cell->downs, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_EQ(cell->clicks, (std::vector<int>{1, 2, 0}));

  // A plain button hears the left button only.
  Press(1, kCentre + Vec2{0, 300}, kCentre + Vec2{0, 300});
  EXPECT_EQ(buttonClicks, 0);
  Press(0, kCentre + Vec2{0, 300}, kCentre + Vec2{0, 300});
  EXPECT_EQ(buttonClicks, 1);

  // A lock taken while the right button is held ends the press: no click.
  Input::QueueMouseButton(1, true, kCentre);
  Engine::Step();
  engine::EventSystem::Lock("test");
  Engine::Step();
  engine::EventSystem::Unlock("test");
  Input::QueueMouseButton(1, false, kCentre);
  Engine::Step();
  EXPECT_EQ(cell->clicks, (std::vector<int>{1, 2, 0}));
}

TEST_F(DesktopPointerTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtItsEdges) {
  // A 200-tall view over a 1000-tall list anchored at its top.
  GameObject* canvas = Overlay("canvas")->gameObject();
  GameObject* view = Element("view", canvas, {0, 0}, {300, 200});
  GameObject* list = Element("list", view, {0, 0}, {300, 1000});
  auto* lrt = engine::RectTransform::Of(list);
  lrt->SetAnchors({0, 1}, {1, 1});
  lrt->SetPivot({0.5f, 1});
  lrt->SetSizeDelta({0, 1000});
  lrt->SetAnchoredPosition({0, 0});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = lrt;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  scroll->scrollSensitivity = 100;
  scroll->ClipToViewport();  // the list beyond the view is not there to hit
  Engine::Step();

  struct Turn {
    Vec2 at;
    float notches;
    float listY;  // the list's top below the view's top
  };
  const Turn turns[] = {
      {kCentre, -1, 100},            // down a notch shows what lies below
      {kCentre, -3.5f, 450},
      {kCentre, -9, 800},            // no further than the list's end
      {kCentre + Vec2{0, 400}, 2, 800},  // not over the view: nothing
      {kCentre, 1, 700},
      {kCentre, 20, 0},              // back to the top, and no further
  };
  for (const Turn& t : turns) {
    Wheel(t.at, t.notches);
    Engine::StepFrames(30);  // no spring or glide moves it afterwards
    EXPECT_FLOAT_EQ(lrt->AnchoredPosition().y, t.listY) << t.notches;
  }
}
