/*
 * Drives small UI components through whole engine frames and checks what they leave on their
 * objects: positions, ticks, active flags, launched commands and vertex colours. The fixture
 * supplies a canvas and event system, and its pointer helpers queue input and then run one frame
 * to have it handled. Timing tests count frames of 0.02 s instead of reading a clock, so delays
 * show up as exact frame numbers. The gradient tests either hand vertices straight to the
 * component or render into a recording draw list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ServerDataTable.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/TweenAnimation.h"
#include "platform/SystemBrowser.h"
#include "support/EngineFixture.h"
#include "ui/ButtonActiveGameobject.h"
#include "ui/ButtonLinkToCSUrl.h"
#include "ui/DoTweenLoopAnimation.h"
#include "ui/Gradient.h"
#include "ui/GradientText.h"
#include "ui/PlayScrollSound.h"
#include "ui/ScrollRectConstraint.h"

using engine::Color32;
using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::RectTransform;
using engine::ScrollRect;
using engine::SelectionState;
using engine::UIVertex;
using engine::Vec2;

namespace {

class WidgetHelpersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = GameObject::Create("canvas")->AddComponent<engine::Canvas>()->gameObject();
  }

  // An element of `size` at the screen centre (the overlay canvas is at scale 1).
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 size) {
    // A null parent means the canvas itself. The Image gives the element something for the pointer
    // to hit and for the renderer to draw.
    GameObject* go = GameObject::Create(name, parent != nullptr ? parent : canvas);
    go->AddComponent<engine::Image>();
    RectTransform::Of(go)->SetSizeDelta(size);
    return go;
  }
  // A list with a tall content under it that glides on without slowing down.
  ScrollRect* List() {
    GameObject* list = Element("list", nullptr, {400, 400});
    auto* view = list->AddComponent<ScrollRect>();
    view->content = RectTransform::Of(Element("content", list, {400, 2000}));
    // A rate of 1 keeps the whole velocity from frame to frame, which is what makes the tick gaps
    // below constant.
    view->decelerationRate = 1;
    return view;
  }
  static void Down(Vec2 p) {
    Input::QueueMouseButton(0, true, p);
    Engine::Step();
  }
  static void Up(Vec2 p) {
    Input::QueueMouseButton(0, false, p);
    Engine::Step();
  }
  static void MoveTo(Vec2 p) {
    Input::QueueMouseMove(p);
    Engine::Step();
  }
  // Takes three frames, one each for press, move and release, so the list sees a real drag and not
  // a click.
  static void Drag(Vec2 from, Vec2 to) {
    Down(from);
    MoveTo(to);
    Up(to);
  }
  static constexpr Vec2 kCentre{360, 640};

  GameObject* canvas = nullptr;
};

// Receives the renderer's calls and keeps the triangles of each Mesh call. Meshes pile up across
// renders, so a second render needs a fresh Recorder.
struct Recorder : engine::DrawList {
  std::vector<std::vector<UIVertex>> meshes;
  int rects = 0;
  void BeginCamera(const engine::Rect&, bool, engine::Color) override {}
  void Sprite(const engine::SpriteDraw&) override {}
  void Polyline(const std::vector<Vec2>&, float, engine::Color) override {}
  void Text(const engine::TextDraw&) override {}
  void FillRect(const engine::Rect&, engine::Color) override { ++rects; }
  void Mesh(const std::vector<UIVertex>& triangles) override { meshes.push_back(triangles); }
};

// Six vertices per quad, two triangles each, all value-initialised so that a colour found later
// was written by the component under test.
std::vector<UIVertex> Quads(int count) { return std::vector<UIVertex>(static_cast<size_t>(count) * 6); }

}  // namespace

// At 0.02 s a frame, 1000 units in 10 s is 2 units a frame, and a delay of 0.5 s is 25 frames.
// That is why the falls in x are expected at frames 26 and 51, while a delay of 0 restarts the
// move every frame and pins x at 0.
TEST_F(WidgetHelpersTest, LoopRestartsTheObjectsTweenAnimationEveryDelay) {
  // A slow linear move of 2 units per frame: a restart shows as x falling back.
  auto ball = [](const std::string& name, float delay) {
    GameObject* go = GameObject::Create(name);
    auto* move = go->AddComponent<engine::TweenAnimation>();
    move->to = {1000, 0, 0};
    move->duration = 10;
    move->ease = engine::Ease::Linear;
    go->AddComponent<DoTweenLoopAnimation>()->delay = delay;
    return go;
  };
  GameObject* everyFrame = ball("every frame", 0);
  GameObject* halfSecond = ball("half a second", 0.5f);
  std::vector<int> restarts;
  float last = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    Engine::Step();
    EXPECT_FLOAT_EQ(everyFrame->LocalPosition().x, 0) << frame;  // held at its beginning
    const float x = halfSecond->LocalPosition().x;
    // The move only ever increases x, so a smaller value than last frame's can only come from a
    // restart.
    if (x < last) restarts.push_back(frame);
    last = x;
  }
  EXPECT_EQ(restarts, (std::vector<int>{26, 51})) << ::testing::PrintToString(restarts);
}

TEST_F(WidgetHelpersTest, LoopWithoutATweenAnimationDoesNothingEvenWhenOneComesLater) {
  GameObject* go = GameObject::Create("plain");
  go->AddComponent<DoTweenLoopAnimation>()->delay = 0;
  GameObject* twin = GameObject::Create("twin");  // the same move, no loop
  // Lets the loop component start while the object still has no tween. With its delay of 0,
  // picking up the later tween would hold x at 0, whereas the twin shows the undisturbed distance.
  Engine::StepFrames(2);
  for (GameObject* o : {go, twin}) {
    auto* move = o->AddComponent<engine::TweenAnimation>();
    move->to = {1000, 0, 0};
    move->duration = 10;
    move->ease = engine::Ease::Linear;
  }
  Engine::StepFrames(10);
  EXPECT_GT(go->LocalPosition().x, 10);
  EXPECT_FLOAT_EQ(go->LocalPosition().x, twin->LocalPosition().x);  // played through, never restarted
}

// The expected gap is speed divided by the absolute velocity, in seconds: 100 / 500 is 0.2 s or 10
// frames, 100 / 250 is 20 frames, and 50 / 500 is 5. At 0.9 the same division gives about 111 s,
// far beyond the 100 frames watched.
TEST_F(WidgetHelpersTest, ScrollTicksOncePerSpeedUnitsAtTheListsVerticalVelocity) {
  struct Case {
    float velocity;
    int32_t speed;
    int gap;  // frames between ticks; 0: no tick
  };
  for (const Case c : {Case{0.9f, 100, 0}, Case{500, 100, 10}, Case{-500, 100, 10}, Case{250, 100, 20},
                       Case{500, 50, 5}}) {
    // Each case starts from an empty engine, and calling SetUp again also renews the canvas
    // pointer that List relies on.
    Engine::Reset();
    SetUp();
    ScrollRect* view = List();
    auto* sound = view->gameObject()->AddComponent<PlayScrollSound>();
    sound->speed = c.speed;
    std::vector<int> ticks;
    int frame = 0;
    sound->playTick = [&] { ticks.push_back(frame); };
    Drag(kCentre, {360, 700});
    // The drag leaves a velocity of its own, so it is overwritten with the exact one, and ticks
    // heard during the drag are dropped.
    view->SetVelocity({0, c.velocity});
    ticks.clear();
    // Counts with the outer variable, since the tick callback stamps each tick with it.
    for (frame = 1; frame <= 100; ++frame) Engine::Step();
    if (c.gap == 0) {
      EXPECT_TRUE(ticks.empty()) << c.velocity;
      continue;
    }
    // Guards the loop below, which would pass without comparing anything if there were fewer than
    // two ticks.
    ASSERT_GE(ticks.size(), 2u) << c.velocity;
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], c.gap) << c.velocity << " tick " << i;
  }
}

TEST_F(WidgetHelpersTest, ASecondDragReplacesTheTickRoutineAndARestingListIsQuiet) {
  ScrollRect* view = List();
  auto* sound = view->gameObject()->AddComponent<PlayScrollSound>();
  std::vector<int> ticks;
  int frame = 0;
  sound->playTick = [&] { ticks.push_back(frame); };
  Drag(kCentre, {360, 700});
  // If the first drag's routine kept running beside the second one's, their ticks would mix and
  // some gaps would differ from 10 frames.
  Drag(kCentre, {360, 560});
  view->SetVelocity({0, 500});
  ticks.clear();
  for (frame = 1; frame <= 100; ++frame) Engine::Step();
  ASSERT_GE(ticks.size(), 9u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 10) << "tick " << i;

  view->StopMovement();
  // A wait begun before the stop lasts up to 10 frames and may still end in a tick, so 11 frames
  // pass before silence is demanded.
  Engine::StepFrames(11);  // the wait under way ends
  ticks.clear();
  Engine::StepFrames(50);
  EXPECT_TRUE(ticks.empty());
}

// Starts the content off its place in both axes and moving, to show that the velocity is zeroed
// and y reset while x stays at 30.
TEST_F(WidgetHelpersTest, ConstraintPutsTheListAtTheTopOnceAFrameAfterItStarts) {
  ScrollRect* view = List();
  RectTransform* content = view->content.Get();
  content->SetAnchoredPosition({30, 400});
  view->SetVelocity({0, 300});
  view->gameObject()->AddComponent<ScrollRectConstraint>()->content = content;
  Engine::Step();  // the first frame: started, still gliding
  EXPECT_GT(content->AnchoredPosition().y, 400);
  Engine::Step();
  EXPECT_EQ(view->Velocity(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 30);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  content->SetAnchoredPosition({30, 200});
  Engine::StepFrames(5);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200);  // once only
}

TEST_F(WidgetHelpersTest, StateObjectsFollowNormalAndDisabledOnlyAndNothingIsTinted) {
  GameObject* go = Element("button", nullptr, {200, 100});
  auto* button = go->AddComponent<ButtonActiveGameobject>();
  GameObject* normal = GameObject::Create("normal", go);
  GameObject* disabled = GameObject::Create("disabled", go);
  button->ObjNormalState = normal;
  button->ObjDisabledState = disabled;
  // Only a disabled look: the empty field is skipped.
  GameObject* halfButton = Element("half", nullptr, {10, 10});
  RectTransform::Of(halfButton)->SetAnchoredPosition({300, 500});  // away from the pointer
  auto* half = halfButton->AddComponent<ButtonActiveGameobject>();
  GameObject* halfDisabled = GameObject::Create("half disabled", half->gameObject());
  half->ObjDisabledState = halfDisabled;

  struct Step {
    const char* what;
    SelectionState state;
    bool normalShown;
  };
  // Reads the button's state and both objects together: exactly one of the two is shown, and the
  // image's tint stays white in every state.
  auto check = [&](const Step& s) {
    EXPECT_EQ(button->CurrentSelectionState(), s.state) << s.what;
    EXPECT_EQ(normal->ActiveSelf(), s.normalShown) << s.what;
    EXPECT_EQ(disabled->ActiveSelf(), !s.normalShown) << s.what;
    EXPECT_EQ(go->GetComponent<engine::Image>()->TintColor(), (engine::Color{1, 1, 1, 1})) << s.what;
  };
  MoveTo({10, 10});
  check({"started", SelectionState::Normal, true});
  // Disabled before the pointer arrives, so re-enabling it there leads straight to Highlighted
  // without passing through Normal. That exposes whether a state other than Normal and Disabled
  // switches the objects.
  button->SetInteractable(false);
  half->SetInteractable(false);
  MoveTo(kCentre);
  check({"disabled under the pointer", SelectionState::Disabled, false});
  button->SetInteractable(true);
  Engine::Step();
  check({"highlighted keeps the disabled look", SelectionState::Highlighted, false});
  Down(kCentre);
  check({"pressed keeps it too", SelectionState::Pressed, false});
  Up(kCentre);
  MoveTo({10, 10});
  check({"normal at last", SelectionState::Normal, true});
  EXPECT_TRUE(halfDisabled->ActiveSelf());  // still disabled, shown without a normal look to hide
}

TEST_F(WidgetHelpersTest, HelpDeskButtonOpensTheSettingsAddressOnlyWhenItIsAWebPage) {
  std::vector<std::vector<std::string>> launched;
  // Records the command in place of starting a browser. Returning true reports a successful
  // launch.
  platform::SystemBrowser::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  GameObject* go = Element("help", nullptr, {200, 100});
  auto* button = go->AddComponent<engine::Button>();
  auto* link = go->AddComponent<ButtonLinkToCSUrl>();
  button->onClick.AddListener([link] { link->OnPressButton(); });
  Engine::StepFrames(2);
  EXPECT_TRUE(launched.empty());  // nothing when it starts

  for (const std::string address : {"https://help.example/faq?lang=en&id=7", "file:///etc/passwd", ""}) {
    launched.clear();
    ServerDataTable::Instance()->faqCsUrl = address;
    // Press and release are queued together and handled in a single frame, which still counts as a
    // click.
    Input::QueueMouseButton(0, true, kCentre);
    Input::QueueMouseButton(0, false, kCentre);
    Engine::Step();
    if (address.starts_with("https")) {
      // The address must arrive as one unaltered argument, query string and ampersand included.
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", address}}));
    } else {
      EXPECT_TRUE(launched.empty()) << address;
    }
  }
}

// The expected colours follow a share of top equal to offset + 0.5 for the first group and offset
// - 0.5 for the second, limited to 0..1. For 0.2 that is 0.7 and -0.3, so red is 140 in the first
// group and 0 in the second.
TEST_F(WidgetHelpersTest, GradientBlendsTheTwoCornerGroupsByOffset) {
  const Color32 bottom{0, 0, 0, 0}, top{200, 100, 50, 250};
  struct Case {
    float offset;
    Color32 first, second;  // corners 0, 1, 5 and corners 2, 3, 4
  };
  for (const Case c : {Case{0.5f, top, bottom},
                       Case{0.2f, {140, 70, 35, 175}, bottom},  // 70 % of the way; t 1.3 clamps
                       Case{0.8f, top, {60, 30, 15, 75}},       // t 1.3 clamps; 30 % toward top
                       Case{-1, bottom, bottom}, Case{2, top, top}}) {
    GameObject* go = GameObject::Create("g");
    auto* g = go->AddComponent<Gradient>();
    g->ChangeColor(top, bottom);
    g->Offset = c.offset;
    // Two quads, so the corner pattern is also checked to repeat after six vertices.
    std::vector<UIVertex> v = Quads(2);
    g->ModifyVertices(v);
    for (size_t i = 0; i < v.size(); ++i) {
      const bool first = i % 6 == 0 || i % 6 == 1 || i % 6 == 5;
      EXPECT_EQ(v[i].color, first ? c.first : c.second) << c.offset << " corner " << i;
    }
  }
}

TEST_F(WidgetHelpersTest, PlainImageWithAGradientDrawsTopColourAboveBottomColourUnlessSwitchedOff) {
  GameObject* go = Element("bar", nullptr, {200, 100});
  auto* g = go->AddComponent<Gradient>();
  Recorder out;
  engine::RenderPipeline::Render(out);
  ASSERT_EQ(out.meshes.size(), 1u);
  const std::vector<UIVertex>& mesh = out.meshes[0];
  ASSERT_EQ(mesh.size(), 6u);
  for (const UIVertex& v : mesh) {
    // The bar is centred on the screen and 100 high, so its corners lie at y 590 and 690, on
    // either side of 640.
    const bool upper = v.position.y > kCentre.y;
    EXPECT_EQ(v.color, upper ? g->topColor : g->bottomColor) << v.position.x << "," << v.position.y;
  }
  g->SetEnabled(false);
  out = Recorder{};
  engine::RenderPipeline::Render(out);
  ASSERT_EQ(out.meshes.size(), 1u);
  for (const UIVertex& v : out.meshes[0]) EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));  // the image's own white
}

// Alpha is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.999 gives 254.7 and
// so 254.
TEST_F(WidgetHelpersTest, GradientTextTakesTheTextsAlphaTruncatedIntoBothColours) {
  struct Case {
    float alpha;
    uint8_t expected;
  };
  for (const Case c : {Case{0.5f, 127}, Case{1, 255}, Case{0, 0}, Case{0.999f, 254}}) {
    GameObject* go = GameObject::Create("label");
    auto* text = go->AddComponent<engine::Text>("Help");
    text->SetColor({1, 1, 1, c.alpha});
    auto* g = go->AddComponent<GradientText>();
    g->ChangeColor({255, 0, 0, 255}, {0, 0, 255, 255});
    std::vector<UIVertex> v = Quads(1);
    g->ModifyVertices(v);
    // ModifyVertices changes the component's own colours, not just the vertices: the alpha of 255
    // set above is replaced while red, green and blue stay.
    EXPECT_EQ(g->topColor, (Color32{255, 0, 0, c.expected})) << c.alpha;
    EXPECT_EQ(g->bottomColor, (Color32{0, 0, 255, c.expected})) << c.alpha;
    EXPECT_EQ(v[0].color, g->topColor) << c.alpha;
    EXPECT_EQ(v[3].color, g->bottomColor) << c.alpha;
  }
}
