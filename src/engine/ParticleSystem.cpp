/*
 * Runs a particle emitter on a clock of its own. Update and Simulate both feed Advance, which ages
 * and moves the live particles, drops the expired ones, then emits new ones through Emit and
 * SpawnOne; Render only reads the result. Two flags, playing_ and paused_, hold the state, and
 * both false means stopped, in which case Play starts the clock over.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  // Without an object there is no tree to walk, so the call reaches this system alone.
  if (!withChildren || gameObject() == nullptr) {
    fn(*this);
    return;
  }
  // Systems on the object itself and below it; this one is among them.
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    // Other systems on this same object are skipped; only this one and those on descendants are
    // reached.
    if (p == this || p->gameObject() != gameObject()) {
      fn(*p);
    }
  }
}

// Leaves live particles alone, so callers that want an empty start clear them first. The -1 makes
// cycle 0 count as new, which lets the first burst out.
void ParticleSystem::Restart() {
  time_ = 0;
  cycle_ = -1;
  emitCarry_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.IsStopped()) p.Restart();
    p.playing_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(double seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& p) {
    if (restart) {
      p.particles_.clear();
      p.Restart();
    }
    const double end = p.time_ + (seconds > 0 ? seconds : 0);
    // Advance emits and moves the clock only while playing.
    p.playing_ = true;
    const double step = Time::FixedStep() > 0 ? Time::FixedStep() : 0.02;
    while (end - p.time_ > Time::kEpsilon) p.Advance(std::min(step, end - p.time_));
    p.time_ = end;
    p.playing_ = false;
    // Paused rather than stopped: Update holds the picture still, and a later Play goes on from
    // here without a Restart.
    p.paused_ = true;
  });
}

bool ParticleSystem::IsEmitting() const { return playing_ && (loop || time_ < duration); }

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  particles_.clear();
  Restart();
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
  paused_ = false;
}

// Particles beyond maxParticles are dropped, not queued; a zero or negative count does nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  Random& r = Random::Cosmetic();
  // With randomness 0.3, a draw of 0 gives a factor of 0.7 and a draw of 1 gives 1.3.
  auto vary = [&](float v) { return v * (1 + randomness * (2 * r.Value() - 1)); };
  Particle p;
  const Vec3 origin = gameObject() != nullptr ? gameObject()->Position() : Vec3{};
  const float dir = (emitAngle + spread * (r.Value() - 0.5f)) * kDegToRad;
  const float speed = vary(startSpeed);
  Vec2 offset;
  if (shapeRadius > 0) {
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    const float a = r.Value() * 360 * kDegToRad, d = shapeRadius * std::sqrt(r.Value());
    offset = {std::cos(a) * d, std::sin(a) * d};
  }
  p.position = {origin.x + offset.x, origin.y + offset.y, origin.z};
  p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
  // The floor keeps Render's age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, vary(startLifetime));
  p.sizeFactor = vary(1);
  p.angle = r.Value() * 360;
  p.spin = spin * (r.Value() < 0.5f ? -1.0f : 1.0f);
  particles_.push_back(p);
}

void ParticleSystem::Advance(double dt) {
  const float fdt = static_cast<float>(dt);
  for (Particle& p : particles_) {
    p.age += fdt;
    p.velocity.y -= gravity * fdt;
    p.position.x += p.velocity.x * fdt;
    p.position.y += p.velocity.y * fdt;
    p.angle += p.spin * fdt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Particles already out were moved above, so they finish their flight after a Stop.
  if (!playing_) return;
  const double period = duration > 0 ? duration : 1;
  if (IsEmitting()) {
    const long long cycle = static_cast<long long>(std::floor(time_ / period + Time::kEpsilon));
    // A step that jumps over several cycles still sends one burst.
    if (cycle != cycle_) {
      cycle_ = cycle;
      Emit(burstCount);
    }
    emitCarry_ += rateOverTime * dt;
    // At 20 per second and steps of 0.016 s the carry grows by 0.32; the fourth step reaches 1.28,
    // emits one and keeps 0.28.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
  }
  time_ += dt;
  // A one-shot system ends once its cycle is over and its particles are gone.
  if (!loop && time_ + Time::kEpsilon >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  if (paused_) return;
  if (!playing_ && particles_.empty()) return;
  Advance(Time::DeltaTime());
}

void ParticleSystem::Render(DrawList& out, const Camera& camera) {
  const float perPixel = camera.WorldPerPixel();
  if (perPixel <= 0 || particles_.empty() || sprite.empty()) return;
  // A mirrored object has a negative x scale, which must not give a negative size.
  const float scale = gameObject() != nullptr ? std::fabs(gameObject()->LossyScale().x) : 1;
  for (const Particle& p : particles_) {
    const float t = Clamp01(p.age / p.lifetime);
    SpriteDraw d;
    d.sprite = sprite;
    d.center = camera.WorldToScreenPoint(p.position).XY();
    const float size = Lerp(startSize, endSize, t) * p.sizeFactor * scale / perPixel;
    d.size = {size, size};
    d.angle = p.angle;
    d.color = Lerp(startColor, endColor, t);
    out.Sprite(d);
  }
}

}  // namespace engine
