/*
 * Renders lines, trails and texts into a draw list that records calls instead of drawing, and
 * compares the recorded pixels, widths and colours with values worked out by hand. The fixture
 * sets up a camera with one world unit per pixel; tests halve its size to see what scales with the
 * view. The recorder can also hand gradient lines on to the base class, so that the default
 * splitting is tested too. The last test needs no scene and checks the rich text parser alone.
 */
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Renderer.h"
#include "engine/RichText.h"
#include "engine/Screen.h"
#include "engine/TextRenderer.h"
#include "engine/TrailRenderer.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Keeps every call; the default GradientPolyline is kept unless asked.
struct Recording : engine::DrawList {
  // Holds one width and one colour per point. The flag tells which of the two calls the line came
  // from.
  struct Line {
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    bool gradient = false;
  };
  std::vector<Line> lines;
  std::vector<engine::TextDraw> texts;
  bool splitGradients = false;

  void BeginCamera(const engine::Rect&, bool, Color) override {}
  void Sprite(const engine::SpriteDraw&) override {}
  // Spreads the single width and colour over all points, so tests read plain and gradient lines in
  // the same way.
  void Polyline(const std::vector<Vec2>& p, float w, Color c) override {
    lines.push_back({p, std::vector<float>(p.size(), w), std::vector<Color>(p.size(), c), false});
  }
  void GradientPolyline(const std::vector<Vec2>& p, const std::vector<float>& w, const std::vector<Color>& c) override {
    // The base version answers with Polyline calls, which land in lines as plain entries.
    if (splitGradients) {
      DrawList::GradientPolyline(p, w, c);
      return;
    }
    lines.push_back({p, w, c, true});
  }
  void Text(const engine::TextDraw& d) override { texts.push_back(d); }
  void FillRect(const engine::Rect&, Color) override {}
};

// One world unit per pixel, world origin at the screen centre (360, 640).
class RenderersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    GameObject* cam = GameObject::Create("Main Camera");
    camera = cam->AddComponent<engine::Camera>();
    // The size is half the view's height in world units: 1280 pixels over 2 * 640 units is one
    // pixel per unit.
    camera->orthographicSize = 640;
  }
  Recording Draw() {
    Recording out;
    engine::RenderPipeline::Render(out);
    return out;
  }
  engine::Camera* camera = nullptr;
};

// Moves 10 units per frame, so a trail point's x tells the frame it was recorded in.
class Mover : public engine::Component {
 public:
  void Update() override { gameObject()->SetPosition(gameObject()->Position() + Vec3{10, 0, 0}); }
};

}  // namespace

TEST_F(RenderersTest, LineDrawsItsPointsInWorldOrLocalSpace) {
  GameObject* go = GameObject::Create("line");
  go->SetPosition({100, 0, 0});
  go->SetLocalScale({2, 2, 1});
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->SetPositions({{0, 0, 0}, {10, 20, 0}});
  line->SetWidth(6);
  line->SetColor({1, 0, 0, 1});

  Recording out = Draw();
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_FALSE(out.lines[0].gradient);
  // In world space the object's position and scale do not count: (10, 20) is simply added to the
  // centre (360, 640).
  EXPECT_EQ(out.lines[0].points, (std::vector<Vec2>{{360, 640}, {370, 660}}));
  EXPECT_FLOAT_EQ(out.lines[0].widths[0], 6);

  line->useWorldSpace = false;  // follows the object's place and scale
  line->loop = true;
  camera->orthographicSize = 320;  // two pixels per unit
  out = Draw();
  ASSERT_EQ(out.lines.size(), 1u);
  // The local point (10, 20) is doubled and moved by 100 to (120, 40), then doubled again by the
  // camera to (240, 80), which gives (600, 720). The loop repeats the first point at the end.
  EXPECT_EQ(out.lines[0].points, (std::vector<Vec2>{{560, 640}, {600, 720}, {560, 640}}));
  // The width follows the camera but not the object's scale, or it would be 24.
  EXPECT_FLOAT_EQ(out.lines[0].widths[0], 12);

  line->startWidth = 2;
  line->endWidth = 10;
  line->endColor = {0, 0, 1, 0};
  line->loop = false;
  line->SetPositionCount(3);  // the new point repeats the last
  EXPECT_EQ(line->GetPosition(2), (Vec3{10, 20, 0}));
  line->SetPosition(2, {20, 20, 0});
  out = Draw();
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_TRUE(out.lines[0].gradient);
  // The style runs by point index, not by length: the middle point gets width 6 although the first
  // segment is longer. At two pixels per unit that makes 4, 12 and 20.
  EXPECT_EQ(out.lines[0].widths, (std::vector<float>{4, 12, 20}));
  EXPECT_EQ(out.lines[0].colors[1], (Color{0.5f, 0, 0.5f, 0.5f}));

  // A single point has no segment to draw.
  line->SetPositionCount(1);
  EXPECT_TRUE(Draw().lines.empty());
}

