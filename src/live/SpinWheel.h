#pragma once
// The prize wheel both spins turn: eight slots at 45-degree steps, slot i
// clockwise from the pointer at the top, so a turn of i x 45 degrees
// brings slot i under the pointer. A spin first runs up (eight quick turns
// while the pointer rattles), then stops on the slot drawn before it began,
// easing out over its last turns while the pointer ticks slower and slower.
// Its motions run on unscaled time, as every popup's do.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SoundManager.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class SpinWheel {
 public:
  static constexpr int kSlots = 8;
  static constexpr float kSlotDegrees = 45;
  static constexpr float kSpinUpDegrees = 2880;
  static constexpr double kSpinUpSeconds = 1.0;
  static constexpr double kStartDelay = 0.01;
  static constexpr float kPointerSwing = -36;
  static constexpr double kPointerSwingSeconds = 1.0 / 64;
  static constexpr int kPointerSwings = 64;
  static constexpr double kPointerTickSeconds = 1.0 / 16;
  static constexpr const char* kLoopClip = "PV_Lobby_wheel_loop";
  static constexpr const char* kEndClip = "PV_Lobby_wheel_end";

  // What the view builder made: the turning body, the pointer and, per
  // slot, its face (a box under the body, upright at its slot).
  struct View {
    engine::GameObject* body = nullptr;
    engine::GameObject* pointer = nullptr;
    std::vector<engine::GameObject*> slots;
  };

  engine::WeakRef<engine::GameObject> rouletteBody;
  engine::WeakRef<engine::GameObject> selectBar;
  engine::Tween tweenBody;
  engine::Tween tweenSelectBar;
  std::optional<engine::SoundHandle> loopSound;

  // The slot a draw r (0 to the weights' sum - 1) lands on: the first whose
  // running sum of weights exceeds r; -1 when none does.
  static int PickSlot(std::span<const int> weights, int r);
  // One draw over the weights from the gameplay source; -1 (logged) for
  // weights that give nothing.
  static int DrawSlot(std::span<const int> weights);

  // The run-up; `ended` runs when its eight turns are done.
  void SpinUp(std::function<void()> ended);
  // The stopping turn onto `slot`; `ended` runs once it stands there.
  // False when the wheel or the pointer is gone (nothing runs).
  bool StopAt(int slot, int turns, double seconds, std::function<void()> ended);
  // Stops both motions where they stand and the wheel's sound.
  void StopRouletteTween();

  // A wheel of `radius` at `at` under `parent`: its rim and face (the
  // design "wheel/<face>"), the slot boxes and the pointer over the top.
  static View Build(engine::GameObject* parent, engine::Vec2 at, float radius, const std::string& face);
  // The wheel's faces: "wheel/free", "wheel/premium" and "wheel/season".
  static void RegisterDesigns();
  // The spin panels' background reaches 100 past each side of the popup on
  // a tall screen and none on a wide one; `shown` keeps what was last set,
  // so a frame at rest writes nothing.
  static void FitBackground(engine::RectTransform* background, float& shown);

 private:
  void ResetRotations();
};
