// Canvases keep their placement, root, pixel rect and scale, and elements
// their root and rectangle, until something they stand on changes; each
// change must reach them whether or not they were asked before it.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Tween.h"
#include "engine/UiTestSupport.h"

using engine::Camera;
using engine::Canvas;
using engine::CanvasScaler;
using engine::Engine;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

namespace {

// A camera canvas with a scaler (its camera on a rig, a canvas nested in
// it), a window-wide overlay with a scaler, and a plain overlay under an
// object without a rectangle.
struct Scene {
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
  Canvas* camCanvas = nullptr;
  CanvasScaler* camScaler = nullptr;
  Canvas* inner = nullptr;
  Canvas* cover = nullptr;
  CanvasScaler* coverScaler = nullptr;
  GameObject* holder = nullptr;
  Canvas* loose = nullptr;
  // The code below relies on the order of both lists: the camera canvas comes first here, and
  // changes pick elements by index, 0 corner, 1 panel, 2 inner leaf, 3 inner fill.
  std::vector<Canvas*> canvases;
  std::vector<GameObject*> elements;
};

class CanvasPlacementTest : public UiFixture {
 protected:
  // The tests also call this themselves before each scene they build, so that every case starts
  // from the same engine state and window size.
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetSize(900, 1280);
  }

  static Scene Build() {
    Scene s;
    s.rig = GameObject::Create("Rig");
    s.rig->SetPosition({10, 0, 0});
    GameObject* camGo = GameObject::Create("UiCamera", s.rig);
    // With the rig at (10, 0, 0) the camera stands at (13, 4, -10) in the world, so moving either
    // of the two moves the canvas that follows it.
    camGo->SetLocalPosition({3, 4, -10});
    s.camera = camGo->AddComponent<Camera>();
    s.camera->orthographicSize = 6;
    s.camCanvas = GameObject::Create("CamCanvas")->AddComponent<Canvas>();
    s.camCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    s.camCanvas->worldCamera = s.camera;
    s.camScaler = s.camCanvas->gameObject()->AddComponent<CanvasScaler>();
    s.camScaler->referenceResolution = Vec2{360, 640};
    GameObject* corner = Element("Corner", s.camCanvas->gameObject(), {-50, -50}, {100, 100});
    RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
    GameObject* panel = Element("Panel", s.camCanvas->gameObject(), {20, 0}, {200, 300});
    // The panel is an element of the outer canvas and carries a canvas of its own, so it is
    // reported in both roles, and its canvas names CamCanvas as its root.
    s.inner = panel->AddComponent<Canvas>();
    GameObject* innerLeaf = Element("InnerLeaf", panel, {0, 0}, {-20, -20});
    // Stretched over the panel, the leaf's size is a difference from it: 200 x 300 less 20 each
    // way gives 180 x 280.
    RectTransform::Of(innerLeaf)->SetAnchors({0, 0}, {1, 1});
    GameObject* innerFill = Element("InnerFill", innerLeaf, {0, 0}, {0, -10});
    // The fill spans half the leaf's width and all its height less 10, that is 90 x 270. A new
    // panel size must therefore pass through two levels to reach it.
    RectTransform::Of(innerFill)->SetAnchors({0, 0}, {0.5f, 1});

    s.cover = GameObject::Create("Cover")->AddComponent<Canvas>();
    s.cover->coverWindow = true;
    s.coverScaler = s.cover->gameObject()->AddComponent<CanvasScaler>();
    s.coverScaler->matchWidthOrHeight = 0.25f;
    s.cover->scaleFactor = 2.0f;
    GameObject* bg = Element("Bg", s.cover->gameObject(), {0, 0}, {0, 0});
    RectTransform::Of(bg)->SetAnchors({0, 0}, {1, 1});

    s.holder = GameObject::Create("Holder");
    s.holder->SetPosition({5, 5, 0});
    // This canvas is a root only as long as no canvas stands above it; two of the changes below
    // put one there.
    s.loose = GameObject::Create("Loose", s.holder)->AddComponent<Canvas>();
    s.loose->scaleFactor = 2.0f;
    GameObject* leaf = Element("Leaf", s.loose->gameObject(), {30, 40}, {60, 80});
    RectTransform::Of(leaf)->SetAnchors({0, 0}, {0, 0});

    s.canvases = {s.camCanvas, s.inner, s.cover, s.loose};
    s.elements = {corner, panel, innerLeaf, innerFill, bg, leaf};
    return s;
  }

