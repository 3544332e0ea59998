#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/HeadlessBackend.h"
#include "engine/Mask.h"
#include "engine/PngWriter.h"
#include "engine/RectMask2D.h"
#include "UiTestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

namespace {

enum class Kind { RectMask, MaskShown, MaskHidden };

// In a 200 x 200 square at the canvas's middle: a blue 100 x 100 view in
// the middle that clips; in it a red bar 180 wide across its middle, and an
// inner clipping square shifted 40 to the right holding a green bar 200
// wide, 30 above the middle. Points below are in that square.
constexpr Vec2 kSquare{360 - 100, 640 - 100};

class MaskTest : public UiFixture {
 protected:
  void Build(Kind kind) {
    GameObject* canvas = Overlay("canvas")->gameObject();
    view = Element("view", canvas, {0, 0}, {100, 100});
    view->GetComponent<Image>()->SetColor({0, 0, 1, 1});
    if (kind == Kind::RectMask) {
      view->AddComponent<engine::RectMask2D>();
    } else {
      view->AddComponent<engine::Mask>()->showMaskGraphic = kind == Kind::MaskShown;
    }
    red = Element("red", view, {0, 0}, {180, 40});
    red->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    GameObject* inner = Element("inner", view, {40, 0}, {100, 100});
    inner->GetComponent<Image>()->raycastTarget = false;
    inner->GetComponent<Image>()->SetColor({0, 0, 0, 0});
    inner->AddComponent<engine::RectMask2D>();
    green = Element("green", inner, {0, 30}, {200, 20});
    green->GetComponent<Image>()->SetColor({0, 1, 0, 1});
  }
  static std::vector<std::string> Hits(Vec2 p) {
    std::vector<std::string> out;
    for (const auto& h : engine::EventSystem::RaycastAll(p + kSquare)) out.push_back(h.gameObject->Name());
    return out;
  }

  GameObject* view = nullptr;
  GameObject* red = nullptr;
  GameObject* green = nullptr;
};

// The frame is drawn at the canvas's own size.
Color At(const std::vector<uint8_t>& px, int x, int y) {
  const size_t i = (static_cast<size_t>(1279 - (y + 540)) * 720 + static_cast<size_t>(x + 260)) * 4;
  return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1};
}

}  // namespace

TEST_F(MaskTest, DrawsOnlyInsideTheMaskAndInsideEveryMaskAbove) {
  const Color black{0, 0, 0, 1}, blue{0, 0, 1, 1}, redC{1, 0, 0, 1}, greenC{0, 1, 0, 1};
  struct Case {
    const char* what;
    Kind kind;
    Color viewColour;  // where only the view's own graphic is
  };
  const Case cases[] = {
      {"rect mask", Kind::RectMask, blue},
      {"mask", Kind::MaskShown, blue},
      {"mask, graphic hidden", Kind::MaskHidden, black},
  };
  struct Probe {
    int x, y;
    const char* where;
    bool view;  // else the expected colour
    Color colour;
  };
  const Probe probes[] = {
      {100, 100, "red bar inside", false, redC},
      {20, 100, "red bar outside the view", false, black},
      {100, 140, "view only", true, {}},
      {120, 130, "green bar inside both masks", false, greenC},
      {170, 130, "green bar outside the outer mask", false, black},
      {70, 130, "green bar outside the inner mask", true, {}},
  };
  for (const Case& c : cases) {
    Build(c.kind);
    engine::HeadlessBackend backend;
    const std::vector<uint8_t> px = backend.Render(720, 1280);
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);
    EXPECT_TRUE(engine::PngWriter::Write(::testing::TempDir() + "mask_" + std::to_string(static_cast<int>(c.kind)) +
                                             ".png",
                                         720, 1280, px));
    for (const Probe& p : probes) {
      const Color want = p.view ? c.viewColour : p.colour;
      const Color got = At(px, p.x, p.y);
      EXPECT_NEAR(got.r, want.r, 0.05f) << c.what << ": " << p.where;
      EXPECT_NEAR(got.g, want.g, 0.05f) << c.what << ": " << p.where;
      EXPECT_NEAR(got.b, want.b, 0.05f) << c.what << ": " << p.where;
    }
    GameObject::DestroyImmediate(view->Parent());
  }
}

TEST_F(MaskTest, ClippedPartsAreNotHitAndTapsThereReachWhatIsBehind) {
  Build(Kind::RectMask);
  EXPECT_EQ(Hits({100, 100}), (std::vector<std::string>{"red", "view"}));
  EXPECT_EQ(Hits({20, 100}), std::vector<std::string>{});
  EXPECT_EQ(Hits({120, 130}), (std::vector<std::string>{"green", "view"}));
  EXPECT_EQ(Hits({170, 130}), std::vector<std::string>{});
  EXPECT_EQ(Hits({70, 130}), (std::vector<std::string>{"view"}));

  // A button behind everything and one on the bar: a tap on the bar's
  // hidden end goes to the one behind.
  GameObject* back = Element("back", view->Parent(), {0, 0}, {200, 200});
  back->SetAsFirstSibling();
  int backTaps = 0, barTaps = 0;
  back->AddComponent<engine::Button>()->onClick.AddListener([&] { ++backTaps; });
  red->AddComponent<engine::Button>()->onClick.AddListener([&] { ++barTaps; });
  Click(Vec2{20, 100} + kSquare);
  EXPECT_EQ(barTaps, 0);
  EXPECT_EQ(backTaps, 1);
  Click(Vec2{100, 100} + kSquare);
  EXPECT_EQ(barTaps, 1);
  EXPECT_EQ(backTaps, 1);

  // A disabled mask clips nothing.
  view->GetComponent<engine::RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(Hits({20, 100}), (std::vector<std::string>{"red", "back"}));
}
