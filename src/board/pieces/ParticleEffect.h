#pragma once
// Carried by an effect object with a particle system: on its first frame it
// puts the particles on the template's drawing layer and, unless told not
// to, destroys the object once the particles have lived out (duration plus
// start lifetime). The object is destroyed, not returned to a pool.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

class ParticleEffect : public engine::Component {
 public:
  bool killAfterLifetime = true;
  // The object's particle system, found on the first frame.
  engine::ParticleSystem* ps = nullptr;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  void Start() override;

 private:
  engine::Routine Kill();
};
