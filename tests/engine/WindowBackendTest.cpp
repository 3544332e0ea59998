#include <cstdlib>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "support/EngineFixture.h"

namespace {

class CountDraws : public engine::Renderer {
 public:
  int* count = nullptr;
  void Render(engine::DrawList&, const engine::Camera&) override { ++*count; }
};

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
