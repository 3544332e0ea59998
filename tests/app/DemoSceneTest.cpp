/*
 * Checks the demo scene from four sides: which sprites and texts it submits for drawing, what
 * pixels and PNG the headless backend makes of it, how it answers clicks, and which words it shows
 * on a French device. The shared fixture sizes the screen, registers the scene and loads it, so
 * each test begins with a loaded scene and steps frames itself where it needs them. The language
 * test resets the engine and repeats that setup, since the override must be in place before
 * loading.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "board/pieces/PieceSprites.h"
#include "engine/Camera.h"
#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteSet.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Stands in for a real draw target: it keeps the distinct sprite names and a count of text draws
// and drops the rest, so a test can ask what was drawn without looking at pixels.
struct Names : engine::DrawList {
  std::set<std::string> sprites;
  int texts = 0;
  void BeginCamera(const engine::Rect&, bool, engine::Color) override {}
  void Sprite(const engine::SpriteDraw& d) override { sprites.insert(d.sprite); }
  void Polyline(const std::vector<engine::Vec2>&, float, engine::Color) override {}
  void Text(const engine::TextDraw&) override { ++texts; }
  void FillRect(const engine::Rect&, engine::Color) override {}
};

// Reads four bytes, highest first, as PNG stores its integers. Bytes 00 00 02 D0 give 720. The
// caller must make sure that at + 3 is inside the buffer.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

class DemoSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    DemoScene::Register();
    ASSERT_NE(engine::SceneManager::Load(DemoScene::kName), nullptr);
  }
};

}  // namespace

TEST_F(DemoSceneTest, ShowsEveryChipColourAndKindWithBlocksTextAndAButton) {
  engine::Engine::StepFrames(5);
  Names out;
  engine::RenderPipeline::Render(out);
  for (const std::string& c : PieceSprites::ColorNames())
    for (const std::string& k : PieceSprites::ChipKinds()) {
      // An empty kind is the plain chip, named by colour alone; other kinds add a slash and the
      // kind.
      const std::string name = "chip/" + c + (k.empty() ? "" : "/" + k);
      if (k.starts_with("number/")) continue;  // each colour shows its own number
      EXPECT_EQ(out.sprites.count(name), 1u) << name;
    }
  for (const char* name : {"chip/rainbow", "chip/bringdown", "chip/cracker", "chip/candy", "block/jail",
                           "block/crunky/1", "cell/jelly", "wall/h", "ui/button"})
    EXPECT_EQ(out.sprites.count(name), 1u) << name;
  // The reverse check: a drawn name that the sprite set lacks fails here, even if no list above
  // mentions it.
  for (const std::string& name : out.sprites) EXPECT_TRUE(engine::SpriteSet::Has(name)) << name;
  EXPECT_GE(out.texts, 3);
}

// Writes the frame to <test temp dir>/demo_scene.png.
TEST_F(DemoSceneTest, RendersHeadlessToAFullSizeColourfulPng) {
  engine::HeadlessBackend backend;
  backend.StepFrames(50);
  const int w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
  const std::vector<uint8_t> pixels = backend.Render(w, h);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
  std::set<uint32_t> colours;
  // Four bytes per pixel; the fourth is left out of the key, so pixels that differ only there
  // count as one colour.
  for (size_t i = 0; i < pixels.size(); i += 4)
    colours.insert((uint32_t{pixels[i]} << 16) | (uint32_t{pixels[i + 1]} << 8) | pixels[i + 2]);
  EXPECT_GT(colours.size(), 5000u);
  // Top row first: the red heart of the board's top-left cell is red.
  const engine::Vec3 cell = engine::Camera::Main()->WorldToScreenPoint({-4 * DemoScene::kPitch, DemoScene::kBoardY + 4 * DemoScene::kPitch, 0});
  // Screen y grows upwards while the rows run from the top down, hence the flip: in a picture 1280
  // high, y 900 is row 380.
  const size_t at = (static_cast<size_t>(h - static_cast<int>(cell.y)) * w + static_cast<size_t>(cell.x)) * 4;
  EXPECT_GT(pixels[at], 150);
  EXPECT_LT(pixels[at + 1], 110);
  EXPECT_LT(pixels[at + 2], 120);
  EXPECT_EQ(engine::Screen::Width(), w);  // the screen size is given back

  const std::string path = ::testing::TempDir() + "demo_scene.png";
  ASSERT_TRUE(backend.RenderToPng(path, w, h));
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(f), {}};
  // The signature (8 bytes) and the whole IHDR chunk (25) make 33. Width sits at offset 16, after
  // the signature, chunk length and type, and height at 20, so both reads below stay in bounds.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(Be32(png, 16), static_cast<uint32_t>(w));
  EXPECT_EQ(Be32(png, 20), static_cast<uint32_t>(h));
  EXPECT_GT(png.size(), 100000u);  // a busy picture does not pack small
}

TEST_F(DemoSceneTest, ClicksReachTheChipUnderThePointerAndTheButton) {
  engine::Engine::StepFrames(2);
  engine::GameObject* board = engine::SceneManager::ActiveScene()->FindRoot("Board");
  ASSERT_NE(board, nullptr);
  auto bouncing = [&] {
    int n = 0;
    for (auto* a : board->GetComponentsInChildren<engine::Animator>()) n += a->IsInState("Bounce") ? 1 : 0;
    return n;
  };
  // Queues press and release at the same point before a single step, so the result is checked
  // right after that one frame.
  auto click = [](engine::Vec2 at) {
    engine::Input::QueueMouseButton(0, true, at);
    engine::Input::QueueMouseButton(0, false, at);
    engine::Engine::Step();
  };

  // The chip on cell (2, 5), through the camera and its collider.
  const engine::Vec3 cell{(2 - 4) * DemoScene::kPitch, DemoScene::kBoardY + (5 - 4) * DemoScene::kPitch, 0};
  // Cell (4, 4) is the centre column and row, so (2, 5) lies two pitches left of it and one up.
  const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(cell);
  click({screen.x, screen.y});
  auto* chip = board->FindChild("chip_2_5")->GetComponent<engine::Animator>();
  EXPECT_TRUE(chip->IsInState("Bounce"));
  EXPECT_EQ(bouncing(), 1);
  // Lets the first bounce run out; otherwise the count after the button click could include it.
  engine::Engine::StepFrames(30);
  EXPECT_EQ(bouncing(), 0);

  // The Play button (screen centre x, 425 design pixels below the middle).
  click({engine::Screen::kDesignWidth / 2.0f, engine::Screen::kDesignHeight / 2.0f - 425});
  // One chip bounced for the chip click; a count this high shows that the button reaches the board
  // at large.
  EXPECT_GT(bouncing(), 40);
}

TEST_F(DemoSceneTest, TextsSpeakTheDeviceLanguage) {
  // The texts are read once, so the scene is built again on a French device.
  engine::Engine::Reset();
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  // Must come before Load: set later, it would leave the texts already read unchanged.
  engine::Device::SetLanguageOverride("fr_FR.UTF-8");
  DemoScene::Register();
  ASSERT_NE(engine::SceneManager::Load(DemoScene::kName), nullptr);
  const engine::Scene* scene = engine::SceneManager::ActiveScene();
  const struct {
    const char* object;
    const char* text;
  } cases[] = {
      {"title", "<b><color=#ff7aa2>Échange</color> <color=#ffffff>&</color> <color=#ffd84a>Aligne</color></b>"},
      {"subtitle",
       "six couleurs, tous les bonbons spéciaux, des <color=#9fe8ff>blocs</color> et de la <color=pink>gelée</color>"},
      {"moves_label", "COUPS"},
  };
  for (const auto& c : cases) {
    const engine::GameObject* go = scene->FindRoot(c.object);
    ASSERT_NE(go, nullptr) << c.object;
    // Compares the raw string, markup tags included, not the visible words.
    EXPECT_EQ(go->GetComponent<engine::TextRenderer>()->Text(), c.text) << c.object;
  }
  const engine::GameObject* canvas = scene->FindRoot("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The label is found by path below the canvas and holds a Text component, unlike the root
  // objects above, which use TextRenderer.
  const engine::GameObject* label = canvas->FindChild("play_button/label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "<b>Jouer</b>");
}
