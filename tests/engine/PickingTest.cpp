/*
 * Checks which object a point or a camera ray picks when colliders overlap, and where collider
 * edges lie once position, rotation and scale are applied. The helper Pickable builds 2 by 2 boxes
 * whose sorting sits on a sprite renderer or on the object itself, so that stacked boxes can be
 * ranked against each other. The point queries take world coordinates; the ray query takes a
 * screen point and also applies the camera's culling mask.
 */
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;

namespace {

// Defines Effect after Board, which puts it above: the layer defined later is drawn later. The
// order of these calls decides the expected results.
class PickingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    engine::SortingLayers::Define("Board");
    engine::SortingLayers::Define("Effect");
  }
};

struct Sorting {
  bool renderer;  // sorting from a SpriteRenderer, else from the object itself
  const char* layer;
  int order;
};

// The box is centred on the object, so it covers -1 to 1 around it and two unmoved ones both
// contain (0.5, 0.5).
GameObject* Pickable(const std::string& name, const Sorting& s, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<Collider2D>(Vec2{2, 2});
  if (s.renderer) {
    auto* r = go->AddComponent<engine::SpriteRenderer>("chip");
    r->SetSortingLayerName(s.layer);
    r->SetSortingOrder(s.order);
  } else {
    go->SetSortingLayer(s.layer);
    go->SetSortingOrder(s.order);
  }
  return go;
}

}  // namespace

TEST_F(PickingTest, TopmostIsDrawnLastByLayerThenOrderThenTreeOrder) {
  struct Case {
    const char* what;
    Sorting first, second;
    bool secondIsChildOfFirst;
    const char* expected;
  };
  // Where the first is expected, the second was created later and would win by tree order, so
  // layer or order must have decided.
  const Case cases[] = {
      {"layer beats order", {true, "Effect", 0}, {true, "Board", 99}, false, "first"},
      {"order within a layer", {true, "Board", 2}, {true, "Board", 1}, false, "first"},
      {"tree order breaks ties", {true, "Board", 1}, {true, "Board", 1}, false, "second"},
      {"a child comes after its parent", {false, "Board", 0}, {false, "Board", 0}, true, "second"},
      {"object sorting without a renderer", {false, "Board", 3}, {true, "Board", 2}, false, "first"},
      {"the renderer's sorting, not the object's", {true, "Default", 0}, {false, "Board", 0}, false, "second"},
      {"unknown layers sort with Default", {true, "Nope", 5}, {true, "Default", 4}, false, "first"},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    engine::SortingLayers::Define("Board");
    engine::SortingLayers::Define("Effect");
    GameObject* a = Pickable("first", c.first);
    Pickable("second", c.second, c.secondIsChildOfFirst ? a : nullptr);
    GameObject* hit = Physics2D::OverlapPoint({0.5f, 0.5f});
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->Name(), c.expected) << c.what;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}).size(), 2u) << c.what;
  }
}

TEST_F(PickingTest, ShapesFollowPositionRotationAndScale) {
  GameObject* parent = GameObject::Create("board");
  parent->SetPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  GameObject* box = GameObject::Create("box", parent);
  // In the world, scale 2 and the parent's x of 10 turn this into x 10..14, y -1..1.
  box->AddComponent<Collider2D>(Vec2{2, 1}, Vec2{1, 0});  // local x 0..2, y -0.5..0.5
  GameObject* turned = GameObject::Create("turned");
  turned->SetPosition({0, 20, 0});
  turned->SetLocalEulerAngles({0, 0, 90});
  // Covers x -0.5..0.5, y 18..22. The point (1.5, 20) lies inside the unturned box but outside
  // this one.
  turned->AddComponent<Collider2D>(Vec2{4, 1});  // lies along y after the turn
  GameObject* ball = GameObject::Create("ball");
  ball->SetPosition({-20, 0, 0});
  ball->SetLocalScale({1, 3, 1});
  // The point (-22.2, 2.2) is 3.11 from the centre, outside the circle though inside its bounding
  // square.
  ball->AddComponent<Collider2D>(1.0f);  // round, radius 3 from the larger axis

  struct Case {
    Vec2 point;
    const char* expected;  // "" for nothing
  };
  const Case cases[] = {
      {{10.1f, 0}, "box"},  {{13.9f, 0.9f}, "box"}, {{14.1f, 0}, ""},     {{9.9f, 0}, ""},
      {{10.5f, 1.1f}, ""},  {{0, 21.9f}, "turned"}, {{0.4f, 20}, "turned"}, {{1.5f, 20}, ""},
      {{-17.1f, 0}, "ball"}, {{-20, 2.9f}, "ball"}, {{-22.2f, 2.2f}, ""},
  };
  for (const Case& c : cases) {
    GameObject* hit = Physics2D::OverlapPoint(c.point);
    EXPECT_EQ(hit != nullptr ? hit->Name() : std::string(), c.expected) << c.point.x << "," << c.point.y;
  }
  // Neighbouring boxes share an edge; a point on it belongs to one of them.
  GameObject* right = GameObject::Create("right");
  right->SetPosition({3, 50, 0});
  right->AddComponent<Collider2D>(Vec2{2, 2});
  GameObject* left = GameObject::Create("left");
  left->SetPosition({1, 50, 0});
  left->AddComponent<Collider2D>(Vec2{2, 2});
  // The boxes cover x 2..4 and 0..2. The lower edge counts as inside and the upper does not, so x
  // = 2 belongs to the right one, although the left was created later.
  EXPECT_EQ(Physics2D::OverlapPointAll({2, 50}).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 50}), right);
}

TEST_F(PickingTest, RayThroughCameraSkipsInactiveDisabledAndCulledColliders) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetPosition({100, 50, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 640;  // one world unit per pixel
  cam->cullingMask = 1u << 0;

  // Orders rise from 0 to 3, so a box that should be skipped would beat those before it if it were
  // not.
  auto at = [](const char* name, int order) {
    return Pickable(name, {false, "Default", order});
  };
  GameObject* bottom = at("bottom", 0);
  GameObject* culled = at("culled", 1);
  culled->SetLayer(5);
  GameObject* inactive = at("inactive", 2);
  inactive->SetActive(false);
  GameObject* disabled = at("disabled", 3);
  disabled->GetComponent<Collider2D>()->SetEnabled(false);
  for (GameObject* go : {bottom, culled, inactive, disabled}) go->SetPosition({100, 50, 0});

  const Vec2 centre{360, 640};  // the camera's centre on screen
  EXPECT_EQ(Physics2D::GetRayIntersection(*cam, centre), bottom);
  EXPECT_EQ(Physics2D::GetRayIntersection(*cam, {360 + 5, 640}), nullptr);  // past the 2-unit box
  // Inactive and disabled are still skipped here, though they rank above culled.
  EXPECT_EQ(Physics2D::OverlapPoint({100, 50}), culled);  // no mask: every layer

  cam->cullingMask |= 1u << 5;
  EXPECT_EQ(Physics2D::GetRayIntersection(*cam, centre), culled);
  inactive->SetActive(true);
  disabled->GetComponent<Collider2D>()->SetEnabled(true);
  EXPECT_EQ(Physics2D::GetRayIntersection(*cam, centre), disabled);
  GameObject::Destroy(disabled);
  // The step lets the destruction take effect; then the box of order 2 is the highest left.
  engine::Engine::Step();
  EXPECT_EQ(Physics2D::GetRayIntersection(*cam, centre), inactive);
}
