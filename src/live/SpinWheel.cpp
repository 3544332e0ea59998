/*
 * Draws, builds and turns an eight-slot prize wheel with a ticking pointer. DrawSlot picks a slot
 * by weight, SpinUp runs the opening turn with a looping sound, and StopAt ends that and eases the
 * wheel onto a given slot. Both motions first stop the running tweens and return the parts to
 * zero, so their angles count from a known position. Build creates the parts and returns them in a
 * View, and its slot layout must agree with the angles StopAt uses.
 */
#include "live/SpinWheel.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteCanvas.h"
#include "engine/SpriteSet.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupWidgets.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

void SetRotation(GameObject* go, float degrees) {
  if (go != nullptr) go->SetLocalEulerAngles({0, 0, degrees});
}

struct Face {
  Color even, odd, rim;
};

// Eight wedges, slot 0 at the top and the others clockwise, in two
// alternating colours, inside a rim with a bead at each wedge's edge.
engine::SpriteDesign WheelFace(Face face) {
  return engine::SpriteDesign{1, 0, [face](engine::SpriteCanvas& c) {
                                using engine::sdf::Circle;
                                // Later fills cover earlier ones: the wedges stop at 0.86, which
                                // leaves the rim colour as a ring out to 0.99 for the beads at
                                // 0.925.
                                c.Fill([](Vec2 p) { return Circle(p, 0.99f); }, face.rim);
                                c.Fill([](Vec2 p) { return Circle(p, 0.86f); },
                                       [face](Vec2 p) {
                                         // Degrees clockwise from the top, a slot's middle at its multiple of 45.
                                         const float a = std::atan2(p.x, p.y) * 180.0f / std::numbers::pi_v<float>;
                                         // Adding 360 keeps the angle positive, and 22.5 puts the
                                         // wedge borders halfway between slot middles. An angle of
                                         // -10 gives 372.5 / 45, floored to 8, which is slot 0; 30
                                         // gives 412.5 / 45, floored to 9, which is slot 1.
                                         const int slot =
                                             static_cast<int>(std::floor((a + 360.0f + 22.5f) / 45.0f)) % 8;
                                         return slot % 2 == 0 ? face.even : face.odd;
                                       });
                                for (int i = 0; i < 8; ++i) {
                                  const float a =
                                      (22.5f + 45.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
                                  const Vec2 bead{0.925f * std::sin(a), 0.925f * std::cos(a)};
                                  c.Fill([bead](Vec2 p) { return Circle({p.x - bead.x, p.y - bead.y}, 0.045f); },
                                         Color{1, 0.96f, 0.75f, 1});
                                }
                                // The hub comes last so that it covers the point where the wedges
                                // meet.
                                c.Fill([](Vec2 p) { return Circle(p, 0.2f); }, face.rim);
                                c.Fill([](Vec2 p) { return Circle(p, 0.12f); }, Color{1, 0.96f, 0.75f, 1});
                              }};
}

// Expects exactly two words and chooses by the second; an unknown one yields no design.
std::optional<engine::SpriteDesign> ResolveWheel(const std::vector<std::string>& w) {
  if (w.size() != 2) return std::nullopt;
  if (w[1] == "free") return WheelFace({{1, 0.82f, 0.3f, 1}, {0.98f, 0.5f, 0.3f, 1}, {0.62f, 0.2f, 0.16f, 1}});
  if (w[1] == "premium") return WheelFace({{0.72f, 0.5f, 0.95f, 1}, {0.98f, 0.78f, 0.3f, 1}, {0.36f, 0.16f, 0.5f, 1}});
  if (w[1] == "season") return WheelFace({{0.96f, 0.3f, 0.32f, 1}, {1, 0.95f, 0.88f, 1}, {0.2f, 0.45f, 0.28f, 1}});
  if (w[1] == "pointer")
    return engine::SpriteDesign{0.8f, 0, [](engine::SpriteCanvas& c) {
                                  const auto arrow = [](Vec2 p) {
                                    return engine::sdf::Triangle(engine::sdf::Rotate({p.x, p.y - 0.15f}, 180), 0.8f);
                                  };
                                  c.Fill(arrow, Color{0.3f, 0.16f, 0.1f, 1});
                                  // Adding to a signed distance shrinks the shape, so the light
                                  // arrow leaves a dark outline of the first fill around it.
                                  c.Fill([arrow](Vec2 p) { return arrow(p) + 0.12f; }, Color{1, 0.9f, 0.4f, 1});
                                }};
  return std::nullopt;
}

}  // namespace

