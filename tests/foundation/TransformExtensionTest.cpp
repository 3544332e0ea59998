/*
 * Runs one sequence of sets and adds over five transform properties, then checks by hand how world
 * and local values relate under a moved parent. Each property is described by a row of function
 * pointers, so the same steps serve them all.
 */
#include <vector>

#include "engine/GameObject.h"
#include "foundation/TransformExtension.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using T = TransformExtension;
using Three = void (*)(GameObject*, float, float, float);
using One = void (*)(GameObject*, float);

struct Property {
  const char* name;
  Vec3 (*get)(const GameObject*);
  Three set, add;
  One setX, setY, setZ, addX, addY, addZ;
};

// Pastes the property name into the accessor names: PROPERTY(Position) takes SetPosition,
// AddPosition, SetPositionX and so on. The pointer types of the fields pick the matching overload
// where a name has several.
#define PROPERTY(P) \
  Property { #P, [](const GameObject* o) { return o->P(); }, &T::Set##P, &T::Add##P, &T::Set##P##X, \
             &T::Set##P##Y, &T::Set##P##Z, &T::Add##P##X, &T::Add##P##Y, &T::Add##P##Z }

}  // namespace

using TransformExtensionTest = EngineTest;

TEST_F(TransformExtensionTest, EverySetAndAddChangesOnlyItsAxes) {
  const std::vector<Property> properties = {PROPERTY(Position), PROPERTY(LocalPosition), PROPERTY(LocalScale),
                                            PROPERTY(EulerAngles), PROPERTY(LocalEulerAngles)};
  for (const Property& p : properties) {
    SCOPED_TRACE(p.name);
    GameObject* parent = GameObject::Create("parent");
    // With the parent off the origin, a world setter that wrote the local value would read back
    // wrong: 1, 2, 3 would come out as 11, 22, 33.
    parent->SetLocalPosition({10, 20, 30});
    parent->SetLocalEulerAngles({1, 2, 0});  // no turn in the plane: world values stay exact
    GameObject* o = GameObject::Create("o", parent);
    p.set(o, 1, 2, 3);
    EXPECT_EQ(p.get(o), Vec3(1, 2, 3));
    p.setX(o, 4);
    p.setY(o, 5);
    p.setZ(o, 6);
    EXPECT_EQ(p.get(o), Vec3(4, 5, 6));
    p.add(o, 1, 1, 1);
    EXPECT_EQ(p.get(o), Vec3(5, 6, 7));
    p.addX(o, 1);
    p.addY(o, 2);
    p.addZ(o, 3);
    EXPECT_EQ(p.get(o), Vec3(6, 8, 10));
    EXPECT_EQ(T::pos, Vec3(6, 8, 10));  // built in the scratch value
  }
}

TEST_F(TransformExtensionTest, WorldValuesGoThroughTheParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetLocalPosition({10, 20, 0});
  GameObject* o = GameObject::Create("o", parent);
  o->SetLocalPosition({1, 2, 3});
  T::SetPositionX(o, 15);
  // World x 15 less the parent's 10 leaves local 5, and y and z stay as they were. The local y of
  // 2 + 1 = 3 then reads as 20 + 3 = 23 in the world.
  EXPECT_EQ(o->LocalPosition(), Vec3(5, 2, 3));
  T::AddLocalPositionY(o, 1);
  EXPECT_EQ(o->Position(), Vec3(15, 23, 3));
}
