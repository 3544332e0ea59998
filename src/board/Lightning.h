#pragma once
// The teleport's line effect: a jagged line between two ends whose bend
// points are re-drawn `frequency` times a second from the cosmetic random
// source. It fades out and goes once either end is gone or inactive.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class LineRenderer;
}

class Lightning : public engine::Component {
 public:
  static constexpr const char* TemplateName = "Lightning";
  static constexpr const char* FadeOutAnimation = "LightningFadeOut";

  engine::WeakRef<engine::GameObject> start;
  engine::WeakRef<engine::GameObject> end;
  engine::Vec3 a{};
  engine::Vec3 b{};
  int bend = 2;
  std::vector<engine::Vec3> bendPoint;
  engine::Color color{1, 1, 1, 1};
  float distance = 0;
  float frequency = 20;
  float lastTime = -100;
  engine::LineRenderer* line = nullptr;
  std::string sortingLayer = "GameEffect";
  int sortingOrder = 20;
  bool destroing = false;

  // A copy of the template under the board's cells, one unit nearer the viewer.
  static Lightning* CreateLightning(int bend, engine::GameObject* start, engine::GameObject* end, engine::Color color);
  // The template, when the scene has none yet.
  static void RegisterTemplate();

  void Start() override;
  void Update() override;

 private:
  engine::Routine FadeOut();
};
