#pragma once
// Value animation. (Filled in by the tween module.)
namespace engine {

class GameObject;

class Tweens {
 public:
  static void UpdateAll();
  static int KillTarget(const GameObject* target, bool complete = false);
  static void Reset();
};

}  // namespace engine
