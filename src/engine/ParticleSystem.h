#pragma once
// A simple particle emitter. While playing it emits `burstCount` particles
// at the start of each cycle of `duration` seconds and `rateOverTime` per
// second; each particle flies from the object (within `shapeRadius`) in a
// direction within `spread` degrees around `emitAngle`, falls with
// `gravity`, and goes from startColor/startSize to endColor/endSize over its
// life. Particles live in world space and are drawn as small sprites.
//
// Particles move in the frame's Update by scaled time and draw their
// variations only from Random::Cosmetic(), so play never depends on them.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  // --- how it emits (world units and seconds)
  double duration = 1;
  bool loop = true;
  bool playOnAwake = true;  // starts over whenever the object becomes active
  float startLifetime = 1;
  float startSpeed = 150;
  float startSize = 14;
  float endSize = 14;
  float rateOverTime = 20;
  int burstCount = 0;
  float gravity = 0;        // downward acceleration
  float emitAngle = 90;     // degrees counter-clockwise from +x
  float spread = 360;       // full width of the emission cone in degrees
  float shapeRadius = 0;
  float randomness = 0.3f;  // speed, size and lifetime vary by up to this fraction
  float spin = 0;           // degrees per second, random sign
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  std::string sprite = "fx/spark";
  int maxParticles = 500;

  struct Particle {
    Vec3 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float sizeFactor = 1;
    float angle = 0;
    float spin = 0;
  };

  // `withChildren` also reaches the particle systems of the object's
  // descendants, inactive ones included.
  void Play(bool withChildren = true);
  // Stops emitting; particles already out live their lives.
  void Stop(bool withChildren = true);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Fast-forwards by `seconds` (from the start when `restart`) and leaves
  // the system paused there.
  void Simulate(double seconds, bool withChildren = true, bool restart = true);
  // Emits `count` particles now.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  bool IsEmitting() const;
  double SimulationTime() const { return time_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Render(DrawList& out, const Camera& camera) override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);
  void Restart();
  void Advance(double dt);
  void SpawnOne();

  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  long long cycle_ = -1;     // the last cycle whose burst went out
  double emitCarry_ = 0;     // fraction of a particle owed by the rate
  std::vector<Particle> particles_;
};

}  // namespace engine
