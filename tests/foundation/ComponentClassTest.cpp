#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "foundation/ComponentClass.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

class TintedSprite : public SpriteRenderer {
 public:
  TintedSprite() : SpriteRenderer("sprite") {}
};
class Plain : public Component {};
template <int N>
class Many : public Component {};

using ComponentClassTest = EngineTest;

}  // namespace

// The answers belong to classes: asked again and again in turns, over more
// classes than a small memo keeps, each component gets its own answer, a
// subclass counts as its base, and the pointer is the one dynamic_cast gives.
TEST_F(ComponentClassTest, AnswersEachClassAsDynamicCastDoes) {
  GameObject* go = GameObject::Create("mixed");
  std::vector<Component*> parts{go->AddComponent<SpriteRenderer>("sprite"), go->AddComponent<TintedSprite>(),
                                go->AddComponent<Plain>(), go->AddComponent<engine::ParticleSystem>()};
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (parts.push_back(go->AddComponent<Many<I>>()), ...);
  }(std::make_integer_sequence<int, 80>{});
  for (int round = 0; round < 3; ++round)
    for (Component* c : parts) {
      EXPECT_EQ(ComponentClass<SpriteRenderer>::Of(c), dynamic_cast<SpriteRenderer*>(c)) << round;
      EXPECT_EQ(ComponentClass<TintedSprite>::Of(c), dynamic_cast<TintedSprite*>(c)) << round;
    }
  EXPECT_EQ(ComponentClass<SpriteRenderer>::Of(nullptr), nullptr);
}

// The walk lists what GetComponentsInChildren lists, in its order: inactive
// branches (and everything below them) left out, a component on its way out
// left out, sprites nested under sprites and siblings in sibling order.
TEST_F(ComponentClassTest, InChildrenWalksAsGetComponentsInChildren) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* a1 = GameObject::Create("a1", a);
  GameObject* a2 = GameObject::Create("a2", a);
  GameObject* b = GameObject::Create("b", root);
  GameObject* b1 = GameObject::Create("b1", b);
  GameObject* c = GameObject::Create("c", root);
  for (GameObject* o : {root, a, a1, a2, b, b1, c}) {
    o->AddComponent<Plain>();
    o->AddComponent<SpriteRenderer>("sprite");
    o->AddComponent<TintedSprite>();
  }
  a2->SetSiblingIndex(0);
  b->SetActive(false);
  GameObject::Destroy(c->GetComponent<TintedSprite>());
  std::vector<SpriteRenderer*> walked;
  ComponentClass<SpriteRenderer>::InChildren(*root, walked);
  EXPECT_EQ(walked, root->GetComponentsInChildren<SpriteRenderer>());
  EXPECT_EQ(walked.size(), 9u);
  std::vector<SpriteRenderer*> none;
  ComponentClass<SpriteRenderer>::InChildren(*b1, none);
  EXPECT_TRUE(none.empty());
}
