#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteSet.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "support/EngineFixture.h"

namespace {

class CountDraws : public engine::Renderer {
 public:
  int* count = nullptr;
  void Render(engine::DrawList&, const engine::Camera&) override { ++*count; }
};

// An 8 x 8 picture of one colour: this much red, full green and blue.
engine::SpriteImage Solid(uint8_t red) {
  engine::SpriteImage img;
  img.width = img.height = 8;
  img.rgba.assign(8 * 8 * 4, 255);
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
  return img;
}

}  // namespace

// SDL's dummy video driver stands in for a display.
TEST_F(EngineTest, WindowOpensInPortraitAndDrawsTheTreeOncePerFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Time::SetTargetFrameRate(100000);  // no pacing waits in a test
  int draws = 0;
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject::Create("thing")->AddComponent<CountDraws>()->count = &draws;
  {
    engine::WindowBackend window;
    ASSERT_TRUE(window.Open("test"));
    EXPECT_TRUE(window.IsOpen());
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    EXPECT_NEAR(aspect, 720.0f / 1280.0f, 0.01f);
    EXPECT_LE(engine::Screen::Height(), 1280);
    window.RunFrame();
    window.RunFrame();
    EXPECT_EQ(engine::Time::FrameCount(), 2);
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(window.CloseRequested());
    window.Close();
    EXPECT_FALSE(window.IsOpen());
  }
  engine::Engine::Step();  // the window no longer draws
  EXPECT_EQ(draws, 2);
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}

// A frame that draws what the screen shows is not rendered again; a move,
// a new picture under the same name or the window's exposure is.
TEST_F(EngineTest, WindowRendersOnlyFramesThatChangeTheScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Time::SetTargetFrameRate(100000);
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject* thing = engine::GameObject::Create("thing");
  thing->AddComponent<engine::SpriteRenderer>("made/thing");
  engine::SpriteSet::SetImage("made/thing", Solid(255));
  engine::WindowBackend window;
  ASSERT_TRUE(window.Open("test"));
  const auto renders = [&window](int frames) {
    const int64_t before = window.Renders();
    for (int i = 0; i < frames; ++i) window.RunFrame();
    return window.Renders() - before;
  };
  EXPECT_EQ(renders(5), 1);  // the first frame only
  thing->SetLocalPosition({0.5f, 0, 0});
  EXPECT_EQ(renders(3), 1);
  engine::SpriteSet::SetImage("made/thing", Solid(0));
  EXPECT_EQ(renders(3), 1);
  window.Simulate(engine::WindowBackend::SystemEvent::Exposed);
  EXPECT_EQ(renders(3), 1);
  EXPECT_EQ(renders(3), 0);
  window.Close();
  engine::SpriteSet::SetImage("made/thing", {});
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}

// A list that drew a picture draws it anew once it is set again under its
// name, at the same size too; the other pictures it keeps stay right.
TEST_F(EngineTest, APictureSetAgainUnderItsNameIsDrawnAnew) {
  engine::Camera* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject::Create("thing")->AddComponent<engine::SpriteRenderer>("made/thing");
  engine::GameObject* other = engine::GameObject::Create("other");
  other->AddComponent<engine::SpriteRenderer>("made/other");
  other->SetLocalPosition({2, 0, 0});
  engine::SpriteSet::SetImage("made/other", Solid(0));
  engine::HeadlessBackend backend;
  constexpr int w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
  const auto redAt = [&backend](int x) {
    const std::vector<uint8_t> px = backend.Render(w, h);
    return px.empty() ? -1 : static_cast<int>(px[(static_cast<size_t>(h / 2) * w + static_cast<size_t>(x)) * 4]);
  };
  const int otherX = static_cast<int>(camera->WorldToScreenPoint({2, 0, 0}).x);
  for (const uint8_t red : {255, 0, 128}) {
    engine::SpriteSet::SetImage("made/thing", Solid(red));
    EXPECT_EQ(redAt(w / 2), red);
    EXPECT_EQ(redAt(otherX), 0);
  }
  engine::SpriteSet::SetImage("made/thing", {});
  engine::SpriteSet::SetImage("made/other", {});
}

// A picture of one channel (a screen mask) draws as white at its opacity,
// as the same picture in four channels does.
TEST_F(EngineTest, AOneChannelPictureDrawsAsWhiteAtItsOpacity) {
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject::Create("thing")->AddComponent<engine::SpriteRenderer>("made/mask");
  constexpr int w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
  const auto centre = [](const std::vector<uint8_t>& px) {
    const size_t at = (static_cast<size_t>(h / 2) * w + static_cast<size_t>(w / 2)) * 4;
    return std::vector<uint8_t>(px.begin() + static_cast<std::ptrdiff_t>(at),
                                px.begin() + static_cast<std::ptrdiff_t>(at + 3));
  };
  for (const uint8_t opacity : {255, 128, 0}) {
    SCOPED_TRACE(static_cast<int>(opacity));
    engine::SpriteImage four, one;
    four.width = four.height = one.width = one.height = 8;
    four.rgba.assign(8 * 8 * 4, 255);
    for (size_t i = 3; i < four.rgba.size(); i += 4) four.rgba[i] = opacity;
    one.alpha.assign(8 * 8, opacity);
    engine::SpriteSet::SetImage("made/mask", four);
    const std::vector<uint8_t> expected = centre(engine::HeadlessBackend().Render(w, h));
    engine::SpriteSet::SetImage("made/mask", one);
    EXPECT_EQ(centre(engine::HeadlessBackend().Render(w, h)), expected);
  }
  engine::SpriteSet::SetImage("made/mask", {});
}
