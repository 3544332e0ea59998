#pragma once
// A teleport entry: hands a resting chip to its target cell, at most once
// per `delay`, and only when the target is empty.
#include <cstdint>

#include "engine/Component.h"

class Slot;

class SlotTeleport : public engine::Component {
 public:
  float delay = 0.15f;
  float lastTime = -10;
  Slot* slot = nullptr;
  Slot* target = nullptr;
  int32_t targetID = 0;

  void Start() override { Initialize(); }
  void Update() override { Send(); }
  void Initialize();
  // One send attempt.
  void Send();
  // x = (id - 1) mod 12, y = (id - 1) div 12 of the level's 1-based id.
  static void ConvertIDtoPosition(int id, int& x, int& y);
};
