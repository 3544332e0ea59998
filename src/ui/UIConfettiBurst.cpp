/*
 * Creates a set of small pictures once and throws them outwards whenever the object is enabled.
 * Build makes them as children, and OnEnable finds them by child index, resets them and starts
 * their tweens, so the same bits serve each replay.
 */
#include "ui/UIConfettiBurst.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace {

constexpr std::array<engine::Color, 5> kColours{{{1, 0.4f, 0.55f, 1},
                                                 {1, 0.85f, 0.3f, 1},
                                                 {0.45f, 0.8f, 1, 1},
                                                 {0.55f, 0.9f, 0.45f, 1},
                                                 {0.8f, 0.55f, 1, 1}}};
constexpr float kTau = 6.2831853f;

}  // namespace

UIConfettiBurst* UIConfettiBurst::Build(engine::GameObject* parent, engine::Vec2 at, float radius, int bits,
                                        double delay) {
  engine::GameObject* go = engine::GameObject::Create("Confetti", parent);
  // The layer is copied to the holder and the bits, so a camera that draws the parent draws them
  // too.
  go->SetLayer(parent->Layer());
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition(at);
  for (int i = 0; i < bits; ++i) {
    engine::GameObject* bit = engine::GameObject::Create("Bit" + std::to_string(i), go);
    bit->SetLayer(parent->Layer());
    // Long and short bits, and now and then a star.
    const bool star = i % 5 == 4;
    engine::RectTransform::Of(bit)->SetSizeDelta(star ? engine::Vec2{26, 26} : engine::Vec2{i % 2 == 0 ? 22.0f : 14.0f, 10});
    auto* image = bit->AddComponent<engine::Image>(star ? "fx/star" : "fx/confetti");
    // There are five colours and a star at every fifth bit, so stars always get the last colour.
    image->SetColor(kColours[static_cast<size_t>(i) % kColours.size()]);
    image->raycastTarget = false;
  }
  auto* burst = go->AddComponent<UIConfettiBurst>();
  burst->radius = radius;
  burst->delay = delay;
  return burst;
}

void UIConfettiBurst::OnEnable() {
  engine::GameObject* go = gameObject();
  // With no children the loop is skipped, so the division by n never sees zero.
  const size_t n = go->ChildCount();
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* bit = go->Child(i);
    // Old tweens go first, or a quick second enable would have two sets pulling at one bit.
    engine::Tweens::KillTarget(bit);
    // Spread evenly round the middle, every other bit a little short.
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
    // With radius 100 and ten bits, bit 0 ends near (95.5, 4.6), while bit 1 reaches only 70
    // before the drop of 25.
    const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f);
    bit->SetLocalPosition({0, 0, 0});
    bit->SetLocalEulerAngles({0, 0, 0});
    bit->SetLocalScale({1, 1, 1});
    auto* image = bit->GetComponent<engine::Image>();
    if (image != nullptr) {
      engine::Color c = image->GetColor();
      // Invisible until the delay has passed.
      c.a = 0;
      image->SetColor(c);
      engine::Tweens::Fade(image, 1, 0.05).SetDelay(delay).SetUpdate(true);
      // For a one second burst the fade starts at 0.6 and ends together with the move.
      engine::Tweens::Fade(image, 0, seconds * 0.4).SetDelay(delay + seconds * 0.6).SetUpdate(true);
    }
    // Out fast, then drifting down a little as it slows.
    engine::Tweens::LocalMove(bit, {reach * std::cos(angle), reach * std::sin(angle) - radius * 0.25f, 0}, seconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(true);
    // Neighbours spin opposite ways, by one and a half turns and by a little over one.
    engine::Tweens::LocalRotateZ(bit, i % 2 == 0 ? 540.0f : -420.0f, seconds).SetDelay(delay).SetUpdate(true);
  }
}
