#include "ui/CPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// The longest step a clip takes in one frame, as the engine's frame loop caps a frame.
constexpr double kMaximumFrameTime = 1.0 / 3.0;

double StepSeconds() { return std::min(engine::Time::FixedStep(), kMaximumFrameTime); }
}  // namespace

CPanel::Clip CPanel::ScaleClip(engine::Vec3 from, engine::Vec3 to, double length, engine::Ease ease) {
  return {length, [from, to, length, ease](engine::GameObject* go, double time) {
            const float t = length > 0 ? engine::Evaluate(ease, static_cast<float>(time / length)) : 1.0f;
            go->SetLocalScale(from + (to - from) * t);
          }};
}

void CPanel::SetActive(bool a) {
  engine::GameObject* go = gameObject();
  if (go->ActiveSelf() == a) return;
  StopClip();
  const std::string& name = a ? show : hide;
  bool known = !name.empty() && clips.count(name) > 0;
  if (!name.empty() && !known) engine::Log::Warning("CPanel: " + go->Name() + " has no clip " + name);
  if (a) go->SetActive(true);
  // A panel under an inactive parent would never step its clip: it changes at once.
  if (!IsActiveAndEnabled()) known = false;
  if (a) {
    if (!known) return;
  } else if (!known) {
    go->SetActive(false);
    return;
  }
  currentClip = name;
  hiding_ = !a;
  clipTicks_ = 0;
  counted_ = true;
  ++uiAnimation;
  Wake();
  Sample();
}

void CPanel::PanelStep() {
  if (currentClip.empty()) return;
  // Time runs in whole frames of the unscaled clock, so a clip lasts the same
  // frames at any time scale.
  ++clipTicks_;
  Sample();
  const auto it = clips.find(currentClip);
  const double length = it != clips.end() ? it->second.length : 0;
  if (static_cast<double>(clipTicks_) * StepSeconds() + engine::Time::kEpsilon < length) return;
  // By the way it was started, not by its name: one clip may serve both ways.
  const bool hiding = hiding_;
  StopClip();
  if (hiding) gameObject()->SetActive(false);
}

void CPanel::Sample() {
  const auto it = clips.find(currentClip);
  if (it == clips.end() || !it->second.sample) return;
  const double time = std::min(static_cast<double>(clipTicks_) * StepSeconds(), it->second.length);
  it->second.sample(gameObject(), time);
}

void CPanel::StopClip() {
  currentClip.clear();
  if (counted_) {
    counted_ = false;
    uiAnimation = std::max(0, uiAnimation - 1);
  }
}

void CPanel::OnDisable() { StopClip(); }

void CPanel::OnDestroy() { StopClip(); }