TEST_F(RenderersTest, DefaultGradientPolylineDrawsEachSegmentWithItsMeanStyle) {
  Recording out;
  out.splitGradients = true;
  // Three points make two segments, each with the mean of its ends: widths 3 and 6, and an alpha
  // of 0.25 for the second.
  out.GradientPolyline({{0, 0}, {10, 0}, {10, 10}}, {2, 4, 8}, {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 0}});
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[1].points, (std::vector<Vec2>{{10, 0}, {10, 10}}));
  EXPECT_FLOAT_EQ(out.lines[0].widths[0], 3);
  EXPECT_FLOAT_EQ(out.lines[1].widths[0], 6);
  EXPECT_FLOAT_EQ(out.lines[1].colors[0].a, 0.25f);
}

TEST_F(RenderersTest, TrailKeepsItsRecentPathAndFadesTowardsTheOldest) {
  GameObject* go = GameObject::Create("comet");
  go->AddComponent<Mover>();
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.1;  // five frames at 50 per second
  trail->startWidth = 10;
  trail->endWidth = 0;
  trail->startColor = {1, 1, 1, 1};
  trail->endColor = {1, 1, 1, 0};
  engine::Engine::StepFrames(20);
  // Positions 10..200 were recorded; those older than 0.1 s are gone.
  ASSERT_EQ(trail->Points().size(), 6u);
  EXPECT_FLOAT_EQ(trail->Points().front().position.x, 150);
  EXPECT_FLOAT_EQ(trail->Points().back().position.x, 200);

  Recording out = Draw();
  ASSERT_EQ(out.lines.size(), 1u);
  const Recording::Line& l = out.lines[0];
  EXPECT_TRUE(l.gradient);
  ASSERT_EQ(l.points.size(), 6u);
  // Points holds the oldest first, but the line is drawn from the newest, so that the start style
  // is at the object.
  EXPECT_EQ(l.points.front(), (Vec2{560, 640}));  // the head, where the object is
  EXPECT_EQ(l.points.back(), (Vec2{510, 640}));
  EXPECT_FLOAT_EQ(l.widths.front(), 10);
  EXPECT_NEAR(l.widths.back(), 0, 1e-4);
  EXPECT_NEAR(l.colors.back().a, 0, 1e-4);
  // The second of six points is a fifth of the way along, so its alpha is 1 - 0.2.
  EXPECT_NEAR(l.colors[1].a, 0.8f, 1e-4);

  trail->emitting = false;
  // Points already recorded age out on their own: six frames are 0.12 s, more than the trail's 0.1
  // s.
  engine::Engine::StepFrames(6);
  EXPECT_TRUE(trail->Points().empty());
  EXPECT_TRUE(Draw().lines.empty());
  trail->emitting = true;
  trail->time = 0;  // switched off the way a chip's trail is
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(trail->Points().empty());
}

