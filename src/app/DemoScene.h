#pragma once
// A demonstration board drawn from the procedural sprite set: every chip
// colour with every special kind, a row of blocks, jelly, milk and walls, a
// title, goal icons and a button, with particles, a trail and a line. The
// start command shows it until the game's own scenes arrive. Tapping a chip
// makes it bounce.
#include "engine/Scene.h"

class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  // Registers Build under kName.
  static void Register();
  static void Build(engine::Scene& scene);
  // The board's cell pitch and centre, in world units (one per design pixel).
  static constexpr float kPitch = 68;
  static constexpr float kBoardY = -20;
};
