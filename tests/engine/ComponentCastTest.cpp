#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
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

using ComponentCastTest = EngineTest;

}  // namespace

// The answers belong to classes: asked again and again in turns, over more
// classes than the memo has room for (the rest ask dynamic_cast each time),
// each component gets its own answer, a subclass counts as its base, and the
// pointer is the one dynamic_cast gives.
TEST_F(ComponentCastTest, AnswersEachClassAsDynamicCastDoesPastAFullMemo) {
  GameObject* go = GameObject::Create("mixed");
  std::vector<Component*> parts{go->AddComponent<SpriteRenderer>("sprite"), go->AddComponent<TintedSprite>(),
                                go->AddComponent<Plain>(), go->AddComponent<engine::ParticleSystem>()};
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (parts.push_back(go->AddComponent<Many<I>>()), ...);
  }(std::make_integer_sequence<int, 300>{});
  for (int round = 0; round < 3; ++round)
    for (Component* c : parts) {
      EXPECT_EQ(engine::As<SpriteRenderer>(c), dynamic_cast<SpriteRenderer*>(c)) << round;
      EXPECT_EQ(engine::As<TintedSprite>(c), dynamic_cast<TintedSprite*>(c)) << round;
    }
  EXPECT_EQ(engine::As<SpriteRenderer>(nullptr), nullptr);
  EXPECT_EQ(go->GetComponent<TintedSprite>(), parts[1]);
}
