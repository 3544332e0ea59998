/*
 * Checks a camera's point conversions, the order in which cameras and renderers draw, and how long
 * input edges and touch phases last. For drawing, markers send their names through a draw list
 * that records them, which turns draw order into a list of strings. For input, an event is queued,
 * a step makes it current, and only then is the state asked. The fixture fixes the screen at 720
 * by 1280, and the expected coordinates are worked out from that.
 */
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

class CameraInputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
  }
};

// Only camera starts and sprite names are kept, in one list, so a name belongs to the nearest
// "camera" before it.
struct Recorded : engine::DrawList {
  std::vector<std::string> calls;
  void BeginCamera(const engine::Rect&, bool, engine::Color) override { calls.push_back("camera"); }
  void Sprite(const engine::SpriteDraw& d) override { calls.push_back(d.sprite); }
  void Polyline(const std::vector<Vec2>&, float, engine::Color) override {}
  void Text(const engine::TextDraw&) override {}
  void FillRect(const engine::Rect&, engine::Color) override {}
};

class Marker : public engine::Renderer {
 public:
  explicit Marker(std::string n) : name(std::move(n)) {}
  void Render(engine::DrawList& out, const Camera&) override {
    engine::SpriteDraw d;
    d.sprite = name;
    out.Sprite(d);
  }
  std::string name;
};

}  // namespace

TEST_F(CameraInputTest, ConversionsRoundTripAndRespectTheViewport) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetPosition({100, 50, -10});
  Camera* cam = go->AddComponent<Camera>();
  // The size is half the visible height: 2 * 640 world units over 1280 pixels gives 1.
  cam->orthographicSize = 640;  // one world unit per pixel on a 1280-high screen
  EXPECT_FLOAT_EQ(cam->WorldPerPixel(), 1.0f);
  // The camera's own position falls in the middle of the screen: 720 / 2 = 360 and 1280 / 2 = 640.
  const Vec3 centre = cam->WorldToScreenPoint({100, 50, 0});
  EXPECT_FLOAT_EQ(centre.x, 360);
  EXPECT_FLOAT_EQ(centre.y, 640);
  // The screen's origin lies half a screen left of and below the camera, at (-260, -590).
  const Vec3 world = cam->ScreenToWorldPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(world.x, 100 - 360);
  EXPECT_FLOAT_EQ(world.y, 50 - 640);
  const Vec3 v = cam->WorldToViewportPoint({100 + 360, 50, 0});
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 0.5f);

  // The half starts at pixel 360 and is 360 wide, so its centre is 360 + 180 = 540. The height is
  // untouched, and so is the scale.
  cam->viewport = {0.5f, 0, 0.5f, 1};  // right half of the screen
  const Vec3 half = cam->WorldToScreenPoint({100, 50, 0});
  EXPECT_FLOAT_EQ(half.x, 540);
  const Vec3 back = cam->ScreenToWorldPoint(half);
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(CameraInputTest, CamerasDrawByDepthAndRenderersBySortingThenTreeOrder) {
  // Layers draw in the order they are defined, after the default one, so "Board" comes before
  // "UI".
  engine::SortingLayers::Define("Board");
  engine::SortingLayers::Define("UI");
  GameObject* ui = GameObject::Create("UI Camera");
  Camera* uiCam = ui->AddComponent<Camera>();
  // This camera is created first but must draw last, which shows that depth decides and not
  // creation.
  uiCam->depth = 5;
  // Bit 5 matches the layer given to "hud" below, and the main camera's bit 0 matches the objects
  // left on their first layer, so each marker is drawn by one camera.
  uiCam->cullingMask = 1u << 5;
  GameObject* main = GameObject::Create("Main Camera");
  main->AddComponent<Camera>()->cullingMask = 1u << 0;

  GameObject* a = GameObject::Create("a");
  a->AddComponent<Marker>("ui-button")->SetSortingLayerName("UI");
  GameObject* b = GameObject::Create("b", a);
  b->AddComponent<Marker>("board-late")->SetSortingLayerName("Board");
  GameObject* c = GameObject::Create("c");
  auto* early = c->AddComponent<Marker>("board-early");
  early->SetSortingLayerName("Board");
  // "c" comes after "b" in the tree, but -1 sorts below the order "board-late" was left with, so
  // it draws first within "Board".
  early->SetSortingOrder(-1);
  // A second marker on the same object draws apart from the first: sorting goes by renderer, not
  // by object.
  c->AddComponent<Marker>("default");
  GameObject* hud = GameObject::Create("hud");
  hud->SetLayer(5);
  hud->AddComponent<Marker>("hud");
  GameObject::Create("off")->SetActive(false);

  Recorded out;
  engine::RenderPipeline::Render(out);
  EXPECT_EQ(out.calls, (std::vector<std::string>{"camera", "default", "board-early", "board-late", "ui-button",
                                                 "camera", "hud"}));
}

TEST_F(CameraInputTest, InputEdgesLastOneFrameAndBothEdgesOfAClickShow) {
  Input::QueueMouseButton(0, true, {10, 20});
  Engine::Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));
  Engine::Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::QueueMouseButton(0, false, {12, 20});
  Engine::Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // A quick click inside one frame.
  Input::QueueMouseButton(1, true, {1, 1});
  // Press and release reach the same step, so both edges must show though the button ends up
  // released.
  Input::QueueMouseButton(1, false, {1, 1});
  Input::QueueKey(engine::KeyCode::Escape, true);
  Engine::Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
  Engine::Step();
  EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
  // No release was queued for Escape, so the key is still held after its down edge has passed.
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
}

TEST_F(CameraInputTest, TouchPhasesFollowTheFinger) {
  Input::QueueTouch({0, {5, 5}, engine::TouchPhase::Began});
  Engine::Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  // No touch event is queued for this step; a finger that is down and silent turns from Began to
  // Stationary.
  Engine::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  Input::QueueTouch({0, {9, 5}, engine::TouchPhase::Moved});
  Engine::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  Input::QueueTouch({0, {9, 5}, engine::TouchPhase::Ended});
  Engine::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  // An ended touch is still listed for the one frame that reports its end, and is dropped in the
  // next.
  Engine::Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}
