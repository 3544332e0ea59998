#pragma once
// Carried by an effect object whose particles sit on several objects: on its
// first frame it puts every particle system under the object (inactive ones
// included, so they draw right once shown) on the template's drawing layer.
#include <string>

#include "engine/Component.h"

class ParticleEffectIncChildren : public engine::Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  void Start() override;
};
