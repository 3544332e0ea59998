/*
 * These tests drive the engine's UI layer through its public calls and check what comes out. A
 * test builds canvases and elements, queues pointer, touch, key or text input, and steps the
 * engine so that the event system delivers it. It then compares rectangles, hit lists, listener
 * calls or the recorded draw calls with values worked out by hand. Queued input takes effect only
 * when the engine is stepped, so the order of queueing and stepping is part of what is tested. The
 * fixture sets a 720 x 1280 screen, where one unit of an overlay canvas is one pixel and y grows
 * upwards from the bottom left.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/UiHitTest.h"
#include "support/EngineFixture.h"

using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::Engine;
using engine::EventSystem;
using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::InputField;
using engine::KeyCode;
using engine::Rect;
using engine::RectTransform;
using engine::SelectionState;
using engine::Vec2;
using engine::Vec3;

namespace {

// A draw list that draws nothing and writes down what it is asked for. The calls vector holds
// sprites, texts, rectangles and camera starts in one sequence, so a test can check the order
// across kinds, while the other vectors keep the full arguments of each kind.
struct Recorder : engine::DrawList {
  std::vector<std::string> calls;
  std::vector<engine::SpriteDraw> sprites;
  std::vector<engine::TextDraw> texts;
  std::vector<std::pair<Rect, Color>> rects;
  // The clear flag tells the passes apart: one that clears the screen is logged as "camera", one
  // drawn on top of what is there as "overlay".
  void BeginCamera(const Rect&, bool clear, Color) override { calls.push_back(clear ? "camera" : "overlay"); }
  void Sprite(const engine::SpriteDraw& d) override {
    calls.push_back(d.sprite);
    sprites.push_back(d);
  }
  // Lines are left out of the sequence, so a polyline would not show up in an order check.
  void Polyline(const std::vector<Vec2>&, float, Color) override {}
  void Text(const engine::TextDraw& d) override {
    calls.push_back("text:" + d.text);
    texts.push_back(d);
  }
  void FillRect(const Rect& r, Color c) override {
    calls.push_back("rect");
    rects.emplace_back(r, c);
  }
};

// The shared scene and input helpers. They are static because they work on the engine's global
// state, and the single member is the event system that a test may switch off.
class UiTest : public EngineTest {
 protected:
  // The screen size is set before a test can create a canvas, and the event system exists before
  // the first input is queued.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  static Canvas* Overlay(const std::string& name, int order = 0) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  // An image element of `size` at `pos` from its parent's centre.
  static GameObject* Element(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    // The sprite carries the element's name, so the names in Recorder::calls are the elements'
    // names.
    go->AddComponent<Image>(name);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }
  // Keeps the order of the raycast, which runs from the front-most element to the back-most.
  static std::vector<std::string> HitNames(Vec2 p) {
    std::vector<std::string> out;
    for (const auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->Name());
    return out;
  }
  // Press, release and move each take a frame of their own, so a test can look at the state in
  // between. Click puts both halves in one frame instead.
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
  // The release gets its own frame, so the key is up again before the next call and repeated calls
  // count as separate presses.
  static void Key(KeyCode key) {
    Input::QueueKey(key, true);
    Engine::Step();
    Input::QueueKey(key, false);
    Engine::Step();
  }
  static void Type(const std::string& text) {
    Input::QueueText(text);
    Engine::Step();
  }
  // Both events are queued before the single step, so the press and the release must be told apart
  // within one frame and still make a click.
  static void Click(Vec2 p) {
    Input::QueueMouseButton(0, true, p);
    Input::QueueMouseButton(0, false, p);
    Engine::Step();
  }
  // Screen centre: the centre of an overlay canvas at scale 1.
  static constexpr Vec2 kCentre{360, 640};

  EventSystem* events = nullptr;
};

// The element's rectangle in its parent's coordinates. Rect() is measured from the element's own
// pivot, so the local position is added. A 50 x 40 element with pivot (1, 1) in the top-right
// corner of a 400 x 200 parent has the rectangle (-50, -40) and the position (200, 100), which
// gives (150, 60).
Rect InParent(GameObject* go) {
  const Rect r = RectTransform::Of(go)->Rect();
  const Vec3 p = go->LocalPosition();
  return {p.x + r.x, p.y + r.y, r.width, r.height};
}

}  // namespace

// An element's size is the anchored part of the parent plus its size delta, and its pivot lies at
// the anchored position from the anchor point. Each case is checked twice, because a wrong anchor
// can give the right place in one parent size but not after the parent has grown.
TEST_F(UiTest, RectTransformPlacesPointAndStretchAnchorsWithThePivot) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;        // in a 400 x 200 parent centred on its pivot
    Rect afterWidening;   // once the parent is 600 wide
  };
  // The last case, traced: anchors 0 to 1 with no size delta give 400 x 200. The pivot (0, 1)
  // refers to the parent's top-left corner at (-200, 100), and the position (5, -5) moves it to
  // (-195, 95). The bottom edge is 200 lower, at -105. At 600 wide the left edge starts from -300,
  // so x becomes -295.
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40},
       {-15, 0, 50, 40}, {-15, 0, 50, 40}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 40}, {150, 60, 50, 40}, {250, 60, 50, 40}},
      {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}, {-190, -90, 20, 20}, {-290, -90, 20, 20}},
      {"stretch with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
       {-190, -95, 380, 190}, {-290, -95, 580, 190}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, -95, 400, 30}, {-300, -95, 600, 30}},
      {"stretch, off-centre pivot", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {0, 0}, {-195, -105, 400, 200},
       {-295, -105, 600, 200}},
  };
  Canvas* canvas = Overlay("canvas");
  GameObject* panel = GameObject::Create("panel", canvas->gameObject());
  RectTransform::Of(panel)->SetSizeDelta({400, 200});
  for (const Case& c : cases) {
    // The case before left the panel 600 wide, and the first expectation is for 400.
    RectTransform::Of(panel)->SetSizeDelta({400, 200});
    GameObject* go = GameObject::Create(c.what, panel);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.pos);
    EXPECT_EQ(InParent(go), c.expected) << c.what;
    // The element is not touched from here on, so a changed rectangle can only come from following
    // the parent.
    RectTransform::Of(panel)->SetSizeDelta({600, 200});
    EXPECT_EQ(InParent(go), c.afterWidening) << c.what;
    // Widening the parent moves the element in its parent but must leave the stored anchored
    // position as it was set.
    EXPECT_EQ(rt->AnchoredPosition(), c.pos) << c.what;
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(UiTest, OffsetsSizesAndMovedObjectsReadBackAsAnchoredValues) {
  Canvas* canvas = Overlay("canvas");
  GameObject* go = GameObject::Create("list", canvas->gameObject());
  RectTransform* rt = RectTransform::Of(go);
  // With full stretch the offsets are the distances of the element's corners from the canvas's
  // corners, so zero size delta means it fills the canvas.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetOffsetMin({0, 164});  // raise the bottom edge
  // Setting one offset moves one edge and leaves the opposite one in place: the height shrinks to
  // 1116 while OffsetMax stays at zero.
  EXPECT_EQ(rt->Rect().height, 1280 - 164);
  EXPECT_EQ(rt->OffsetMin(), (Vec2{0, 164}));
  EXPECT_EQ(rt->OffsetMax(), (Vec2{0, 0}));
  EXPECT_EQ(rt->ScreenRect(), (Rect{0, 164, 720, 1280 - 164}));
  // Negative values pull the top and right edges inwards. The bottom edge keeps its 164, so the
  // height is 1280 - 164 - 10 = 1106 and the width is 700.
  rt->SetOffsetMax({-20, -10});
  EXPECT_EQ(rt->ScreenRect(), (Rect{0, 164, 700, 1280 - 174}));
  // The anchors stay stretched over the 1280 high canvas, so a height of 780 has to be reached
  // through a negative size delta of 780 - 1280 = -500.
  rt->SetSizeWithCurrentAnchors(engine::RectTransformAxis::Vertical, 780);
  EXPECT_EQ(rt->Rect().height, 780);

  // A tween moves the object; the anchored position follows it.
  GameObject* icon = Element("icon", canvas->gameObject(), {0, 0}, {10, 10});
  icon->SetLocalPosition({30, -40, 0});
  EXPECT_EQ(RectTransform::Of(icon)->AnchoredPosition(), (Vec2{30, -40}));
}

// Covers two kinds of canvas with a scaler: one laid over the whole window, whose size depends on
// the window's shape, and a plain one, which keeps the reference size.
TEST_F(UiTest, ScalerFitsTheReferenceResolutionByWidthOrHeight) {
  struct Case {
    int width, height;
    float match;
    Vec2 canvasSize;
  };
  // With match 0 the width decides: 720 x 1440 has scale 1 and leaves 1440 units of height. With
  // match 1 the height decides: 1440 / 1280 = 1.125, so 720 pixels are 640 units. At 0.5 the
  // ratios 1.5 and 1 are blended to their geometric mean, the square root of 1.5 or 1.2247449, and
  // not to the plain average of 1.25.
  const Case cases[] = {
      {720, 1280, 0, {720, 1280}}, {1440, 2560, 0, {720, 1280}}, {720, 1440, 0, {720, 1440}},
      {720, 1440, 1, {640, 1280}}, {1080, 1280, 0.5f, {720 * 1.5f / 1.2247449f, 1280 / 1.2247449f}},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // A window-wide canvas is scaled from the window's shape...
    Canvas* canvas = Overlay("canvas");
    canvas->coverWindow = true;
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.01f) << c.width << "x" << c.height;
    // A full-screen element covers the window whatever the scale.
    GameObject* bg = Element("bg", canvas->gameObject(), {0, 0}, {0, 0});
    RectTransform::Of(bg)->SetAnchors({0, 0}, {1, 1});
    const Rect r = RectTransform::Of(bg)->ScreenRect();
    const Rect window = engine::Screen::VisibleCanvas();
    EXPECT_NEAR(r.width, window.width, 0.01f);
    EXPECT_NEAR(r.height, window.height, 0.01f);
    // Screen rectangles are in units of the 720 x 1280 reference, not in window pixels. A 1440
    // pixel wide window shows 720 units at a fit scale of 2, and multiplying by that scale gives
    // the pixels back.
    EXPECT_NEAR(r.width * engine::Screen::WindowFit().scale, static_cast<float>(c.width), 0.01f);
    // Taken away at once, so that it is gone before the plain canvas and the next window size are
    // set up.
    GameObject::DestroyImmediate(canvas->gameObject());
    // ...while any other is the reference canvas in every window.
    Canvas* plain = Overlay("plain");
    plain->gameObject()->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = c.match;
    EXPECT_EQ(plain->Size(), (Vec2{720, 1280})) << c.width << "x" << c.height;
    GameObject::DestroyImmediate(plain->gameObject());
  }
}

// A canvas shown by a camera lives in world space, so its elements have both a world position and
// a place on the screen. The test checks that the two agree before and after the window changes.
TEST_F(UiTest, CameraCanvasFollowsItsCameraAndScreenResizesKeepAnchors) {
  GameObject* camGo = GameObject::Create("PopupCamera");
  // Away from the origin, so that a canvas which ignored its camera's position would be caught.
  camGo->SetPosition({3, 4, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  // The view is a few world units high while the canvas is 1280 units high, so world positions
  // must go through the camera before they can be compared in pixels.
  cam->orthographicSize = 5;
  Canvas* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  GameObject* corner = Element("corner", canvas->gameObject(), {-50, -50}, {100, 100});
  // Moving the anchors keeps the anchored position, so (-50, -50) now counts from the top-right
  // corner. The 100 x 100 element then touches that corner, with its centre at (670, 1230).
  RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
  const Rect screen = RectTransform::Of(corner)->ScreenRect();
  EXPECT_NEAR(screen.x, 720 - 100, 1e-3f);
  EXPECT_NEAR(screen.y, 1280 - 100, 1e-3f);
  // Its world position is where the camera shows it.
  const Vec3 centre = cam->WorldToScreenPoint(corner->Position());
  EXPECT_NEAR(centre.x, 720 - 50, 1e-3f);
  EXPECT_NEAR(centre.y, 1280 - 50, 1e-3f);
  // The canvas object itself is placed in front of the camera, so it shares the camera's x of 3.
  EXPECT_NEAR(canvas->gameObject()->Position().x, 3, 1e-5f);

  // A wider window leaves the canvas as it was; one laid over the window
  // keeps the corner at the window's corner.
  engine::Screen::SetSize(1080, 1280);
  // Lays the canvases out at once, so the new positions can be read without stepping a frame.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(cam->WorldToScreenPoint(corner->Position()).x, 720 - 50, 1e-3f);
  canvas->coverWindow = true;
  Canvas::ForceUpdateCanvases();
  // At the same height the window is 360 units wider than the reference, 180 on either side. The
  // right edge is therefore at 900 and the element's centre 50 before it, at 850.
  EXPECT_NEAR(cam->WorldToScreenPoint(corner->Position()).x, 720 + 180 - 50, 1e-3f);
  EXPECT_EQ(RectTransform::Of(corner)->AnchoredPosition(), (Vec2{-50, -50}));
}

// Canvases are created in the reverse of their sorting order, both among the overlays and among
// the camera canvases, so creation order cannot produce the expected list by chance.
TEST_F(UiTest, CanvasesDrawTheirElementsInHierarchyOrderThroughTheirCameraOrOnTop) {
  GameObject* camGo = GameObject::Create("Main Camera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 640;
  auto cameraCanvas = [&](const std::string& name, int order) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->renderMode = engine::RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    c->SetSortingOrder(order);
    return c;
  };
  Canvas* top = Overlay("popups", 5);
  Canvas* low = Overlay("hud", 1);
  Canvas* late = cameraCanvas("lobby-late", 2);
  Canvas* early = cameraCanvas("lobby-early", 1);
  GameObject* panel = Element("panel", early->gameObject(), {0, 0}, {100, 100});
  Element("panel-child", panel, {0, 0}, {50, 50});
  Element("after-panel", early->gameObject(), {0, 0}, {10, 10});
  Element("late", late->gameObject(), {0, 0}, {10, 10});
  Element("hud", low->gameObject(), {0, 0}, {10, 10});
  Element("popup", top->gameObject(), {0, 0}, {10, 10});
  auto* label = GameObject::Create("label", top->gameObject())->AddComponent<engine::Text>("<color=#ff0000>9</color>");
  label->alignment = engine::TextAnchor::UpperLeft;
  label->font = "Fonts/Other";
  RectTransform::Of(label->gameObject())->SetSizeDelta({200, 100});
  GameObject* hidden = Element("hidden", top->gameObject(), {0, 0}, {10, 10});
  // An inactive object must leave no trace in the recorded calls.
  hidden->SetActive(false);
  // A sprite in the world, outside any canvas. It has to come before the camera's canvases even
  // though it was created last.
  GameObject::Create("board")->AddComponent<engine::SpriteRenderer>("board");

  Recorder out;
  engine::RenderPipeline::Render(out);
  // The camera draws the world first, then its canvases by sorting order, and the overlays follow
  // in a pass of their own. Within a canvas a parent comes before its children, and a child before
  // the parent's next sibling, which is why "panel-child" precedes "after-panel". The label's
  // markup is passed on unparsed.
  EXPECT_EQ(out.calls, (std::vector<std::string>{"camera", "board", "panel", "panel-child", "after-panel", "late",
                                                 "overlay", "hud", "popup", "text:<color=#ff0000>9</color>"}));
  ASSERT_EQ(out.texts.size(), 1u);
  // The text is anchored at the corner its alignment names. The 200 x 100 label is centred on
  // (360, 640), so its upper-left corner is (260, 690).
  EXPECT_EQ(out.texts[0].position, (Vec2{360 - 100, 640 + 50}));
  EXPECT_EQ(out.texts[0].align, engine::TextAlign::Left);
  // Vertical alignment uses the same enum as horizontal alignment. Right is the end with the
  // larger coordinate, which is the top edge here because y grows upwards.
  EXPECT_EQ(out.texts[0].verticalAlign, engine::TextAlign::Right);
  // The test sets no font size, so this is the size a new Text starts with.
  EXPECT_EQ(out.texts[0].sizePx, 28);
  EXPECT_EQ(out.texts[0].maxWidth, 200);
  EXPECT_EQ(out.texts[0].font, "Fonts/Other");
  // Guards the index below, since a missing sprite would otherwise mean reading past the end.
  ASSERT_GE(out.sprites.size(), 2u);  // the board, then the panel
  EXPECT_NEAR(out.sprites[1].center.x, 360, 1e-3f);
  EXPECT_NEAR(out.sprites[1].center.y, 640, 1e-3f);
  EXPECT_NEAR(out.sprites[1].size.x, 100, 1e-3f);
  EXPECT_NEAR(out.sprites[1].size.y, 100, 1e-3f);
}

// The alphas of nested groups multiply along the hierarchy and reach the colour that is drawn,
// while the image's own colour is only an input to that.
TEST_F(UiTest, GroupAlphaMultipliesChildColoursAndPlainImagesFillTheirRect) {
  Canvas* canvas = Overlay("canvas");
  GameObject* panel = GameObject::Create("panel", canvas->gameObject());
  RectTransform::Of(panel)->SetSizeDelta({200, 200});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  GameObject* inner = GameObject::Create("inner", panel);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Created without a sprite, so it is drawn as a filled rectangle and lands in Recorder::rects.
  auto* plain = inner->AddComponent<Image>();
  plain->SetColor({1, 0, 0, 0.8f});
  RectTransform::Of(inner)->SetSizeDelta({20, 10});

  Recorder out;
  engine::RenderPipeline::Render(out);
  // The panel has a group but no image, so the inner image is the one thing drawn.
  ASSERT_EQ(out.rects.size(), 1u);
  EXPECT_EQ(out.rects[0].first, (Rect{350, 635, 20, 10}));
  // 0.8 of the image times 0.5 of each group is 0.2. Red stays at 1, so the alpha is not
  // multiplied into the colour channels.
  EXPECT_FLOAT_EQ(out.rects[0].second.a, 0.2f);
  EXPECT_FLOAT_EQ(out.rects[0].second.r, 1);

  // A fade tween sees the group as a colour.
  engine::IColorable* fadeable = group;
  fadeable->SetColor({1, 1, 1, 1});
  // The inner group now cuts itself off from the one above. With the outer alpha at 0 the image
  // would vanish if the outer group still counted, but 0.8 * 0.5 = 0.4 is left.
  inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  group->alpha = 0;
  // The recorder adds to its vectors, so a fresh one is needed or index 0 would still be the
  // rectangle of the first render.
  out = Recorder{};
  engine::RenderPipeline::Render(out);
  EXPECT_FLOAT_EQ(out.rects.at(0).second.a, 0.4f);
}

// Hits come front to back, the reverse of drawing: the higher canvas first, then the later sibling
// with its children, and a child before its parent.
TEST_F(UiTest, HitsFollowCanvasOrderThenSiblingOrder) {
  Canvas* back = Overlay("back", 0);
  Canvas* front = Overlay("front", 1);
  Element("back-bg", back->gameObject(), {0, 0}, {400, 400});
  GameObject* a = Element("a", front->gameObject(), {0, 0}, {100, 100});
  Element("b", front->gameObject(), {20, 0}, {100, 100});
  Element("a-child", a, {0, 0}, {10, 10});
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"b", "a-child", "a", "back-bg"}));
  // At x = 315 the point is inside "a", which spans 310 to 410, but left of "b", which starts at
  // 330, and of the small child in the middle.
  EXPECT_EQ(HitNames({360 - 45, 640}), (std::vector<std::string>{"a", "back-bg"}));
  EXPECT_TRUE(HitNames({0, 0}).empty());

  // Both orders are turned round at once: "a" now comes after "b" among its siblings, and the back
  // canvas, at 2, sorts above the front one, at 1.
  a->SetAsLastSibling();
  back->SetSortingOrder(2);
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"back-bg", "a-child", "a", "b"}));

  // Camera canvases: the deeper camera's canvas is on top; overlays above both.
  auto cameraCanvas = [](const std::string& name, float depth) {
    auto* cam = GameObject::Create(name + "-cam")->AddComponent<Camera>();
    cam->depth = depth;
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->renderMode = engine::RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    Element(name + "-el", c->gameObject(), {0, 0}, {700, 700});
    return c;
  };
  cameraCanvas("popup", 3);
  cameraCanvas("board", 1);
  const std::vector<std::string> all = HitNames(kCentre);
  // The first four hits are those of the two overlay canvases checked above. What follows must be
  // the camera canvases, with depth 3 before depth 1, which is also the order in which they were
  // created here.
  EXPECT_EQ(std::vector<std::string>(all.begin() + 4, all.end()), (std::vector<std::string>{"popup-el", "board-el"}));

  // Not raycast: neither a canvas that is off nor an element that is off.
  front->raycastTarget = false;
  // The first switch takes out a whole canvas and this one a single image, the only one under that
  // canvas. Together they silence both overlays.
  back->gameObject()->GetComponentInChildren<Image>()->raycastTarget = false;
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"popup-el", "board-el"}));
}

// A click needs the press and the release on the same element. The button covers x from 260 to 460
// and y from 590 to 690, so (10, 10) is well outside it.
TEST_F(UiTest, ButtonClicksOnlyOnReleaseOverWhatWasPressed) {
  Canvas* canvas = Overlay("canvas");
  GameObject* go = Element("button", canvas->gameObject(), {0, 0}, {200, 100});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  // The id is the handle for removing this one listener later, which a lambda could not otherwise
  // be identified by.
  const int id = button->onClick.AddListener([&] { ++clicks; });

  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  Down(kCentre);
  Up({10, 10});  // dragged off before letting go
  EXPECT_EQ(clicks, 1);
  Down({10, 10});
  Up(kCentre);  // pressed elsewhere
  EXPECT_EQ(clicks, 1);

  // A touch that begins and ends within one frame is a tap.
  Input::SetMobilePlatform(true);
  Input::QueueTouch({0, kCentre, engine::TouchPhase::Began});
  Input::QueueTouch({0, kCentre, engine::TouchPhase::Ended});
  Engine::Step();
  EXPECT_EQ(clicks, 2);
  Input::QueueTouch({0, kCentre, engine::TouchPhase::Began});
  Engine::Step();
  // A cancelled touch ends the press over the button without counting as a release, so no click
  // follows.
  Input::QueueTouch({0, kCentre, engine::TouchPhase::Canceled});
  Engine::Step();
  EXPECT_EQ(clicks, 2);
  // Back to mouse input, which the Click calls below rely on.
  Input::SetMobilePlatform(false);

  button->SetInteractable(false);
  Click(kCentre);
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(true);

  // Listeners come and go at run time, also from inside a click.
  int other = 0;
  // This listener empties the list while that list is being called, so the event must cope with
  // losing the entry it is running. The second click finds no listener, which keeps the count at
  // 1.
  button->onClick.AddListener([&] {
    ++other;
    button->onClick.RemoveAllListeners();
  });
  EXPECT_TRUE(button->onClick.RemoveListener(id));
  // The id was used up by the call before. A second removal reports false and changes nothing.
  EXPECT_FALSE(button->onClick.RemoveListener(id));
  Click(kCentre);
  Click(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 1);
}

// The image's own colour and the button's tint are kept apart and multiplied when drawing, so a
// button can fade through its states without losing the colour the game has set.
TEST_F(UiTest, ButtonStatesTintItsTargetImage) {
  Canvas* canvas = Overlay("canvas");
  GameObject* go = Element("button", canvas->gameObject(), {0, 0}, {200, 100});
  auto* image = go->GetComponent<Image>();
  // A red of 0.5 differs from plain white, so the product checked below shows that both factors
  // are used.
  image->SetColor({0.5f, 1, 1, 1});
  auto* button = go->AddComponent<Button>();
  button->colors.fadeDuration = 0.1;
  // A reference to the button's own colours, so the expected tints are the ones the button really
  // works with.
  const engine::ColorBlock& c = button->colors;
  auto shows = [&](SelectionState state, Color tint) {
    EXPECT_EQ(button->CurrentSelectionState(), state);
    Engine::StepFrames(6);  // the 0.1 s fade, begun at the latest in the next frame
    EXPECT_EQ(image->TintColor(), tint);
  };

  MoveTo({10, 10});
  shows(SelectionState::Normal, c.normalColor);
  MoveTo(kCentre);
  shows(SelectionState::Highlighted, c.highlightedColor);
  Down(kCentre);
  shows(SelectionState::Pressed, c.pressedColor);
  EXPECT_FLOAT_EQ(image->DrawColor().r, 0.5f * c.pressedColor.r);
  EXPECT_EQ(image->GetColor(), (Color{0.5f, 1, 1, 1}));  // the game's colour stays
  MoveTo({10, 10});
  shows(SelectionState::Pressed, c.pressedColor);  // held down, still pressed
  Up({10, 10});
  shows(SelectionState::Normal, c.normalColor);
  button->SetInteractable(false);
  shows(SelectionState::Disabled, c.disabledColor);
  button->SetInteractable(true);
  // The button's own switch is on again, but the group above now forbids interaction. The button
  // must stay disabled, so the result depends on the whole chain and not on its own flag.
  canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  shows(SelectionState::Disabled, c.disabledColor);
  EXPECT_FALSE(button->IsInteractable());
}

// The pointer rests on the button and moves no more: each change of what
// makes it interactable shows at once, and the pointer's state is kept.
TEST_F(UiTest, AButtonUnderARestingPointerShowsEachChangeOfItsInteractable) {
  Canvas* canvas = Overlay("canvas");
  GameObject* panel = Element("panel", canvas->gameObject(), {0, 0}, {400, 400});
  GameObject* go = Element("button", panel, {0, 0}, {200, 100});
  auto* image = go->GetComponent<Image>();
  auto* button = go->AddComponent<Button>();
  // Without a fade the tint is complete after one step, so each change can be checked in the next
  // frame.
  button->colors.fadeDuration = 0;
  auto* group = panel->AddComponent<CanvasGroup>();
  const engine::ColorBlock& c = button->colors;
  MoveTo(kCentre);
  ASSERT_EQ(image->TintColor(), c.highlightedColor);
  struct Case {
    const char* what;
    std::function<void()> change;
    Color tint;
  };
  // The cases build on one another and must run in this order. With the group off, disabling the
  // group component lifts its effect and enabling it brings the effect back. A group on the button
  // that ignores its parents shields it, until that group is destroyed and the one above counts
  // again.
  const Case cases[] = {
      {"the button switched off", [&] { button->SetInteractable(false); }, c.disabledColor},
      {"and on again", [&] { button->SetInteractable(true); }, c.highlightedColor},
      {"the group above switched off", [&] { group->SetInteractable(false); }, c.disabledColor},
      {"that group disabled", [&] { group->SetEnabled(false); }, c.highlightedColor},
      {"and enabled again", [&] { group->SetEnabled(true); }, c.disabledColor},
      {"a group below it ignoring the ones above",
       [&] { go->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, c.highlightedColor},
      {"that group gone", [&] { GameObject::DestroyImmediate(go->GetComponent<CanvasGroup>()); }, c.disabledColor},
      {"the group above on again", [&] { group->SetInteractable(true); }, c.highlightedColor},
  };
  for (const Case& k : cases) {
    k.change();
    // No input is queued, so the new tint has to come from the change itself and not from a
    // pointer event.
    Engine::Step();
    EXPECT_EQ(image->TintColor(), k.tint) << k.what;
  }
}

// A rectangle and the world corners are kept between asks, and follow every
// change above them.
TEST_F(UiTest, KeptRectanglesAndCornersFollowTheirParentsChanges) {
  // The chain is outer, inner, leaf, with the last two stretched, so the leaf's size depends on an
  // object two levels up. Each change is made on an ancestor and never on the leaf, which is where
  // a kept value could go stale.
  Canvas* canvas = Overlay("canvas");
  GameObject* outer = Element("outer", canvas->gameObject(), {0, 0}, {400, 300});
  GameObject* inner = Element("inner", outer, {0, 0}, {0, 0});
  RectTransform::Of(inner)->SetAnchors({0, 0}, {1, 1});  // stretched over outer
  GameObject* leaf = Element("leaf", inner, {0, 0}, {-20, -20});
  RectTransform::Of(leaf)->SetAnchors({0, 0}, {1, 1});
  RectTransform* rt = RectTransform::Of(leaf);
  GameObject* other = Element("other", canvas->gameObject(), {100, 0}, {50, 60});
  // Corner 0 is the bottom left and corner 2 the top right, so the two span the world rectangle.
  auto corners = [&] {
    const auto w = rt->GetWorldCorners();
    return Rect{w[0].x, w[0].y, w[2].x - w[0].x, w[2].y - w[0].y};
  };
  // The first asks compute the values that may then be kept. The leaf is 400 x 300 less 20 each
  // way, and outer's centre at (360, 640) puts its corner at (170, 500).
  EXPECT_EQ(rt->Rect(), (Rect{-190, -140, 380, 280}));
  EXPECT_EQ(corners(), (Rect{170, 500, 380, 280}));

  RectTransform::Of(outer)->SetSizeDelta({200, 100});  // two levels up
  EXPECT_EQ(rt->Rect(), (Rect{-90, -40, 180, 80}));
  EXPECT_EQ(corners(), (Rect{270, 600, 180, 80}));
  // A move changes the world corners but not the local rectangle, so the two have to be kept up to
  // date separately.
  outer->SetLocalPosition({-50, 20, 0});
  EXPECT_EQ(rt->Rect(), (Rect{-90, -40, 180, 80}));
  EXPECT_EQ(corners(), (Rect{220, 620, 180, 80}));
  outer->SetLocalScale({2, 0.5f, 1});
  // The centre is now (310, 660). The 180 x 80 leaf scaled by 2 and 0.5 is 360 x 40 in the world,
  // which puts its corner at (130, 640).
  EXPECT_EQ(corners(), (Rect{130, 640, 360, 40}));
  RectTransform::Of(inner)->SetPivot({0, 0});  // stretched, it stays in place
  EXPECT_EQ(corners(), (Rect{130, 640, 360, 40}));
  // Under a 50 x 60 element centred at (460, 640), its own place (its pivot
  // 100 left and 50 below that centre) kept.
  inner->SetParent(other, false);
  // Stretched over 50 x 60 and less 20 each way, the leaf is 30 x 40. Inner's corner is at (460 -
  // 100, 640 - 50) = (360, 590), and the margin of 10 gives (370, 600). Outer's scale no longer
  // applies.
  EXPECT_EQ(rt->Rect(), (Rect{-15, -20, 30, 40}));
  EXPECT_EQ(corners(), (Rect{370, 600, 30, 40}));
  inner->SetParent(outer, false);
  EXPECT_EQ(rt->Rect(), (Rect{-90, -40, 180, 80}));
}

// Two separate switches: blocksRaycasts decides whether the group is hit at all, and interactable
// whether what is hit reacts. The buttons overlap at the centre, so one click there shows which of
// them gets it.
TEST_F(UiTest, CanvasGroupsLetThePointerThroughOrSwallowIt) {
  Canvas* canvas = Overlay("canvas");
  auto* behind = Element("behind", canvas->gameObject(), {0, 0}, {300, 300})->AddComponent<Button>();
  GameObject* popup = Element("popup", canvas->gameObject(), {0, 0}, {200, 200});
  auto* front = Element("front", popup, {0, 0}, {100, 100})->AddComponent<Button>();
  auto* group = popup->AddComponent<CanvasGroup>();
  int behindClicks = 0, frontClicks = 0;
  behind->onClick.AddListener([&] { ++behindClicks; });
  front->onClick.AddListener([&] { ++frontClicks; });

  struct Case {
    bool blocks, interactable;
    int behind, front;
  };
  const Case cases[] = {
      {true, true, 0, 1},   // the popup's button takes it
      {true, false, 0, 0},  // hit but not interactable: nothing behind reacts
      {false, true, 1, 0},  // the popup lets the pointer through
  };
  for (const Case& c : cases) {
    // The listeners stay attached across the cases, so the counts have to start from zero each
    // time.
    behindClicks = frontClicks = 0;
    group->blocksRaycasts = c.blocks;
    group->SetInteractable(c.interactable);
    Click(kCentre);
    EXPECT_EQ(behindClicks, c.behind) << c.blocks << c.interactable;
    EXPECT_EQ(frontClicks, c.front) << c.blocks << c.interactable;
  }
}

// The item takes the press but has no use for a drag, so the drag goes to the trigger on the list
// above it. Once that drag starts, the item's press is dropped and the release makes no click.
TEST_F(UiTest, DragByAnotherHandlerCancelsTheClickAndTriggersSwitchListeners) {
  Canvas* canvas = Overlay("canvas");
  GameObject* list = Element("list", canvas->gameObject(), {0, 0}, {400, 400});
  auto* trigger = list->AddComponent<engine::EventTrigger>();
  auto* item = Element("item", list, {0, 0}, {100, 100})->AddComponent<Button>();
  std::vector<std::string> log;
  using T = engine::EventTriggerType;
  // Each listener holds its own copy of the name, because the listeners run long after the loop
  // variables are gone.
  for (auto [type, name] : {std::pair{T::BeginDrag, "begin"}, std::pair{T::Drag, "drag"}, std::pair{T::EndDrag, "end"}})
    trigger->On(type).AddListener([&log, n = std::string(name)](engine::PointerEventData&) { log.push_back(n); });
  item->onClick.AddListener([&] { log.push_back("click"); });

  Down(kCentre);
  MoveTo({360, 645});  // under the drag threshold
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(item->CurrentSelectionState(), SelectionState::Pressed);
  // 30 units from the press is past the threshold, and the begin and the first drag arrive in the
  // same frame.
  MoveTo({360, 670});
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag"}));
  EXPECT_NE(item->CurrentSelectionState(), SelectionState::Pressed);
  Up({360, 670});
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "end"}));

  // A tap trigger whose action is switched at run time.
  log.clear();
  // A reference to the trigger's own event, so clearing it and adding a new listener changes what
  // the next click does.
  auto& tap = trigger->On(T::PointerClick);
  tap.AddListener([&](engine::PointerEventData&) { log.push_back("close"); });
  // x = 210 is on the list, which starts at 160, but left of the item, which starts at 310, so the
  // trigger gets the click directly.
  Click({360 - 150, 640});
  tap.RemoveAllListeners();
  tap.AddListener([&](engine::PointerEventData&) { log.push_back("other"); });
  Click({360 - 150, 640});
  EXPECT_EQ(log, (std::vector<std::string>{"close", "other"}));
}

// The group switches the old toggle off when another goes on, whether by a click or from code, and
// by default refuses to let the last one go off.
TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  Canvas* canvas = Overlay("canvas");
  auto* group = canvas->gameObject()->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Element("t" + std::to_string(i), canvas->gameObject(), {-200.0f + 200.0f * i, 0}, {100, 100});
    auto* t = go->AddComponent<engine::Toggle>();
    t->graphic = Element("check", go, {0, 0}, {50, 50})->GetComponent<Image>();
    // Set silently and before joining the group, so the first toggle starts on and nothing is
    // recorded while the scene is built.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    // The index is captured by value, since the loop counter changes and ends before any listener
    // runs. The log is shared by reference.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  auto at = [](int i) { return Vec2{360 - 200.0f + 200.0f * static_cast<float>(i), 640}; };

  Click(at(1));
  // The toggle that loses its place reports before the new one, so a listener sees the old choice
  // go before the new one comes.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[1]}));
  EXPECT_FALSE(toggles[0]->graphic->Enabled());
  EXPECT_TRUE(toggles[1]->graphic->Enabled());
  Click(at(1));  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(changes.size(), 2u);

  // With this set, a click on the toggle that is on may switch it off and leave the group empty.
  group->allowSwitchOff = true;
  Click(at(1));
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[2]->SetIsOn(true);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[0]}));
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+", "1-", "2+", "2-", "0+"}));
}

// The slider covers x from 160 to 560 with values 0 to 10, so 40 units are one step. The pointer's
// distance along the slider gives the value, which is rounded and clamped, and listeners hear only
// of a value that differs from the last.
TEST_F(UiTest, SliderFollowsTheDragInWholeNumbers) {
  Canvas* canvas = Overlay("canvas");
  GameObject* go = Element("slider", canvas->gameObject(), {0, 0}, {400, 40});
  auto* slider = go->AddComponent<engine::Slider>();
  GameObject* fill = GameObject::Create("fill", go);
  // The fill starts without a size, so the rectangles checked below come from the slider's work
  // alone.
  RectTransform::Of(fill)->SetSizeDelta({0, 0});
  slider->fillRect = RectTransform::Of(fill);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  Down({160 + 100, 640});  // a quarter of the way: 2.5 rounds to 3
  EXPECT_EQ(slider->Value(), 3);
  MoveTo({160 + 104, 640});  // 2.6: still 3, no call
  // 300 of 400 units is 7.5, which rounds to 8. The drag also leaves the middle line, but height
  // does not matter to a horizontal slider.
  MoveTo({160 + 300, 650});
  MoveTo({700, 600});  // past the end
  Up({700, 600});
  // Four pointer positions were sent but three values reported: 2.5 and 2.6 both became 3, and x =
  // 700 is clamped to the maximum.
  EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
  EXPECT_EQ(RectTransform::Of(fill)->ScreenRect(), (Rect{160, 620, 400, 40}));

  slider->SetValue(-4);
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(RectTransform::Of(fill)->ScreenRect().width, 0);
  slider->SetWholeNumbers(false);
  slider->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  // The current 2.5 no longer fits the range, so lowering the maximum pulls the value to 2 and
  // reports it as well.
  slider->SetMaxValue(2);
  EXPECT_FLOAT_EQ(slider->Value(), 2);
  EXPECT_EQ(values.back(), 2);
}

// The lock is a set of holder names and not a counter: locking twice under one name needs one
// release, and input comes back when the last name is gone.
TEST_F(UiTest, InputLockHasNamedHoldersAndReturnsWhenAllRelease) {
  Canvas* canvas = Overlay("canvas");
  auto* button = Element("button", canvas->gameObject(), {0, 0}, {200, 100})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  std::vector<std::string> logged;
  engine::Log::SetLevel(engine::LogLevel::Info);
  // The sink stores into a local vector by reference, so it must be taken out again before the
  // test returns.
  engine::Log::SetSink([&](engine::LogLevel, const std::string& m) { logged.push_back(m); });

  EventSystem::Lock("SceneChanger");
  EventSystem::Lock("PopupManager");
  EventSystem::Lock("PopupManager");  // one holder holds once
  // Holders are listed in the order they came, and the repeated name appears once.
  EXPECT_EQ(EventSystem::LockHolders(), (std::vector<std::string>{"SceneChanger", "PopupManager"}));
  Click(kCentre);
  EventSystem::Unlock("SceneChanger");
  Click(kCentre);
  EXPECT_TRUE(EventSystem::IsLocked());
  EXPECT_EQ(clicks, 0);
  EventSystem::Unlock("SceneChanger");  // not a holder any more: nothing happens
  EXPECT_TRUE(EventSystem::IsLockedBy("PopupManager"));
  // The locks, unlocks and swallowed clicks up to here add up to one log message.
  EXPECT_EQ(logged.size(), 1u);
  EventSystem::Unlock("PopupManager");
  EXPECT_FALSE(EventSystem::IsLocked());
  Click(kCentre);
  EXPECT_EQ(clicks, 1);

  // A lock ends a press in progress: no click, the button lets go.
  Down(kCentre);
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
  // The pointer stays down while the lock is taken. The next step must drop the press, so that the
  // release after unlocking finds nothing to complete.
  EventSystem::Lock("UIManager");
  Engine::Step();
  EXPECT_NE(button->CurrentSelectionState(), SelectionState::Pressed);
  EventSystem::Unlock("UIManager");
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
  // Removes the sink while the vector it writes to still exists.
  engine::Log::SetSink(nullptr);
  engine::Log::SetLevel(engine::LogLevel::Off);
}

// The count covers elements that take raycasts, and its result is optional: zero means nothing is
// under the point, and an empty result means there is no current event system to ask.
TEST_F(UiTest, HitTestCountsUiElementsUnderAPointWhileAnEventSystemIsCurrent) {
  Canvas* canvas = Overlay("canvas");
  GameObject* panel = Element("panel", canvas->gameObject(), {0, 0}, {400, 400});
  Element("icon", panel, {0, 0}, {100, 100});
  auto* label = GameObject::Create("label", panel)->AddComponent<engine::Text>("x");
  // Text that is not a raycast target must not add to the count, which leaves the panel and the
  // icon.
  label->raycastTarget = false;
  EXPECT_EQ(engine::UiHitTest::HitCount(kCentre), 2);
  // x = 510 is on the panel, which ends at 560, but past the icon, which ends at 410.
  EXPECT_EQ(engine::UiHitTest::HitCount({360 + 150, 640}), 1);
  EXPECT_EQ(engine::UiHitTest::HitCount({5, 5}), 0);
  // The group on the panel takes out the panel and its child together.
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(engine::UiHitTest::HitCount(kCentre), 0);
  EventSystem::Lock("test");
  panel->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  EXPECT_EQ(engine::UiHitTest::HitCount(kCentre), 2);  // the lock stops input, not the count
  events->SetEnabled(false);
  EXPECT_FALSE(engine::UiHitTest::HitCount(kCentre).has_value());
  events->SetEnabled(true);
  // Enabling the event system again makes it the current one without creating anything new.
  EXPECT_EQ(EventSystem::Current(), events);
  EXPECT_EQ(engine::UiHitTest::HitCount(kCentre), 2);
}

// The content is 2000 high in a 400 high view, so there is room to scroll. The drag moves it
// directly, and after the release the remaining velocity carries it on and dies down.
TEST_F(UiTest, ScrollViewMovesItsContentWithTheDragThenGlidesSlowerAndStops) {
  Canvas* canvas = Overlay("canvas");
  GameObject* list = Element("list", canvas->gameObject(), {0, 0}, {400, 400});
  auto* view = list->AddComponent<engine::ScrollRect>();
  RectTransform* content = RectTransform::Of(Element("content", list, {0, 0}, {400, 2000}));
  view->content = content;
  view->horizontal = false;

  Down(kCentre);
  // This move passes the drag threshold and starts the drag at (380, 700). The next one goes 60
  // further up, and that is all the content moves.
  MoveTo({380, 700});
  MoveTo({400, 760});
  // With the pointer from where the drag began (past the threshold), vertically only.
  EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 60}));
  EXPECT_GT(view->Velocity().y, 0);
  Up({400, 760});
  float last = view->Velocity().y, y = content->AnchoredPosition().y;
  for (int i = 0; i < 10; ++i) {
    Engine::Step();
    // Each frame must be slower than the last and still move forward, so both values are compared
    // with those of the frame before.
    EXPECT_LT(view->Velocity().y, last);  // slows down
    EXPECT_GT(content->AnchoredPosition().y, y);  // and glides on
    last = view->Velocity().y;
    y = content->AnchoredPosition().y;
  }
  Engine::StepFrames(500);
  EXPECT_EQ(view->Velocity(), (Vec2{0, 0}));  // below 1 unit a second it stops
  const float rest = content->AnchoredPosition().y;
  // Further frames show that the content really rests and does not creep on with a velocity
  // reported as zero.
  Engine::StepFrames(5);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, rest);
}

// A component next to an image can rewrite the image's vertices before they are drawn. A draw list
// without mesh drawing of its own then gets one filled rectangle per triangle.
TEST_F(UiTest, ChangedMeshesDrawAsTrianglesOrByDefaultAsMeanColouredBounds) {
  struct Corners : engine::Component, engine::IMeshModifier {
    void ModifyMesh(engine::VertexHelper& vh) override {
      std::vector<engine::UIVertex> s;
      vh.GetUIVertexStream(s);
      // The stream is a plain list of triangles, three vertices each. The first triangle becomes
      // red and the other blue, so each has a single colour and its mean is exactly that colour.
      for (size_t i = 0; i < s.size(); ++i) s[i].color = i < 3 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255};
      // Without this the original quad would stay in the mesh and be drawn along with the
      // recoloured triangles.
      vh.Clear();
      vh.AddUIVertexTriangleStream(s);
    }
  };
  Canvas* canvas = Overlay("canvas");
  Element("plain", canvas->gameObject(), {-200, 0}, {100, 100})->GetComponent<Image>()->sprite = "";
  GameObject* changed = Element("changed", canvas->gameObject(), {200, 0}, {100, 100});
  changed->GetComponent<Image>()->sprite = "";
  changed->AddComponent<Corners>();
  Recorder out;  // no mesh drawing of its own
  engine::RenderPipeline::Render(out);
  ASSERT_EQ(out.rects.size(), 3u);  // the plain one, then one per triangle
  EXPECT_EQ(out.rects[0].second, (Color{1, 1, 1, 1}));
  EXPECT_EQ(out.rects[1].second, (Color{1, 0, 0, 1}));
  EXPECT_EQ(out.rects[2].second, (Color{0, 0, 1, 1}));
  // Both triangles lie inside the element's rectangle: top left, top right, bottom right and its mirror.
  const Rect whole = RectTransform::Of(changed)->ScreenRect();
  for (int i : {1, 2}) {
    const Rect& r = out.rects[static_cast<size_t>(i)].first;
    // Each triangle is half of the quad, cut along the diagonal, so the bounds of either half are
    // the full rectangle.
    EXPECT_FLOAT_EQ(r.width, whole.width);
    EXPECT_FLOAT_EQ(r.height, whole.height);
    EXPECT_FLOAT_EQ(r.x, whole.x);
  }
}

namespace {

// An input field with its text and placeholder, recording what it tells.
struct FieldProbe {
  // The pointers belong to the scene, so a probe is of no use once its field is destroyed or the
  // engine is reset.
  InputField* field = nullptr;
  engine::Text* label = nullptr;
  engine::Text* hint = nullptr;
  std::vector<std::string> changes, ends;
};

// Builds a 300 x 80 field with two texts stretched over it. The caller attaches the listeners to
// its own probe, because the one here is a local that is returned by value.
FieldProbe MakeField(GameObject* parent, Vec2 pos) {
  FieldProbe p;
  GameObject* box = GameObject::Create("field", parent);
  box->AddComponent<Image>("ui/white");
  RectTransform::Of(box)->SetSizeDelta({300, 80});
  RectTransform::Of(box)->SetAnchoredPosition(pos);
  p.field = box->AddComponent<InputField>();
  // Walks over the addresses of the two members, so one body fills both, and comparing the address
  // picks the object's name.
  for (auto* text : {&p.label, &p.hint}) {
    GameObject* go = GameObject::Create(text == &p.label ? "text" : "placeholder", box);
    RectTransform::Of(go)->SetAnchors({0, 0}, {1, 1});
    *text = go->AddComponent<engine::Text>();
  }
  p.hint->text = "number";
  p.field->textComponent = p.label;
  p.field->placeholder = p.hint;
  return p;
}

// Records the window's text input switch, and gives it back to the window.
struct TextInputSwitch {
  std::vector<bool> calls;
  TextInputSwitch() {
    Input::SetTextInputHandler([this](bool on) { calls.push_back(on); });
    // Drops whatever was recorded while the handler was being set, so the list starts with the
    // first switch the test causes.
    calls.clear();
  }
  // The handler points at this object and must not outlive it.
  ~TextInputSwitch() { Input::SetTextInputHandler(nullptr); }
};

}  // namespace

// Three editing sessions end in three ways: a tap on another button, Enter, and a tap on nothing.
// Text typed between them must not reach the field, and the lists at the end show that it did not.
TEST_F(UiTest, InputFieldTakesTheFocusOnATapAndEndsTheEditOnEnterOrATapElsewhere) {
  TextInputSwitch window;
  Canvas* canvas = Overlay("canvas");
  FieldProbe p = MakeField(canvas->gameObject(), {0, 0});
  p.field->onValueChanged.AddListener([&](const std::string& t) { p.changes.push_back(t); });
  p.field->onEndEdit.AddListener([&](const std::string& t) { p.ends.push_back(t); });
  auto* other = Element("other", canvas->gameObject(), {0, 300}, {200, 100})->AddComponent<Button>();
  int clicks = 0;
  other->onClick.AddListener([&] { ++clicks; });
  Engine::Step();
  EXPECT_TRUE(p.hint->Enabled());

  Type("9");  // no focus yet: nothing
  Click(kCentre);
  EXPECT_TRUE(p.field->IsFocused());
  EXPECT_TRUE(Input::TextInputActive());
  EXPECT_FALSE(p.hint->Enabled());
  Type("4");
  Type("2");
  EXPECT_EQ(p.field->GetText(), "42");
  EXPECT_EQ(p.label->text, "42|");  // the caret while focused
  Click(kCentre + Vec2{0, 300});  // the other button still gets its tap
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(p.field->IsFocused());
  EXPECT_EQ(p.label->text, "42");
  Type("7");

  Click(kCentre);
  // A tap focuses the field with its text kept and the new character goes at the end, so "42"
  // becomes "421".
  Type("1");
  Key(KeyCode::Return);
  EXPECT_FALSE(p.field->IsFocused());
  Type("8");
  Click(kCentre);  // Enter let go of the selection, so a tap focuses again
  EXPECT_TRUE(p.field->IsFocused());
  Click({5, 5});   // on nothing
  EXPECT_FALSE(p.field->IsFocused());

  p.field->SetInteractable(false);
  Click(kCentre);
  EXPECT_FALSE(p.field->IsFocused());

  EXPECT_EQ(p.changes, (std::vector<std::string>{"4", "42", "421"}));
  // The end of an edit is reported even when nothing was typed, which is why "421" appears twice.
  EXPECT_EQ(p.ends, (std::vector<std::string>{"42", "421", "421"}));
  // One on and one off for each of the three sessions. The tap on the disabled field adds no pair.
  EXPECT_EQ(window.calls, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_FALSE(Input::TextInputActive());
}

// The text is UTF-8, so one character may take up to four bytes, and a backspace that removed a
// single byte would leave a broken sequence behind.
TEST_F(UiTest, InputFieldBackspaceTakesOffAWholeCharacterAndTypingKeepsOneLine) {
  struct Case {
    const char* before;
    const char* typed;
    int backspaces;
    const char* after;
    // How often onValueChanged is called. One piece of typed text counts as one change however
    // many characters it holds.
    size_t changes;
  };
  // In the last case two characters arrive as one text event, which is one change, and the
  // backspace is the second. It removes the three bytes of the last character and leaves the two
  // bytes of the first.
  const Case cases[] = {
      {"12", "", 1, "1", 1},
      {"5\xc3\xa9", "", 1, "5", 1},             // two bytes
      {"\xe2\x82\xac", "", 1, "", 1},           // three bytes
      {"a\xf0\x9f\x98\x80", "", 1, "a", 1},      // four bytes
      {"", "", 2, "", 0},                       // nothing to take off: no change
      {"1", "2\n3\t", 0, "123", 1},             // control bytes dropped
      {"", "\xc3\xa9\xe2\x82\xac", 1, "\xc3\xa9", 2},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty engine, so the screen size and the event system from SetUp
    // have to be made again, and the fixture's pointer to the old event system is not used here.
    Engine::Reset();
    engine::Screen::SetSize(720, 1280);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    FieldProbe p = MakeField(Overlay("canvas")->gameObject(), {0, 0});
    // Set silently, so the starting text does not count among the changes.
    p.field->SetTextWithoutNotify(c.before);
    p.field->onValueChanged.AddListener([&](const std::string& t) { p.changes.push_back(t); });
    Click(kCentre);
    if (*c.typed != '\0') Type(c.typed);
    for (int i = 0; i < c.backspaces; ++i) Key(KeyCode::Backspace);
    EXPECT_EQ(p.field->GetText(), c.after) << c.before << " + " << c.typed;
    EXPECT_EQ(p.changes.size(), c.changes) << c.before << " + " << c.typed;
    // Without a change the vector is empty and has no last element to read.
    if (!p.changes.empty()) {
      EXPECT_EQ(p.changes.back(), c.after);
    }
  }
}

// Filtering happens while typing and conversion when the value is read. The text may therefore be
// something that is not a valid number, and IntValue then returns the fallback it was given.
TEST_F(UiTest, AnIntegerFieldTakesDigitsAndALeadingMinusUpToItsLimitAndIsTheFocusedField) {
  struct Case {
    const char* typed;
    // Zero means no limit.
    int limit;
    const char* text;
    int value;
  };
  // Characters that do not fit are dropped one by one and the rest is kept, so "1.5" becomes "15".
  // The eleven digits stay in the text but do not fit an int, so the value is the fallback 7. In
  // the last case the literal is split because a hex escape takes in each hex digit after it, and
  // the 8 would become part of it.
  const Case cases[] = {
      {"12a3", 0, "123", 123},
      {"-45", 0, "-45", -45},
      {"4-5", 0, "45", 45},       // a minus only in front
      {"--", 0, "-", 7},          // not a number yet: the fallback
      {"1.5", 0, "15", 15},
      {"123456", 3, "123", 123},
      {"99999999999", 0, "99999999999", 7},  // out of range: the fallback
      {"\xc3\xa9" "8", 0, "8", 8},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    engine::Screen::SetSize(720, 1280);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    FieldProbe p = MakeField(Overlay("canvas")->gameObject(), {0, 0});
    p.field->contentType = InputField::ContentType::IntegerNumber;
    p.field->characterLimit = c.limit;
    Engine::Step();
    EXPECT_EQ(InputField::Focused(), nullptr);
    Click(kCentre);
    EXPECT_EQ(InputField::Focused(), p.field);
    Type(c.typed);
    EXPECT_EQ(p.field->GetText(), c.text) << c.typed;
    EXPECT_EQ(p.field->IntValue(7), c.value) << c.typed;
    Click({5, 5});
    EXPECT_EQ(InputField::Focused(), nullptr);
  }
  // A plain field keeps its limit in characters, not bytes.
  Engine::Reset();
  engine::Screen::SetSize(720, 1280);
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  FieldProbe p = MakeField(Overlay("canvas")->gameObject(), {0, 0});
  p.field->characterLimit = 2;
  Engine::Step();
  Click(kCentre);
  Type("\xc3\xa9\xc3\xa9\xc3\xa9");
  // Two characters of two bytes each are kept. A limit counted in bytes would have stopped after
  // the first.
  EXPECT_EQ(p.field->GetText(), "\xc3\xa9\xc3\xa9");
  // Gone with the focus, it is no longer the focused field.
  GameObject::Destroy(p.field->gameObject());
  // Destroy takes effect with the frame, so the step is needed before asking for the focused
  // field.
  Engine::Step();
  EXPECT_EQ(InputField::Focused(), nullptr);
}
