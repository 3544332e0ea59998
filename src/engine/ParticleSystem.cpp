#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  if (!withChildren || gameObject() == nullptr) {
    fn(*this);
    return;
  }
  // Systems on the object itself and below it; this one is among them.
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (p == this || p->gameObject() != gameObject()) {
      fn(*p);
    }
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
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
  // Nothing is alive to remove yet.
  ForSelfAndChildren(withChildren, [](ParticleSystem&) {});
}

void ParticleSystem::Simulate(double seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& p) {
    if (restart) p.time_ = 0;
    p.time_ += seconds > 0 ? seconds : 0;
    p.playing_ = false;
    p.paused_ = true;
  });
}

}  // namespace engine