// Walks the running total until it exceeds r. With weights 10, 0 and 30, r = 9 gives slot 0 and r
// = 10 gives slot 2, so a zero weight is not chosen for r from 0 up. An empty list, or an r at or
// above the total, gives -1.
int SpinWheel::PickSlot(std::span<const int> weights, int r) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

int SpinWheel::DrawSlot(std::span<const int> weights) {
  int sum = 0;
  for (int weight : weights) sum += weight;
  // Covers an empty list as well as weights of zero. Callers must treat -1 as no spin, since it is
  // not a slot.
  if (sum <= 0) {
    engine::Log::Warning("spin wheel: the weights give nothing; no spin");
    return -1;
  }
  return PickSlot(weights, engine::Random::Gameplay().Range(0, sum));
}

void SpinWheel::ResetRotations() {
  SetRotation(rouletteBody.Get(), 0);
  SetRotation(selectBar.Get(), 0);
}

void SpinWheel::StopRouletteTween() {
  if (tweenBody.IsActive()) tweenBody.Kill();
  if (tweenSelectBar.IsActive()) tweenSelectBar.Kill();
  if (loopSound) loopSound->Stop();
  loopSound.reset();
}

void SpinWheel::SpinUp(std::function<void()> ended) {
  // Stopping comes before the reset, otherwise a tween still running would overwrite the zeroed
  // angles.
  StopRouletteTween();
  ResetRotations();
  GameObject* body = rouletteBody.Get();
  GameObject* bar = selectBar.Get();
  tweenBody = engine::Tweens::LocalRotateZ(body, kSpinUpDegrees, kSpinUpSeconds)
                  .SetRelative()
                  .SetEase(engine::Ease::Linear)
                  .SetDelay(kStartDelay)
                  .SetUpdate(true)
                  .OnComplete(std::move(ended));
  tweenSelectBar = engine::Tweens::LocalRotateZ(bar, kPointerSwing, kPointerSwingSeconds)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(kPointerSwings * 2, engine::LoopType::Yoyo)
                       .SetDelay(kStartDelay)
                       .SetUpdate(true);
  loopSound = SoundSFX::Play(kLoopClip);
}