  // Rounding to three decimals lets tiny float differences between two scenes pass, and the label
  // makes a failed comparison name the value that differs. A number too long for the buffer is cut
  // short, not written past it.
  static std::string Text(const char* what, std::initializer_list<float> values) {
    std::string out = what;
    char buf[32];
    for (float v : values) {
      std::snprintf(buf, sizeof buf, " %.3f", static_cast<double>(v));
      out += buf;
    }
    return out;
  }

  // What a caller can ask without waiting for a frame.
  static std::vector<std::string> Asked(const Scene& s) {
    std::vector<std::string> out;
    for (Canvas* c : s.canvases) {
      const std::string n = c->gameObject()->Name();
      const Rect px = c->PixelRect();
      // The root's name is asked only of nested canvases; a root is reported by its own flag.
      out.push_back(n + (c->IsRootCanvas() ? " root" : " under ") +
                    (c->IsRootCanvas() ? "" : c->RootCanvas()->gameObject()->Name()));
      out.push_back(Text((n + " scale").c_str(), {c->ScaleFactor(), c->Size().x, c->Size().y}));
      out.push_back(Text((n + " pixels").c_str(), {px.x, px.y, px.width, px.height}));
    }
    for (GameObject* go : s.elements) {
      RectTransform* rt = RectTransform::Of(go);
      const std::string n = go->Name();
      // An element may have no canvas above it, for example once its canvas is destroyed, so a
      // null root is written as "none".
      const Canvas* root = rt->RootCanvas();
      out.push_back(n + " on " + (root != nullptr ? root->gameObject()->Name() : "none"));
      const Rect r = rt->Rect();
      out.push_back(Text((n + " rect").c_str(), {r.x, r.y, r.width, r.height}));
      // Two opposite corners are enough to fix a rectangle that isn't rotated.
      const auto w = rt->GetWorldCorners();
      out.push_back(Text((n + " corners").c_str(), {w[0].x, w[0].y, w[2].x, w[2].y}));
      const Rect sr = rt->ScreenRect();
      out.push_back(Text((n + " screen").c_str(), {sr.x, sr.y, sr.width, sr.height}));
    }
    return out;
  }

  // And what a frame's placing settles: where the objects are.
  static std::vector<std::string> Placed(const Scene& s) {
    std::vector<std::string> out = Asked(s);
    for (GameObject* go : s.elements) {
      const Vec3 p = go->Position();
      out.push_back(Text((go->Name() + " at").c_str(), {p.x, p.y, p.z}));
    }
    for (Canvas* c : s.canvases) {
      const Vec3 p = c->gameObject()->Position();
      const Vec3 l = c->gameObject()->LocalPosition();
      const Vec3 k = c->gameObject()->LossyScale();
      out.push_back(Text((c->gameObject()->Name() + " placed").c_str(), {p.x, p.y, p.z, l.x, l.y, k.x, k.y}));
    }
    return out;
  }
};

// The change gets the scene by mutable reference because it may have to edit the lists as well,
// when it destroys something they point to.
struct Change {
  const char* what;
  std::function<void(Scene&)> make;
};

