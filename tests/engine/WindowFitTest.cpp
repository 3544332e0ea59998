// The game is laid out, hit and played on the reference canvas whatever the
// window; the window only changes where the canvas is drawn (whole, at its
// centre) and how much world shows around it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/HeadlessBackend.h"
#include "UiTestSupport.h"

using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Window {
  int width, height;
  Rect canvasPixels;  // where the canvas lands in the window, pixels from the bottom left
};

const Window kWindows[] = {
    {720, 1280, {0, 0, 720, 1280}},
    {538, 956, {0.125f, 0, 537.75f, 956}},
    {720, 1560, {0, 140, 720, 1280}},
    {1280, 720, {437.5f, 0, 405, 720}},
};

class WindowFitTest : public UiFixture {};

// RGB of the pixel at column x, row y from the bottom.
uint32_t RgbAt(const std::vector<uint8_t>& px, int width, int height, int x, int y) {
  const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return (uint32_t{px[i]} << 16) | (uint32_t{px[i + 1]} << 8) | px[i + 2];
}

}  // namespace

TEST_F(WindowFitTest, CamerasCanvasesAndTapsStayOnTheReferenceCanvasInEveryWindow) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetPosition({0, -40, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 640;
  engine::Canvas* hud = Overlay("hud");
  GameObject* icon = Element("icon", hud->gameObject(), {0, 0}, {80, 80});
  engine::RectTransform::Of(icon)->SetAnchors({0.5f, 1}, {0.5f, 1});
  engine::RectTransform::Of(icon)->SetAnchoredPosition({120, -250});
  int taps = 0;
  icon->AddComponent<engine::Button>()->onClick.AddListener([&] { ++taps; });
  for (const Window& w : kWindows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    Screen::SetSize(w.width, w.height);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(cam->Aspect(), 720.0f / 1280);
    const Vec3 at = cam->WorldToScreenPoint({100, 60, 0});
    EXPECT_FLOAT_EQ(at.x, 460);
    EXPECT_FLOAT_EQ(at.y, 740);
    EXPECT_EQ(engine::RectTransform::Of(icon)->ScreenRect(), (Rect{440, 990, 80, 80}));
    // The window shows the canvas whole, at its centre.
    const Screen::Fit fit = Screen::WindowFit();
    const Vec2 low = fit.ToWindow({0, 0}), high = fit.ToWindow({720, 1280});
    EXPECT_NEAR(low.x, w.canvasPixels.x, 1e-3f);
    EXPECT_NEAR(low.y, w.canvasPixels.y, 1e-3f);
    EXPECT_NEAR(high.x - low.x, w.canvasPixels.width, 1e-3f);
    EXPECT_NEAR(high.y - low.y, w.canvasPixels.height, 1e-3f);
    const Rect seen = Screen::VisibleCanvas();
    EXPECT_LE(seen.x, 0);
    EXPECT_LE(seen.y, 0);
    EXPECT_GE(seen.x + seen.width, 720 - 1e-3f);
    EXPECT_GE(seen.y + seen.height, 1280 - 1e-3f);
    // A pixel of the window is a canvas point, and a tap there is heard as one.
    const Vec2 pixel = Screen::CanvasToWindow({480, 1030});
    const Vec2 back = Screen::WindowToCanvas(pixel);
    EXPECT_NEAR(back.x, 480, 1e-3f);
    EXPECT_NEAR(back.y, 1030, 1e-3f);
    const Vec2 snapped = Screen::SnapToWindowPixel({480, 1030});
    const Vec2 snappedPixel = Screen::CanvasToWindow(snapped);
    EXPECT_NEAR(snappedPixel.x - std::floor(snappedPixel.x), 0.5f, 1e-3f);
    EXPECT_LE(std::abs(snapped.x - 480), 1 / fit.scale);
    const int before = taps;
    Click(snapped);
    EXPECT_EQ(taps, before + 1);
  }
}

TEST_F(WindowFitTest, TheWindowDrawsTheCanvasAtItsCentreAndTheCamerasAroundIt) {
  GameObject* camGo = GameObject::Create("Main Camera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 640;
  cam->backgroundColor = {0, 0, 1, 1};
  engine::Canvas* canvas = Overlay("canvas");
  GameObject* fill = Element("fill", canvas->gameObject(), {0, 0}, {0, 0});
  engine::RectTransform::Of(fill)->SetAnchors({0, 0}, {1, 1});
  fill->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff;
  engine::HeadlessBackend backend;
  for (const Window& w : kWindows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    const std::vector<uint8_t> px = backend.Render(w.width, w.height);
    ASSERT_EQ(px.size(), static_cast<size_t>(w.width) * static_cast<size_t>(w.height) * 4);
    const Rect& c = w.canvasPixels;
    EXPECT_EQ(RgbAt(px, w.width, w.height, w.width / 2, w.height / 2), kRed);
    EXPECT_EQ(RgbAt(px, w.width, w.height, static_cast<int>(c.x) + 2, static_cast<int>(c.y) + 2), kRed);
    // Outside the canvas the camera still draws.
    if (c.x >= 4) {
      EXPECT_EQ(RgbAt(px, w.width, w.height, 1, w.height / 2), kBlue);
    }
    if (c.y >= 4) {
      EXPECT_EQ(RgbAt(px, w.width, w.height, w.width / 2, 1), kBlue);
    }
  }
  EXPECT_EQ(Screen::Width(), 720) << "drawing gives the screen its size back";
}

// A desktop tool lays itself out on a canvas of its own shape: a window of
// that shape shows it whole, its taps land on it, and the reset brings the
// reference canvas back.
TEST_F(WindowFitTest, ACanvasOfAnotherShapeFillsAWindowOfItsShape) {
  Screen::SetCanvasSize(1900, 900);
  Screen::SetSize(950, 450);
  GameObject* camGo = GameObject::Create("Main Camera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 450;
  engine::Canvas* canvas = Overlay("tool");
  GameObject* corner = Element("corner", canvas->gameObject(), {0, 0}, {100, 60});
  engine::RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
  engine::RectTransform::Of(corner)->SetAnchoredPosition({-50, -30});
  int taps = 0;
  corner->AddComponent<engine::Button>()->onClick.AddListener([&] { ++taps; });
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(cam->Aspect(), 1900.0f / 900);
  EXPECT_EQ(engine::RectTransform::Of(corner)->ScreenRect(), (Rect{1800, 840, 100, 60}));
  const Screen::Fit fit = Screen::WindowFit();
  EXPECT_FLOAT_EQ(fit.scale, 0.5f);
  EXPECT_EQ(fit.origin, (Vec2{0, 0}));
  Click(Screen::SnapToWindowPixel({1850, 870}));
  EXPECT_EQ(taps, 1);

  engine::Engine::Reset();
  EXPECT_EQ(Screen::CanvasWidth(), Screen::kDesignWidth);
  EXPECT_EQ(Screen::CanvasHeight(), Screen::kDesignHeight);
}