bool SpinWheel::StopAt(int slot, int turns, double seconds, std::function<void()> ended) {
  GameObject* body = rouletteBody.Get();
  GameObject* bar = selectBar.Get();
  // Returns before anything is touched: a spin already running goes on, and `ended` is not called,
  // so the caller must act on false.
  if (body == nullptr || bar == nullptr) return false;
  StopRouletteTween();
  ResetRotations();
  // Whole turns plus the slot's own angle. With slots of 45 degrees, 5 turns and slot 3 give 1800
  // + 135 = 1935. Slots are laid out clockwise and the wheel turns the other way, so slot 3 comes
  // to the top. This holds only from zero, hence the reset above.
  const float degrees = static_cast<float>(turns) * 360.0f + static_cast<float>(slot) * kSlotDegrees;
  tweenBody = engine::Tweens::LocalRotateZ(body, degrees, seconds)
                  .SetRelative()
                  .SetEase(engine::Ease::OutCirc)
                  .SetUpdate(true)
                  .OnComplete(std::move(ended));
  // One tick per eighth of a turn, slowing with the wheel; then it falls back.
  const int ticks = turns * kSlots + slot;
  const engine::WeakRef<GameObject> pointer(bar);
  // The value counts ticks. Its duration comes from the tick count and kPointerTickSeconds, not
  // from `seconds`, so changing one does not change the other.
  tweenSelectBar = engine::Tweens::Value(
                       0.0f, static_cast<float>(ticks),
                       [pointer](float v) {
                         // The fractional part makes a sawtooth: at 2.25 the pointer is a quarter
                         // of the way through its swing, and at 3 it drops back to zero.
                         SetRotation(pointer.Get(), kPointerSwing * (v - std::floor(v)));
                       },
                       static_cast<double>(ticks) * kPointerTickSeconds, bar)
                       .SetEase(engine::Ease::OutCirc)
                       .SetUpdate(true)
                       .OnComplete([pointer] {
                         GameObject* live = pointer.Get();
                         if (live == nullptr) return;
                         // The count ends on a whole number, which leaves the pointer at zero, so
                         // it is raised to the full swing once more to fall back visibly.
                         SetRotation(live, kPointerSwing);
                         engine::Tweens::LocalRotateZ(live, 0, kPointerTickSeconds)
                             .SetEase(engine::Ease::Linear)
                             .SetUpdate(true);
                       });
  // Starts together with the slowing motion, not at the landing; the loop sound was stopped above.
  SoundSFX::Play(kEndClip);
  return true;
}

SpinWheel::View SpinWheel::Build(GameObject* parent, Vec2 at, float radius, const std::string& face) {
  // The design must be known before the images below ask for names starting with "wheel/".
  RegisterDesigns();
  View view;
  GameObject* holder = w::Box("Wheel", parent, at, {radius * 2, radius * 2});
  w::Icon("Shadow", holder, {0, -8}, {radius * 2 + 16, radius * 2 + 16}, "ui/circle")
      ->SetColor({0.2f, 0.1f, 0.05f, 0.35f});
  // Only the body turns. The shadow and the pointer hang on the holder beside it and stay in
  // place.
  view.body = w::Box("rouletteBody", holder, {0, 0}, {radius * 2, radius * 2});
  view.body->AddComponent<engine::Image>("wheel/" + face)->raycastTarget = false;
  for (int i = 0; i < kSlots; ++i) {
    const float a = static_cast<float>(i) * kSlotDegrees * std::numbers::pi_v<float> / 180.0f;
    const float r = radius * 0.6f;
    GameObject* slot = w::Box("Slot" + std::to_string(i), view.body, {r * std::sin(a), r * std::cos(a)},
                              {radius * 0.55f, radius * 0.55f});
    // Tilts each slot so that its top faces the rim. When StopAt brings slot i to the top, the two
    // rotations cancel and its contents stand upright.
    SetRotation(slot, -static_cast<float>(i) * kSlotDegrees);
    view.slots.push_back(slot);
  }
  view.pointer = w::Box("selectBar", holder, {0, radius - 6}, {56, 70});
  view.pointer->AddComponent<engine::Image>("wheel/pointer")->raycastTarget = false;
  return view;
}

void SpinWheel::RegisterDesigns() {
  // Checked first because every Build call comes through here, while one registration is enough.
  if (!engine::SpriteSet::HasDesign("wheel")) engine::SpriteSet::RegisterDesign("wheel", ResolveWheel);
}

// Widens the background by 100 on each side unless the layout is wider than it is high; a square
// one is widened too. The vertical offsets are kept.
void SpinWheel::FitBackground(engine::RectTransform* background, float& shown) {
  if (background == nullptr) return;
  const float inset = engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight() ? 0.0f : 100.0f;
  // `shown` is the caller's memory of the last inset applied, so repeated calls cost little. If it
  // starts at 0, a first call in landscape leaves the offsets as they were.
  if (inset == shown) return;
  shown = inset;
  const Vec2 min = background->OffsetMin();
  const Vec2 max = background->OffsetMax();
  background->SetOffsetMin({-inset, min.y});
  background->SetOffsetMax({inset, max.y});
}
