/*
 * Draws a jagged line between two objects while both are present, then fades it and destroys its
 * own object. CreateLightning fetches an instance and sets its ends, bend count and colour; Start
 * prepares the line from those values, and Update follows the ends every frame but moves the bends
 * at a slower rate. The ends are weak references, so their destruction is noticed, not prevented.
 * Once the fade has begun it is final, even if an end becomes active again.
 */
#include "board/Lightning.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"

using engine::Vec3;

namespace {

bool Present(const engine::WeakRef<engine::GameObject>& end) {
  const engine::GameObject* go = end.Get();
  return go != nullptr && go->ActiveInHierarchy();
}

}  // namespace

void Lightning::RegisterTemplate() {
  if (engine::Templates::IsRegistered(TemplateName)) return;
  engine::Templates::Register(TemplateName, [](engine::GameObject& go) {
    go.AddComponent<engine::LineRenderer>()->SetWidth(3);
    auto* animator = go.AddComponent<engine::Animator>();
    animator->AddState("Idle");
    // FadeOut looks this state up by the same name; without it the line would vanish with no fade.
    animator->AddState(FadeOutAnimation, 0.3);
    animator->SetDefaultState("Idle");
    go.AddComponent<Lightning>();
  });
}

// Returns nullptr when there is no ContentAssistant or it yields no item, so callers must check.
Lightning* Lightning::CreateLightning(int bend, engine::GameObject* start, engine::GameObject* end,
                                      engine::Color color) {
  if (ContentAssistant::main == nullptr) return nullptr;
  Lightning* lightning = ContentAssistant::main->GetItem<Lightning>(TemplateName);
  if (lightning == nullptr) return nullptr;
  engine::GameObject* go = lightning->gameObject();
  if (BoardManager::main != nullptr && BoardManager::main->slotGroup.Get() != nullptr)
    go->SetParent(BoardManager::main->slotGroup.Get(), false);
  Vec3 local = go->LocalPosition();
  local.z -= 1;
  go->SetLocalPosition(local);
  lightning->bend = bend;
  lightning->start = start;
  lightning->end = end;
  lightning->color = color;
  return lightning;
}

void Lightning::Start() {
  line = gameObject()->GetComponent<engine::LineRenderer>();
  // Holds one offset per bend. Update indexes it by `bend`, which must therefore not grow after
  // this.
  bendPoint.assign(static_cast<size_t>(std::max(0, bend)), Vec3{});
  if (line == nullptr) return;
  line->SetColor(color);
  line->SetPositionCount(bend + 2);
  line->SetSortingLayerName(sortingLayer);
  line->SetSortingOrder(sortingOrder);
}

void Lightning::Update() {
  if (!Present(start) || !Present(end)) {
    if (!destroing) {
      // Set before the routine starts, so that later frames do not start a second fade.
      destroing = true;
      StartRoutine(FadeOut());
    }
    return;
  }
  if (destroing) return;
  a = start->Position();
  b = end->Position();
  const Vec3 d = a - b;
  distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float now = static_cast<float>(engine::Time::TimeSinceStart());
  // At a frequency of 20 the bends move every 0.05 seconds; the initial lastTime of -100 lets the
  // first check pass.
  if (now - lastTime >= 1 / frequency) {
    lastTime = now;
    engine::Random& random = engine::Random::Cosmetic();
    for (Vec3& p : bendPoint) {
      const float u = random.Value(), v = random.Value();
      // For draws from 0 to 1 an offset stays within a tenth of the length: at distance 100, u =
      // 0.75 gives 5.
      p = {distance * (2 * u - 1) * 0.1f, distance * (2 * v - 1) * 0.1f, 0};
    }
  }
  if (line == nullptr) return;
  line->SetPositionCount(bend + 2);
  line->SetPosition(0, a);
  for (int i = 1; i <= bend; ++i) {
    // Spaces the bends evenly: with bend = 2, t is 1/3 and then 2/3, and the ends take indices 0
    // and 3.
    const float t = static_cast<float>(i) / static_cast<float>(bend + 1);
    line->SetPosition(i, a + (b - a) * t + bendPoint[static_cast<size_t>(i - 1)]);
  }
  line->SetPosition(bend + 1, b);
}

engine::Routine Lightning::FadeOut() {
  engine::Animator* animator = gameObject()->GetComponent<engine::Animator>();
  if (animator != nullptr && animator->HasState(FadeOutAnimation)) {
    while (animator->IsPlaying()) co_await engine::NextFrame{};
    animator->Play(FadeOutAnimation);
    while (animator->IsPlaying()) co_await engine::NextFrame{};
  }
  engine::GameObject::Destroy(gameObject());
}