// Each row must alter at least one line of what Placed reports for the built scene, or the test
// fails it as a change without effect.
const Change kChanges[] = {
    {"the window grows", [](Scene&) { Screen::SetSize(1200, 1280); }},
    {"the window turns", [](Scene&) { Screen::SetSize(1280, 720); }},
    {"a scaler matches the other side", [](Scene& s) { s.coverScaler->matchWidthOrHeight = 1.0f; }},
    {"a scaler takes another reference", [](Scene& s) { s.camScaler->referenceResolution = Vec2{720, 1280}; }},
    {"a scaler keeps a constant size",
     [](Scene& s) {
       // The mode and the factor change together, so the scale becomes a fixed 1.5 in place of one
       // worked out from the reference size.
       s.camScaler->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
       s.camScaler->scaleFactor = 1.5f;
     }},
    {"a scaler is switched off", [](Scene& s) { s.coverScaler->SetEnabled(false); }},
    {"a scaler is added", [](Scene& s) { s.loose->gameObject()->AddComponent<CanvasScaler>(); }},
    {"a canvas's own scale changes", [](Scene& s) { s.loose->scaleFactor = 0.5f; }},
    {"the camera moves", [](Scene& s) { s.camera->gameObject()->SetLocalPosition({-7, 2, -10}); }},
    {"the camera's rig moves", [](Scene& s) { s.rig->SetPosition({-40, 15, 0}); }},
    {"the camera zooms", [](Scene& s) { s.camera->orthographicSize = 12; }},
    {"the camera's viewport narrows", [](Scene& s) { s.camera->viewport = Rect{0.5f, 0, 0.5f, 1}; }},
    {"a canvas leaves its camera", [](Scene& s) { s.camCanvas->worldCamera = nullptr; }},
    {"a canvas turns to an overlay", [](Scene& s) { s.camCanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay; }},
    {"a canvas plane moves", [](Scene& s) { s.camCanvas->planeDistance = 40.0f; }},
    // A resize reaches the rectangles at and below the element only.
    {"an element above two stretched ones resizes",
     [](Scene& s) { RectTransform::Of(s.elements[1])->SetSizeDelta({260, 180}); }},
    {"a stretched element's anchors change",
     [](Scene& s) { RectTransform::Of(s.elements[2])->SetAnchors({0.25f, 0}, {1, 0.5f}); }},
    {"an element's pivot changes", [](Scene& s) { RectTransform::Of(s.elements[1])->SetPivot({0, 1}); }},
    {"a leaf's size changes", [](Scene& s) { RectTransform::Of(s.elements[3])->SetSizeDelta({-30, 5}); }},
    {"the holder above a canvas moves", [](Scene& s) { s.holder->SetPosition({-30, 20, 0}); }},
    {"a canvas is put under another", [](Scene& s) { s.holder->SetParent(s.camCanvas->gameObject(), false); }},
    {"a nested canvas is taken out", [](Scene& s) { s.inner->gameObject()->SetParent(nullptr); }},
    {"a canvas is added above one", [](Scene& s) { s.holder->AddComponent<Canvas>(); }},
    {"the canvas around a nested one goes",
     [](Scene& s) {
       // This destroys the canvas component, not its object, so the elements below stay valid and
       // the nested canvas has to find itself a root.
       GameObject::DestroyImmediate(s.camCanvas);
       // The destroyed canvas is the first in the list and must leave it, because Asked and Placed
       // follow every pointer there.
       s.canvases.erase(s.canvases.begin());
     }},
    {"a canvas switched off misses a change, then comes back",
     [](Scene& s) {
       // A frame passes at the new window size while the canvas is off, so on its return it can't
       // rely on having seen the change.
       s.cover->SetEnabled(false);
       Screen::SetSize(1100, 1280);
       Engine::Step();
       s.cover->SetEnabled(true);
     }},
};

TEST_F(CanvasPlacementTest, KeptAnswersFollowEveryChangeTheyStandOn) {
  for (const Change& c : kChanges) {
    // Asked and placed over a few frames before the change...
    SetUp();
    Scene kept = Build();
    Engine::StepFrames(3);
    // Besides giving the state to compare with, this asks everything once, so that each kept
    // answer is filled in and can go stale.
    const std::vector<std::string> before = Placed(kept);
    c.make(kept);
    // Asked before the next step: a change must show in the answers at once, not only after a
    // frame has placed the canvases.
    const std::vector<std::string> keptAsked = Asked(kept);
    Engine::Step();
    const std::vector<std::string> keptPlaced = Placed(kept);
    // Guards the table: if a change had no effect on this scene, the comparisons below would hold
    // even with stale answers.
    EXPECT_NE(keptPlaced, before) << c.what << ": the change changes nothing here";
    // ...and the same change on a scene asked nothing since it was built.
    SetUp();
    // This scene has run no frame and answered nothing, so its results are worked out anew and
    // serve as the reference. The two scenes never stand side by side, which is why their answers
    // are kept as strings.
    Scene fresh = Build();
    c.make(fresh);
    EXPECT_EQ(keptAsked, Asked(fresh)) << c.what;
    Engine::Step();
    EXPECT_EQ(keptPlaced, Placed(fresh)) << c.what;
  }
}

