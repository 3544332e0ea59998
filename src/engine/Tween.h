#pragma once
// Value animation: move, rotate, scale, fade and plain value tweens with
// delays, eases, loops, sequences and callbacks.
//
//   engine::Tweens::LocalMoveY(chip, 60, 1.2).SetEase(engine::Ease::OutBack)
//       .OnComplete([] { ... });
//
// Tweens run in the tween phase of the frame, in the order they were made; one
// made during that phase first runs in the next frame. Time is measured from
// the clock reading at creation (scaled, or unscaled with SetUpdate(true)), so
// a tween of d seconds lands exactly on its end value in the first frame at
// least d seconds later. Start values are read when the delay has passed. A
// finished tween is killed; a tween dies without completing when its target
// object is destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Ease : int {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  InCubic = 4,
  OutCubic = 5,
  InOutCubic = 6,
  InQuart = 7,
  OutQuart = 8,
  InOutQuart = 9,
  InBack = 10,
  OutBack = 11,
  InOutBack = 12,
  InBounce = 13,
  OutBounce = 14,
  InOutBounce = 15,
  InSine = 16,
  OutSine = 17,
  InOutSine = 18,
  InExpo = 19,
  OutExpo = 20,
  InOutExpo = 21,
  InCirc = 22,
  OutCirc = 23,
  InOutCirc = 24,
  InElastic = 25,
  OutElastic = 26,
  InOutElastic = 27,
  InQuint = 28,
  OutQuint = 29,
  InOutQuint = 30,
};

// The eased fraction for t in [0, 1] (t is clamped); exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

enum class LoopType : int {
  Restart = 0,      // every loop runs from the start value to the end value
  Yoyo = 1,         // every second loop runs back
  Incremental = 2,  // every loop goes on from where the last one ended
};

namespace detail {
class TweenCore;
}

// Handle of a tween. Copies share the tween; a handle outlives it safely (every
// call on a dead tween does nothing). The setters return the handle so that they
// chain; they belong right after creation, before the tween first runs.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetDelay(double seconds);
  Tween& SetEase(Ease ease);  // OutQuad unless set
  // loops: how many times it plays (-1: without end); 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled time: runs on while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  Tween& SetId(std::string id);
  Tween& SetId(int id);
  // The object the tween dies with and that KillTarget finds.
  Tween& SetTarget(GameObject* target);
  // The given end value is added to the start value.
  Tween& SetRelative(bool relative = true);
  // Values are rounded to whole units.
  Tween& SetSnapping(bool snapping = true);
  // Runs from the given end value to the current value; jumps there now.
  Tween& From();
  // Starts at this value instead of the current one; jumps there now. The value
  // must be of the tween's own type.
  Tween& From(float value);
  Tween& From(Vec3 value);
  Tween& From(Color value);

  Tween& OnStart(std::function<void()> fn);         // once, when the delay has passed
  Tween& OnUpdate(std::function<void()> fn);        // after every step that set a value
  Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
  Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop
  Tween& OnKill(std::function<void()> fn);          // when it dies, for any reason

  // Stops it for good; with complete it first jumps to the end (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end as if played out at once, runs OnComplete and dies. A tween
  // without end finishes the loop it is in.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;   // made and not yet dead
  bool IsPlaying() const;  // active and not paused
  // Seconds played, without the delay.
  double Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all of them (infinity for a tween without end).
  double Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  GameObject* Target() const;

  explicit operator bool() const { return IsActive(); }

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }
  std::weak_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, pauses and callbacks that plays as one tween. Tweens
// put into it are driven by it alone (their own Kill, Pause and Complete are
// ignored); each reads its start value when the timeline first reaches it.
class Sequence : public Tween {
 public:
  using Tween::Tween;
  Sequence& Append(const Tween& tween);                // after everything so far
  Sequence& Join(const Tween& tween);                  // with the tween added last
  Sequence& Insert(double atSeconds, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);           // pushes everything later
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double atSeconds, std::function<void()> fn);
};

class Tweens {
 public:
  // Transform tweens; the object is the target. A null object gives an empty handle.
  static Tween Move(GameObject* go, Vec3 to, double duration);  // world position
  static Tween MoveX(GameObject* go, float to, double duration);
  static Tween MoveY(GameObject* go, float to, double duration);
  static Tween LocalMove(GameObject* go, Vec3 to, double duration);
  static Tween LocalMoveX(GameObject* go, float to, double duration);
  static Tween LocalMoveY(GameObject* go, float to, double duration);
  static Tween Rotate(GameObject* go, Vec3 euler, double duration);  // world Euler degrees
  static Tween LocalRotate(GameObject* go, Vec3 euler, double duration);
  static Tween RotateZ(GameObject* go, float degrees, double duration);
  static Tween LocalRotateZ(GameObject* go, float degrees, double duration);
  static Tween Scale(GameObject* go, Vec3 to, double duration);  // local scale
  static Tween Scale(GameObject* go, float to, double duration);
  // Punch: out by `punch` from the local position (scale) and back, swinging
  // about `vibrato` times a second with a shrinking swing (elasticity 0..1:
  // how far it swings back behind the start). Shake: swings in directions
  // drawn from the cosmetic random source, each within `strength` and about
  // opposite the last (randomness: degrees off opposite, 0..180). Both end
  // exactly on the start value; the ease (Linear unless set) warps the time.
  static Tween PunchPosition(GameObject* go, Vec3 punch, double duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(GameObject* go, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  static Tween ShakePosition(GameObject* go, double duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90);
  static Tween ShakeScale(GameObject* go, double duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90);

  // Colour tweens. A colourable that is a component has its object as target.
  static Tween Fade(IColorable* colorable, float alpha, double duration);
  static Tween ColorTo(IColorable* colorable, Color to, double duration);

  // Plain value tweens, through a getter or from a given start.
  static Tween Value(std::function<float()> getter, std::function<void(float)> setter, float to,
                     double duration, GameObject* target = nullptr);
  static Tween Value(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                     double duration, GameObject* target = nullptr);
  static Tween Value(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                     double duration, GameObject* target = nullptr);
  static Tween Value(float from, float to, std::function<void(float)> setter, double duration,
                     GameObject* target = nullptr);
  static Tween Value(Vec3 from, Vec3 to, std::function<void(Vec3)> setter, double duration,
                     GameObject* target = nullptr);
  static Tween Value(Color from, Color to, std::function<void(Color)> setter, double duration,
                     GameObject* target = nullptr);

  static engine::Sequence Sequence();
  // Calls fn after the given seconds.
  static Tween DelayedCall(double seconds, std::function<void()> fn, bool unscaled = false);

  // Each returns the number of tweens killed (tweens inside sequences included).
  static int KillTarget(const GameObject* target, bool complete = false);
  static int KillId(const std::string& id, bool complete = false);
  static int KillId(int id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const GameObject* target);
  static int ActiveCount();  // living tweens outside sequences

  // The tween phase of the frame.
  static void UpdateAll();
  // Forgets every tween without running its callbacks (engine reset).
  static void Reset();
};

}  // namespace engine