TEST_F(RenderersTest, TextDrawsAtItsObjectWithCameraScaleAndAShadowWithoutColourTags) {
  GameObject* go = GameObject::Create("title");
  go->SetPosition({-50, 100, 0});
  auto* text = go->AddComponent<engine::TextRenderer>("<b>Hi <color=red>there</color></b>");
  text->fontSize = 20;
  text->alignment = engine::TextAlign::Left;
  text->verticalAlignment = engine::TextAlign::Right;
  text->maxWidth = 100;
  text->SetColor({1, 1, 0, 0.5f});
  camera->orthographicSize = 320;
  Recording out = Draw();
  ASSERT_EQ(out.texts.size(), 1u);
  // A copy, since out is assigned anew below and d is still compared after that.
  const engine::TextDraw d = out.texts[0];
  EXPECT_EQ(d.text, "<b>Hi <color=red>there</color></b>");
  // (-50, 100) becomes (-100, 200) at two pixels per unit, then the centre is added. Font size and
  // maximum width double as well.
  EXPECT_EQ(d.position, (Vec2{260, 840}));
  EXPECT_FLOAT_EQ(d.sizePx, 40);
  EXPECT_FLOAT_EQ(d.maxWidth, 200);
  EXPECT_EQ(d.align, engine::TextAlign::Left);
  EXPECT_EQ(d.verticalAlign, engine::TextAlign::Right);
  EXPECT_EQ(d.color, (Color{1, 1, 0, 0.5f}));

  text->shadowColor = {0, 0, 0, 0.8f};
  text->shadowOffset = {2, -2};
  out = Draw();
  ASSERT_EQ(out.texts.size(), 2u);
  // The shadow comes first so that the text lies on top. It loses the colour tags, which would
  // override the shadow's colour, but keeps the bold ones.
  EXPECT_EQ(out.texts[0].text, "<b>Hi there</b>");
  // The offset is added in pixels: it stays (2, -2) although the camera doubles everything else.
  EXPECT_EQ(out.texts[0].position, (Vec2{262, 838}));
  // The shadow's alpha is multiplied by the text's: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(out.texts[0].color.a, 0.4f);
  EXPECT_EQ(out.texts[1].text, d.text);

  text->SetText("");
  EXPECT_TRUE(Draw().texts.empty());
}

TEST(RichTextTest, ColourAndBoldTagsBecomeRuns) {
  using engine::RichText;
  using engine::RichTextRun;
  // The half alpha shows that a tag replaces the base colour but its alpha is multiplied by the
  // base's.
  const Color base{1, 1, 1, 0.5f};
  struct Case {
    std::string text;
    std::vector<RichTextRun> runs;
  };
  // An unknown colour name keeps its opening tag as text, while the closing tag is still removed.
  // Closing the bold tag inside a colour starts a new run in the same colour.
  const std::vector<Case> cases{
      {"plain", {{"plain", base, false}}},
      {"a<color=#ff0000>b</color>c", {{"a", base, false}, {"b", {1, 0, 0, 0.5f}, false}, {"c", base, false}}},
      {"<color=#00ff0080>x</color>", {{"x", {0, 1, 0, 128 / 255.0f * 0.5f}, false}}},
      {"<color=blue><b>x</b>y</color>", {{"x", {0, 0, 1, 0.5f}, true}, {"y", {0, 0, 1, 0.5f}, false}}},
      {"<color=\"#fff\">x</color>", {{"x", {1, 1, 1, 0.5f}, false}}},
      // Not understood: kept as text.
      {"<color=nope>x</color> <i>y</i> 1<2", {{"<color=nope>x <i>y</i> 1<2", base, false}}},
      {"line\nnext", {{"line\nnext", base, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, base), c.runs) << c.text;
  EXPECT_EQ(RichText::Strip("<b>a</b><color=red>b</color>"), "ab");
  // Takes out the colour tags only, so the bold ones stay in the text.
  EXPECT_EQ(RichText::StripColors("<b>a<color=red>b</color></b>c"), "<b>ab</b>c");
  // Five digits fit none of the accepted lengths, and the next value has a right length but no hex
  // digits.
  EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
  EXPECT_FALSE(RichText::ParseColor("#zzzzzz").has_value());
}