TEST_F(CanvasPlacementTest, ACanvasIsPlacedOnlyWhenWhatItStandsOnChanged) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> make;
    uint64_t placements;  // in the frame after it
  };
  // The counts are placements in a single frame. A camera move costs 1 although the nested canvas
  // rides along, so only the outer one is counted.
  const Case cases[] = {
      {"nothing", [](Scene&) {}, 0},
      {"an element moves", [](Scene& s) { s.elements[0]->SetLocalPosition({1, 2, 0}); }, 0},
      {"something outside every canvas moves", [](Scene&) { GameObject::Create("World")->SetPosition({4, 4, 4}); }, 0},
      {"the camera moves", [](Scene& s) { s.camera->gameObject()->SetLocalPosition({0, 0, -10}); }, 1},
      {"a switched-off canvas's camera moves",
       [](Scene& s) {
         s.camCanvas->SetEnabled(false);
         // This step takes in the switching off before the camera moves, so the frame measured
         // later holds only the effect of the move.
         Engine::Step();
         s.camera->gameObject()->SetLocalPosition({0, 0, -10});
       },
       0},
      {"the holder above a canvas moves", [](Scene& s) { s.holder->SetPosition({1, 1, 0}); }, 1},
      // Only the window-wide canvas follows the window.
      {"the window grows", [](Scene&) { Screen::SetSize(1000, 1280); }, 1},
      {"a scaler changes", [](Scene& s) { s.camScaler->referenceResolution = Vec2{720, 1280}; }, 1},
      {"a scaler match that changes nothing here", [](Scene& s) { s.camScaler->matchWidthOrHeight = 1.0f; }, 0},
      {"an element resizes", [](Scene& s) { RectTransform::Of(s.elements[0])->SetSizeDelta({10, 10}); }, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Scene s = Build();
    // A few frames let the new scene settle, so its first placements don't enter the count.
    Engine::StepFrames(3);
    c.make(s);
    // The counter is a running total, so only differences count, and it is read after the change
    // so that frames stepped inside the change are left out.
    const uint64_t before = Canvas::PlacementCount();
    Engine::Step();
    EXPECT_EQ(Canvas::PlacementCount() - before, c.placements) << c.what;
    const uint64_t settled = Canvas::PlacementCount();
    // A change must be used up in one frame; a canvas still marked as changed would be placed
    // again in these five.
    Engine::StepFrames(5);
    EXPECT_EQ(Canvas::PlacementCount(), settled) << c.what << ": and none after";
  }
  // A camera that slides moves its canvas in every frame of the slide, and
  // the canvas's elements with it.
  SetUp();
  Scene s = Build();
  Engine::StepFrames(3);
  GameObject* corner = s.elements[0];
  const Vec3 from = corner->Position();
  // The target is the camera's position plus 50 in x, so the corner, carried by its canvas, must
  // end up 50 further as well.
  engine::Tweens::Move(s.camera->gameObject(), s.camera->gameObject()->Position() + Vec3{50, 0, 0}, 0.2);
  const uint64_t before = Canvas::PlacementCount();
  Engine::StepFrames(20);
  // The slide ends before the 20 frames do, so the check sets a lower bound and not one placement
  // for each frame.
  EXPECT_GE(Canvas::PlacementCount() - before, 10u);
  EXPECT_NEAR(corner->Position().x - from.x, 50, 1e-3f);
}

}  // namespace
