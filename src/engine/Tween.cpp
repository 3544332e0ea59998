/*
 * Moves values over time, alone or in sequences. A factory builds a core, Register stamps its
 * starting clock reading and lists it in the shared registry, and the handle then sets it up. Each
 * pass of UpdateAll turns the clock into a position for every running tween outside a sequence;
 * StepInBody or Goto shows that position and fires the callbacks passed on the way. A sequence
 * drives its children through Goto in the same manner. Killed tweens are only marked, and leave
 * the registry at the end of a pass, so callbacks may make or kill tweens meanwhile.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/CaughtException.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// --- eases

namespace {

// With this value OutBack peaks at about 1.1, near t = 0.58, before it settles on 1.
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of one steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75;
// each later one dips to its added constant (0.75, 0.9375, 0.984375) and comes back up to 1.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// Both ends are returned exactly, as some curves miss them: InExpo would give 2^-10 at t = 0.
// Between the ends the Back and Elastic eases leave the range 0 to 1, so callers that index by the
// result must clamp it.
float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the swing is widened by 1.525 to keep the overshoot
      // at about a tenth of the way.
      const float s = kBack * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    // The In form is the Out form turned about: 1 - Out(1 - t).
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(10 - 20 * t);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: {
      // A shift of a quarter period puts the sine at -1 when t is 1, so the curve arrives at
      // exactly 1. OutElastic uses the same shift to leave from 0.
      const float s = kElasticPeriod / 4;
      return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / kElasticPeriod);
    }
    case Ease::OutElastic: {
      const float s = kElasticPeriod / 4;
      return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
    }
    case Ease::InOutElastic: {
      const float s = kElasticPeriodInOut / 4;
      // u runs from -1 to 1. At u = 0 the wave is -1, so both halves give 0.5 and join there.
      const float u = 2 * t - 1;
      const float wave = std::sin((u - s) * 2 * kPi / kElasticPeriodInOut);
      if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
      return 0.5f * std::exp2(-10 * u) * wave + 1;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = t - 1;
      return 1 + 16 * u * u * u * u * u;
    }
  }
  // An ease value without a case above moves evenly.
  return t;
}

namespace detail {
namespace {

constexpr double kEps = Time::kEpsilon;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Arithmetic of the tweened value types.
float Plus(float a, float b) { return a + b; }
Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Minus(float a, float b) { return a - b; }
Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Times(float a, float s) { return a * s; }
Vec3 Times(Vec3 a, float s) { return a * s; }
Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
float Snap(float v) { return std::round(v); }
Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Channels are not rounded: between 0 and 1 that would leave only full and none.
Color Snap(Color v) { return v; }

double Now(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::TimeSinceStart(); }

}  // namespace

// The state and the playing rules that value, path and sequence tweens share. `position` tells
// where the tween stands; Goto moves it, splits the move into stretches of single loops and hands
// each to RenderLoop, the part a subclass supplies. A core that is killed or dead is Gone and
// shows nothing more.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // What every frame's step reads comes first, together: the tweens lie
  // apart on the heap, and the ids and the end callbacks, read only when set
  // or at an end, stood between these fields.
  // --- set up by the handle
  double duration = 0;  // one loop
  double delay = 0;
  // -1 repeats without end, which needs a duration above 0; a tween of no duration plays once
  // whatever this says.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  bool guarded = false;
  // Set while this tween is part of the count in Registry::targets, so that its share is taken
  // back just once.
  bool targetCounted = false;
  // --- running state
  bool killed = false;
  bool dead = false;    // taken out of its sequence (its target went)
  bool nested = false;  // driven by a sequence
  bool paused = false;
  bool started = false;   // delay passed, start values read
  bool rendered = false;  // position holds a shown state
  bool complete = false;
  // Completion asked for from inside the tween's own step; UpdateAll carries it out afterwards.
  bool completeRequested = false;
  // How many Goto or StepInBody calls of this tween are on the stack.
  int busy = 0;
  int completedLoops = 0;
  double anchor = 0;  // clock reading that position 0 stands for
  // Time run up to the pause. Play sets the anchor back by this much, so the time spent paused
  // does not count.
  double pausedElapsed = 0;
  double position = 0;  // delay and loops included
  TweenCore* parent = nullptr;
  // --- set up by the handle
  GameObject* target = nullptr;
  // What the setter touches, by its place in the liveness table (a look into
  // one small table, not into a life token's own block); gone means the
  // tween dies.
  uint32_t guardSlot = 0, guardGeneration = 0;
  std::function<void()> onUpdate;
  std::optional<std::string> stringId;
  std::optional<int> intId;
  std::function<void()> onStart, onStepComplete, onComplete, onKill;

  virtual bool IsSequence() const { return false; }
  virtual void Startup() {}
  // Shows loop `loop` moving from local time `from` to `to` (backwards when to < from).
  virtual void RenderLoop(long long loop, double from, double to, bool inclusive) = 0;
  virtual void RewindChildren() {}
  // MakeFrom and the FromValue calls answer false where a tween has no such value; the handle
  // turns that into a warning.
  virtual bool MakeFrom() { return false; }
  virtual bool FromValue(float) { return false; }
  virtual bool FromValue(Vec3) { return false; }
  virtual bool FromValue(Color) { return false; }
  virtual void RelativeChanged() {}

  bool Gone() const { return killed || dead; }
  bool GuardLost() const { return guarded && !Object::Lives(guardSlot, guardGeneration); }
  bool Infinite() const { return loops < 0 && duration > 0; }
  int LoopCount() const { return duration > 0 ? std::max(loops, 1) : 1; }
  // Three loops of 0.5 s make 1.5; endless tweens give infinity, which the clamps in Goto then let
  // through.
  double BodyDuration() const {
    return Infinite() ? kInf : static_cast<double>(LoopCount()) * std::max(duration, 0.0);
  }
  double FullDuration() const { return delay + BodyDuration(); }

  struct Place {
    long long loop;
    double local;
  };
  // Splits a time without delay into a loop and a time within it. With three loops of 0.5, a body
  // of 1.2 is loop 2 at 0.2, and 1.0 is the start of loop 2 rather than the end of loop 1. The
  // added kEps lets a reading a hair under a boundary count as on it.
  Place Locate(double body) const {
    if (duration <= 0) return {0, 0};
    if ((loops == 0 || loops == 1) && duration < kInf) {
      // One loop: the loop number is 0 whatever floor gives, which only
      // decides whether the end is reached; k * duration is then +0.
      if ((body + kEps) / duration >= 1) return {0, duration};
      return {0, std::clamp(body, 0.0, duration)};
    }
    long long k = static_cast<long long>(std::floor((body + kEps) / duration));
    if (k < 0) k = 0;
    // The very end belongs to the last loop: 1.5 in that example is loop 2 at 0.5, not the start
    // of a loop 3.
    if (!Infinite() && k >= LoopCount()) return {LoopCount() - 1, duration};
    return {k, std::clamp(body - static_cast<double>(k) * duration, 0.0, duration)};
  }

  void Goto(double pos);
  // Goto's most common case taken the short way: a started tween of one
  // loop, shown before, moving on inside its body. False, with nothing
  // changed, for any other case.
  bool StepInBody(double pos);

 private:
  void Forward(Place from, Place to, bool inclusive);
  void Backward(Place from, Place to);
};

namespace {

struct Registry {
  std::vector<std::shared_ptr<TweenCore>> tweens;  // creation order
  // Tweens per object, those inside sequences included. An object without tweens has no entry, so
  // KillTarget, IsTweening and the destroy listener can tell from one look.
  std::unordered_map<const GameObject*, int> targets;
  // The destroy listener is added once, with the first tween, and this stays set through Reset.
  bool listening = false;
  int quiet = 0;  // rewinds show values without callbacks
};

Registry& R() {
  // Never destroyed: static teardown order must not matter.
  static Registry* r = new Registry;
  return *r;
}

void Fire(const std::function<void()>& fn) {
  if (!fn || R().quiet > 0) return;
  std::function<void()> copy = fn;  // the callback may replace itself
  // A throwing callback is reported and swallowed, so the step under way and the tweens after it
  // still run.
  try {
    copy();
  } catch (...) {
    CaughtException::Report("a tween's callback");
  }
}

void CountTarget(TweenCore& t, GameObject* go) {
  Registry& r = R();
  // The old target's share goes back before the new one is counted, so a change of target keeps
  // both counts right. An entry that reaches 0 is erased, for callers test only whether one
  // exists.
  if (t.targetCounted) {
    auto it = r.targets.find(t.target);
    if (it != r.targets.end() && --it->second <= 0) r.targets.erase(it);
  }
  t.target = go;
  t.targetCounted = go != nullptr;
  if (go != nullptr) ++r.targets[go];
}

void ReleaseTarget(TweenCore& t) {
  if (t.targetCounted) {
    Registry& r = R();
    auto it = r.targets.find(t.target);
    if (it != r.targets.end() && --it->second <= 0) r.targets.erase(it);
  }
  t.targetCounted = false;
  t.target = nullptr;
}

}  // namespace

// --- value tweens

// How a value tween reads and writes its value: through two stored calls,
// or (for the transform tweens) straight on the object.
template <class T>
struct CallAccess {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T Get() const { return getter(); }
  void Set(T v) const { setter(v); }
};

// The member functions are template arguments, so each property gets a type of its own and is
// called without a stored std::function.
template <Vec3 (GameObject::*Read)() const, void (GameObject::*Write)(Vec3)>
struct PropertyAccess {
  GameObject* go;
  Vec3 Get() const { return (go->*Read)(); }
  void Set(Vec3 v) const { (go->*Write)(v); }
};

// One axis (0 x, 1 y, 2 z) of a vector property.
template <Vec3 (GameObject::*Read)() const, void (GameObject::*Write)(Vec3)>
struct AxisAccess {
  GameObject* go;
  int axis;
  float& Pick(Vec3& v) const { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
  float Get() const {
    Vec3 v = (go->*Read)();
    return Pick(v);
  }
  // The whole vector is read again on each write and only one axis replaced. That lets MoveX and
  // MoveY run together on one object without undoing each other.
  void Set(float f) const {
    Vec3 v = (go->*Read)();
    Pick(v) = f;
    (go->*Write)(v);
  }
};

struct AlphaAccess {
  IColorable* colorable;
  float Get() const { return colorable->GetColor().a; }
  // Red, green and blue are taken fresh each time, so a fade keeps colour changes made while it
  // runs.
  void Set(float a) const {
    Color c = colorable->GetColor();
    c.a = a;
    colorable->SetColor(c);
  }
};

struct ColorAccess {
  IColorable* colorable;
  Color Get() const { return colorable->GetColor(); }
  void Set(Color c) const { colorable->SetColor(c); }
};

// Moves one value between `start` and `end`, reached through Access. `to` is what the caller asked
// for; the two ends are worked out from it in Startup, or at once by From().
template <class T, class Access = CallAccess<T>>
class ValueTween final : public TweenCore {
 public:
  Access access;
  T to{};
  T start{};
  T end{};
  // The start given by From(value), used in place of the current value.
  std::optional<T> fixedStart;
  bool fromCurrent = false;  // From(): start and end were fixed at the call

  void Startup() override {
    // Without From() the ends are settled only now, after the delay, so the tween sets out from
    // whatever the value has become. A relative one with start 3 and `to` 2 ends at 5.
    if (fromCurrent) return;
    start = fixedStart ? *fixedStart : access.Get();
    end = relative ? Plus(start, to) : to;
  }

  void RenderLoop(long long loop, double, double local, bool) override;

  // Turns the tween round: the current value becomes the end and the value jumps to the start
  // right away, before any delay. At 10 with `to` 4 it jumps to 4 and runs back to 10; when
  // relative it jumps to 14. A lost guard still answers true, as the kind of tween was right.
  bool MakeFrom() override {
    if (GuardLost()) return true;
    end = access.Get();
    fromCurrent = true;
    RelativeChanged();
    return true;
  }
  void RelativeChanged() override {
    // Other tweens read `relative` in Startup; only after From() must the start be worked out and
    // shown anew.
    if (!fromCurrent || GuardLost()) return;
    start = relative ? Plus(end, to) : to;
    access.Set(start);
  }
  bool FromValue(float v) override { return SetFixedStart(v); }
  bool FromValue(Vec3 v) override { return SetFixedStart(v); }
  bool FromValue(Color v) override { return SetFixedStart(v); }

 private:
  template <class U>
  bool SetFixedStart(U v) {
    // Only a value of the tween's own type fits; another type compiles to a plain false.
    if constexpr (std::is_same_v<T, U>) {
      fixedStart = v;
      // This undoes an earlier From(), so Startup works out `end` from `to` again.
      fromCurrent = false;
      if (!GuardLost()) access.Set(v);
      return true;
    } else {
      return false;
    }
  }
};

void KillCore(TweenCore& t);

// Ends a tween whose guarded object is gone. Inside a sequence it is only marked dead, and its
// onKill waits until the sequence itself is killed; on its own it is killed at once.
void Lose(TweenCore& t) {
  if (t.nested) {
    t.dead = true;
    ReleaseTarget(t);
  } else {
    KillCore(t);
  }
}

template <class T, class Access>
void ValueTween<T, Access>::RenderLoop(long long loop, double, double local, bool) {
  if (GuardLost()) {
    Lose(*this);
    return;
  }
  // Odd loops of a yoyo run back: with duration 2, local time 0.5 shows the value at 1.5.
  const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
  const double p = back ? duration - local : local;
  T base = start, top = end;
  // Each loop goes on where the last one ended. From 0 to 3, loop 2 runs from 6 to 9.
  if (loopType == LoopType::Incremental && loop > 0) {
    const T step = Minus(end, start);
    base = Plus(start, Times(step, static_cast<float>(loop)));
    top = Plus(base, step);
  }
  T v;
  // A tween of no duration lands here too and shows its end, which also keeps the division below
  // from meeting a zero.
  if (p >= duration - kEps) {
    v = top;  // exact, not base + (top - base) * 1
  } else if (p <= kEps) {
    v = base;
  } else {
    const float e = Evaluate(ease, static_cast<float>(p / duration));
    v = Plus(base, Times(Minus(top, base), e));
  }
  if (snapping) v = Snap(v);
  access.Set(v);
}

// --- punch and shake

// Swings a vector property through fixed points around its start value and
// back onto it: points[0] and points.back() are zero, the start itself.
// Between two points it eases out; the tween's own ease warps the time.
template <class Access>
class PathTween final : public TweenCore {
 public:
  Access access;
  std::vector<Vec3> points;
  Vec3 start{};

  // Read once, when the delay has passed; the points are offsets from this value, so each loop
  // swings around the same place.
  void Startup() override { start = access.Get(); }

  void RenderLoop(long long loop, double, double local, bool) override {
    if (GuardLost()) {
      Lose(*this);
      return;
    }
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double p = back ? duration - local : local;
    Vec3 v = start;  // exact at both ends
    if (p > kEps && p < duration - kEps && points.size() >= 2) {
      const float segments = static_cast<float>(points.size() - 1);
      // The clamp is needed because an overshooting ease would index outside the points. With five
      // points and a warped time of 0.6, f is 2.4: segment 2, eased from 0.4 to 0.64 of its way.
      const float f = std::clamp(Evaluate(ease, static_cast<float>(p / duration)), 0.0f, 1.0f) * segments;
      // At f equal to the segment count this gives the last segment with e = 1, not a read past
      // the points.
      const size_t k = std::min(static_cast<size_t>(f), points.size() - 2);
      const float e = Evaluate(Ease::OutQuad, f - static_cast<float>(k));
      v = Plus(start, Plus(points[k], Times(Minus(points[k + 1], points[k]), e)));
    }
    if (snapping) v = Snap(v);
    access.Set(v);
  }
};

// --- sequences

class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    double at;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };
  std::vector<Entry> entries;  // by position, insertion order among equals
  // Where the latest tween was put, for Join. Callbacks and appended intervals leave it as it is.
  double lastInsertAt = 0;

  bool IsSequence() const override { return true; }

  void Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    at = std::max(at, 0.0);
    // Measured before the tween is moved into its entry.
    const double end = at + (tween ? tween->FullDuration() : 0.0);
    // upper_bound goes past entries at the same time, so equals keep the order they were added in.
    auto it = std::upper_bound(entries.begin(), entries.end(), at,
                               [](double a, const Entry& e) { return a < e.at; });
    entries.insert(it, Entry{at, std::move(tween), std::move(callback)});
    duration = std::max(duration, end);
  }

  // Children may have been given a longer delay or more loops, or a child sequence more entries,
  // since they were added. The length is measured again here; the places of the entries stay.
  void Startup() override {
    for (const auto& e : entries)
      if (e.tween) duration = std::max(duration, e.at + e.tween->FullDuration());
  }

  void RenderLoop(long long loop, double from, double to, bool inclusive) override {
    if (GuardLost()) {
      Lose(*this);
      return;
    }
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    // On a yoyo's way back the time line is mirrored: with duration 3, a step from 0.5 to 1 goes
    // from 2.5 down to 2 and takes the second branch.
    const double bf = back ? duration - from : from;
    const double bt = back ? duration - to : to;
    if (bt >= bf) {
      // Entries go in time order, and a callback may kill the sequence, hence Gone() each round.
      // The references into `entries` hold because a started sequence accepts no changes.
      for (size_t i = 0; i < entries.size() && !Gone(); ++i) {
        const Entry& e = entries[i];
        if (e.callback) {
          const bool reached = e.at <= bt + kEps;
          // A callback at 1 fires in the step from 0.5 to 1 and is counted as passed in the step
          // from 1 to 1.5.
          const bool passed = e.at <= bf + kEps;
          if (reached && (!passed || inclusive)) Fire(e.callback);  // inclusive: a loop starts at 0
        } else if (e.tween && !e.tween->Gone()) {
          const double len = e.tween->FullDuration();
          // Children touched by any part of the step are moved, so one that a long frame jumps
          // right over still lands on its end.
          if (e.at <= bt + kEps && e.at + len >= bf - kEps)
            e.tween->Goto(std::clamp(bt - e.at, 0.0, len));
        }
      }
    } else {
      // Backwards the later entries are undone first, so where two tweens share a property the
      // earlier one has the last word.
      for (size_t i = entries.size(); i-- > 0 && !Gone();) {
        const Entry& e = entries[i];
        if (e.callback) {
          // A callback right at the turning point has just fired on the way forward, so bf itself
          // is left out.
          if (e.at >= bt - kEps && e.at < bf - kEps) Fire(e.callback);
        } else if (e.tween && !e.tween->Gone() && e.tween->started) {
          const double len = e.tween->FullDuration();
          if (e.at <= bf + kEps && e.at + len >= bt - kEps)
            e.tween->Goto(std::clamp(bt - e.at, 0.0, len));
        }
      }
    }
  }

  // A restarted loop starts from the children's start values.
  void RewindChildren() override {
    // Going back is not playing: the children show their start values with Fire silenced. The last
    // child goes first, so a property moved by several ends at the start value of the earliest.
    ++R().quiet;
    for (size_t i = entries.size(); i-- > 0;) {
      const auto& t = entries[i].tween;
      if (t && !t->Gone() && t->started) t->Goto(0);
    }
    --R().quiet;
    for (const auto& e : entries)
      if (e.tween) {
        // The children's next Goto now counts as a first showing, so they can complete again.
        // `started` stays set, so the start values of the first loop are kept and onStart does not
        // fire again.
        e.tween->rendered = false;
        e.tween->complete = false;
        e.tween->completedLoops = 0;
      }
  }
};

// --- playing

void TweenCore::Goto(double pos) {
  if (Gone()) return;
  // Counts down on every way out. CompleteCore reads the count to tell that it was called from
  // within this step.
  struct Busy {
    int& n;
    explicit Busy(int& c) : n(c) { ++n; }
    ~Busy() { --n; }
  } busyGuard(busy);

  pos = std::clamp(pos, 0.0, FullDuration());
  const bool fresh = !rendered;
  const double prev = position;
  rendered = true;
  position = pos;

  if (pos < delay - kEps) {
    // Back inside the delay (a sequence playing backwards): show the start.
    if (started && !fresh && prev >= delay - kEps) {
      Backward(Locate(prev - delay), Locate(0));
      if (!Gone()) Fire(onUpdate);
    }
    return;
  }
  if (!started) {
    // Set first, so a sequence is closed to changes before its onStart runs. Startup comes before
    // onStart, so a value changed in that callback does not move the start.
    started = true;
    Startup();
    Fire(onStart);
    if (Gone()) return;
  }
  // On the first showing, or when coming out of the delay, the move begins at body time 0 and
  // includes it, so a sequence's callbacks at 0 fire.
  const bool entering = fresh || prev < delay - kEps;
  const double body = pos - delay;
  const double prevBody = entering ? 0.0 : prev - delay;
  const double total = BodyDuration();
  // Staying at the end must not fire onComplete a second time.
  const bool wasDone = !entering && prevBody >= total - kEps;

  if (body >= prevBody) {
    Forward(entering ? Place{0, 0} : Locate(prevBody), Locate(body), entering);
  } else {
    Backward(Locate(prevBody), Locate(body));
  }
  if (Gone()) return;
  Fire(onUpdate);
  if (Gone()) return;
  if (body >= total - kEps) {
    if (!wasDone) {
      complete = true;
      completedLoops = LoopCount();
      Fire(onStepComplete);
      if (Gone()) return;
      Fire(onComplete);
    }
  } else {
    // Moved back off the end, the tween may complete once more.
    complete = false;
  }
}

// Does by hand what Goto would do for this case, with the same callback order; a change to the one
// needs the same change in the other.
bool TweenCore::StepInBody(double pos) {
  if (Gone() || !rendered || !started || (loops != 0 && loops != 1) || !(duration > 0) || !(duration < kInf))
    return false;
  // One loop: FullDuration() is delay + duration, Locate gives loop 0.
  pos = std::clamp(pos, 0.0, delay + duration);
  const double prev = position;
  // Moves backwards, and moves that begin inside the delay, need Goto's handling.
  if (pos < prev || prev < delay - kEps) return false;
  struct Busy {
    int& n;
    explicit Busy(int& c) : n(c) { ++n; }
    ~Busy() { --n; }
  } busyGuard(busy);
  position = pos;
  const double body = pos - delay;
  const double prevBody = prev - delay;
  const bool wasDone = prevBody >= duration - kEps;
  // The rounding of Locate's one-loop case, so both ways show the same value.
  const auto local = [this](double at) {
    return (at + kEps) / duration >= 1 ? duration : std::clamp(at, 0.0, duration);
  };
  RenderLoop(0, local(prevBody), local(body), false);
  // True although the tween is gone: the step was made, and UpdateAll must not make it again by
  // Goto.
  if (Gone()) return true;
  Fire(onUpdate);
  if (Gone()) return true;
  if (body >= duration - kEps) {
    if (!wasDone) {
      complete = true;
      completedLoops = 1;
      Fire(onStepComplete);
      if (Gone()) return true;
      Fire(onComplete);
    }
  } else {
    complete = false;
  }
  return true;
}

// A move over several loops is shown loop by loop. With duration 1, going from loop 0 at 0.8 to
// loop 2 at 0.3 shows 0.8 to 1, then a whole loop 1, then 0 to 0.3, with onStepComplete after each
// of the first two.
void TweenCore::Forward(Place from, Place to, bool inclusive) {
  if (from.loop == to.loop) {
    RenderLoop(to.loop, from.local, to.local, inclusive);
    return;
  }
  RenderLoop(from.loop, from.local, duration, inclusive);
  if (Gone()) return;
  completedLoops = static_cast<int>(from.loop + 1);
  Fire(onStepComplete);
  for (long long j = from.loop + 1; j <= to.loop && !Gone(); ++j) {
    // A yoyo carries on from where its children stand. Other loops begin anew: children are
    // rewound, and callbacks at time 0 count as not yet fired.
    const bool restart = loopType != LoopType::Yoyo;
    if (restart) RewindChildren();
    const bool last = j == to.loop;
    RenderLoop(j, 0, last ? to.local : duration, restart);
    if (Gone() || last) return;
    completedLoops = static_cast<int>(j + 1);
    Fire(onStepComplete);
  }
}

// Loops are walked down to the target one without onStepComplete, and the count of finished loops
// goes back with them.
void TweenCore::Backward(Place from, Place to) {
  if (from.loop == to.loop) {
    RenderLoop(to.loop, from.local, to.local, false);
  } else {
    RenderLoop(from.loop, from.local, 0, false);
    for (long long j = from.loop - 1; j >= to.loop && !Gone(); --j)
      RenderLoop(j, duration, j == to.loop ? to.local : 0, false);
  }
  completedLoops = static_cast<int>(to.loop);
}

namespace {

void KillNested(TweenCore& t) {
  if (t.killed) return;
  // Marked before anything else, so a Kill from inside onKill returns at once. The children go
  // first, then the tween's own onKill, which unlike the other callbacks is not silenced by
  // `quiet`.
  t.killed = true;
  ReleaseTarget(t);
  if (t.IsSequence())
    for (auto& e : static_cast<SequenceCore&>(t).entries)
      if (e.tween) KillNested(*e.tween);
  // Moved out so that it runs once, and what it captured is let go with this call.
  std::function<void()> fn = std::move(t.onKill);
  t.onKill = nullptr;
  if (!fn) return;
  try {
    fn();
  } catch (...) {
    CaughtException::Report("a tween's kill callback");
  }
}

void CompleteCore(TweenCore& t) {
  if (t.killed) return;
  if (t.busy > 0) {  // inside one of its own callbacks: finish after this step
    t.completeRequested = true;
    // Finishing here would run Goto inside Goto; UpdateAll sees the request when the step is over.
    return;
  }
  // An endless tween finishes the loop it is in: with duration 1 and position 2.4 that is loop 2,
  // so `loops` becomes 3 and the end lies at 3.
  if (t.Infinite()) {
    const auto at = t.Locate(std::max(0.0, t.position - t.delay));
    t.loops = static_cast<int>(std::min<long long>(at.loop + 1, std::numeric_limits<int>::max()));
  }
  t.Goto(t.FullDuration());
  KillCore(t);
}

// Takes the tweens of `target` out of a sequence (recursively); the number taken.
int DropNested(SequenceCore& s, const GameObject* target, bool complete) {
  // The entries stay in place, with their tweens marked dead, so the sequence keeps its length and
  // simply shows nothing for them.
  int n = 0;
  for (size_t i = 0; i < s.entries.size(); ++i) {
    // A handle of its own keeps the tween alive through the callbacks below.
    std::shared_ptr<TweenCore> c = s.entries[i].tween;
    if (!c || c->Gone()) continue;
    if (c->target == target) {
      if (complete) c->Goto(c->FullDuration());
      c->dead = true;
      KillNested(*c);
      ++n;
    } else if (c->IsSequence()) {
      n += DropNested(static_cast<SequenceCore&>(*c), target, complete);
    }
  }
  return n;
}

void OnObjectDestroyed(GameObject* go) {
  Registry& r = R();
  // Stops as soon as no tween counts this object. Tweens inside sequences are skipped here and
  // reached through the sequence that holds them.
  for (size_t i = 0; i < r.tweens.size() && r.targets.count(go) > 0; ++i) {
    std::shared_ptr<TweenCore> t = r.tweens[i];
    if (t->killed || t->nested) continue;
    if (t->target == go) {
      KillCore(*t);
    } else if (t->IsSequence()) {
      DropNested(static_cast<SequenceCore&>(*t), go, false);
    }
  }
}

void Register(const std::shared_ptr<TweenCore>& t) {
  Registry& r = R();
  if (!r.listening) {
    World::Get().AddDestroyListener(OnObjectDestroyed);
    r.listening = true;
  }
  // Position 0 is the moment of making, on the clock the tween follows.
  t->anchor = Now(t->unscaled);
  r.tweens.push_back(t);
}

// `target` is what KillTarget and object destruction match; `guardObject` is what the setter
// writes to. They may differ, as with a component and its object, and either may be null.
template <class T, class Access>
Tween MakeWith(Access access, T to, double duration, GameObject* target, const Object* guardObject) {
  auto t = std::make_shared<ValueTween<T, Access>>();
  t->access = std::move(access);
  t->to = to;
  t->duration = std::max(duration, 0.0);
  if (guardObject != nullptr) {
    t->guardSlot = guardObject->LifeSlot();
    t->guardGeneration = guardObject->LifeGeneration();
    t->guarded = true;
  }
  CountTarget(*t, target);
  Register(t);
  return Tween(t);
}

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T to, double duration,
           GameObject* target, const Object* guardObject) {
  return MakeWith<T>(CallAccess<T>{std::move(getter), std::move(setter)}, to, duration, target, guardObject);
}

template <class T>
Tween MakeFromTo(T from, T to, std::function<void(T)> setter, double duration, GameObject* target) {
  // The getter gives back the fixed start, so Startup needs no special case. Nothing is written
  // before the first step, unlike From(value).
  return Make<T>([from] { return from; }, std::move(setter), to, duration, target, nullptr);
}

template <class Pred>
int KillWhere(Pred match, bool complete) {
  Registry& r = R();
  int n = 0;
  // Walked by index because callbacks may add tweens and so move the list. Nothing is erased here,
  // so no entry is skipped.
  for (size_t i = 0; i < r.tweens.size(); ++i) {
    std::shared_ptr<TweenCore> t = r.tweens[i];
    if (t->killed || t->nested || !match(*t)) continue;
    if (complete) {
      CompleteCore(*t);
    } else {
      KillCore(*t);
    }
    ++n;
  }
  return n;
}

void ForgetTargets(TweenCore& t) {
  // Counts are not taken back one by one, as Reset empties the whole table. Being marked killed
  // makes handles still held read as inactive; no callback fires.
  t.targetCounted = false;
  t.target = nullptr;
  t.killed = true;
  if (t.IsSequence())
    for (auto& e : static_cast<SequenceCore&>(t).entries)
      if (e.tween) ForgetTargets(*e.tween);
}

}  // namespace

void KillCore(TweenCore& t) {
  if (t.killed) return;
  KillNested(t);
}

}  // namespace detail

using detail::SequenceCore;
using detail::TweenCore;

// --- handle

namespace {

// A nested tween's time comes from its sequence, so stopping or pausing it through its own handle
// would have nothing to act on.
bool WarnNested(const TweenCore& t, const char* what) {
  if (!t.nested) return false;
  Log::Warning(std::string("tween ") + what + " ignored: the tween is driven by its sequence");
  return true;
}

}  // namespace

Tween& Tween::SetDelay(double seconds) {
  if (auto c = Lock()) c->delay = std::max(seconds, 0.0);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Lock()) c->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    // An endless child would make the sequence's own length infinite. A count of 0 is taken as 1
    // below.
    if (loops < 0 && c->nested) {
      Log::Warning("a tween inside a sequence cannot loop without end; it plays once");
      loops = 1;
    }
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = Lock(); c && c->unscaled != unscaled) {
    // The time already run is carried over to the other clock: 0.4 elapsed with the new clock at
    // 10 gives an anchor of 9.6, and the value does not jump.
    const double elapsed = c->paused ? c->pausedElapsed : detail::Now(c->unscaled) - c->anchor;
    c->unscaled = unscaled;
    c->anchor = detail::Now(unscaled) - elapsed;
  }
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto c = Lock()) c->stringId = std::move(id);
  return *this;
}

Tween& Tween::SetId(int id) {
  if (auto c = Lock()) c->intId = id;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  // Changes which object's kill or destruction ends the tween; the guard on what the setter
  // touches stays as it was.
  if (auto c = Lock(); c && !c->Gone()) detail::CountTarget(*c, target);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = Lock(); c && c->relative != relative) {
    c->relative = relative;
    c->RelativeChanged();
  }
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (auto c = Lock()) c->snapping = snapping;
  return *this;
}

Tween& Tween::From() {
  if (auto c = Lock(); c && !c->Gone() && !c->MakeFrom()) Log::Warning("From() needs a value tween");
  return *this;
}

Tween& Tween::From(float value) {
  if (auto c = Lock(); c && !c->Gone() && !c->FromValue(value))
    Log::Warning("From(float) on a tween of another value type");
  return *this;
}

Tween& Tween::From(Vec3 value) {
  if (auto c = Lock(); c && !c->Gone() && !c->FromValue(value))
    Log::Warning("From(Vec3) on a tween of another value type");
  return *this;
}

Tween& Tween::From(Color value) {
  if (auto c = Lock(); c && !c->Gone() && !c->FromValue(value))
    Log::Warning("From(Color) on a tween of another value type");
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto c = Lock()) c->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = Lock()) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto c = Lock()) c->onKill = std::move(fn);
  return *this;
}

// With `complete` the tween first jumps to its end and fires the callbacks on the way; otherwise
// the value stays where it is. Either way onKill follows.
void Tween::Kill(bool complete) {
  auto c = Lock();
  if (!c || c->Gone() || WarnNested(*c, "Kill")) return;
  if (complete) {
    detail::CompleteCore(*c);
  } else {
    detail::KillCore(*c);
  }
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
  auto c = Lock();
  if (!c || c->Gone() || c->paused || WarnNested(*c, "Pause")) return;
  c->pausedElapsed = detail::Now(c->unscaled) - c->anchor;
  c->paused = true;
}

void Tween::Play() {
  auto c = Lock();
  if (!c || c->Gone() || !c->paused || WarnNested(*c, "Play")) return;
  c->anchor = detail::Now(c->unscaled) - c->pausedElapsed;
  c->paused = false;
}

bool Tween::IsActive() const {
  auto c = Lock();
  return c && !c->Gone();
}

bool Tween::IsPlaying() const {
  auto c = Lock();
  // A tween still waiting out its delay counts as playing.
  return c && !c->Gone() && !c->paused && !c->complete;
}

double Tween::Elapsed(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0;
  const double body = std::max(0.0, c->position - c->delay);
  // With loops of 1 s, a body time of 2.3 gives 0.3. On a yoyo's way back this still counts up.
  return includeLoops ? body : c->Locate(body).local;
}

double Tween::Duration(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0;
  // The delay is in neither figure, and an endless tween gives infinity for the whole.
  return includeLoops ? c->BodyDuration() : c->duration;
}

int Tween::CompletedLoops() const {
  auto c = Lock();
  return c ? c->completedLoops : 0;
}

GameObject* Tween::Target() const {
  auto c = Lock();
  return c && !c->Gone() ? c->target : nullptr;
}

// --- sequence handle

namespace {

std::shared_ptr<SequenceCore> OpenSequence(const std::shared_ptr<TweenCore>& c) {
  if (!c || c->Gone() || !c->IsSequence()) return nullptr;
  // RenderLoop holds references into the entries while callbacks run; an insert could move them.
  if (c->started) {
    Log::Warning("a sequence cannot change once it runs");
    return nullptr;
  }
  return std::static_pointer_cast<SequenceCore>(c);
}

void AddChild(const std::shared_ptr<SequenceCore>& s, double at, const std::shared_ptr<TweenCore>& c) {
  if (!s) return;
  if (!c || c->Gone() || c->nested) {
    Log::Warning("only a living tween outside any sequence can be put into a sequence");
    return;
  }
  // Walks up the parents, so a sequence can go neither into itself nor into one it already holds.
  for (const TweenCore* p = s.get(); p != nullptr; p = p->parent)
    if (p == c.get()) {
      Log::Warning("a sequence cannot hold itself");
      return;
    }
  if (c->loops < 0) {
    Log::Warning("a tween inside a sequence cannot loop without end; it plays once");
    c->loops = 1;
  }
  // From here UpdateAll skips the tween and drops it from the registry, and the sequence's entry
  // keeps it alive. Its play state starts over, so it reads its start value when its turn comes.
  c->nested = true;
  c->parent = s.get();
  // Play is refused for nested tweens, so a pause left on could not be taken off again.
  c->paused = false;
  c->started = false;
  c->rendered = false;
  c->position = 0;
  s->Add(at, c, nullptr);
  s->lastInsertAt = std::max(at, 0.0);
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  // The sequence's duration is the end of everything so far, trailing intervals included.
  if (auto s = OpenSequence(Lock())) AddChild(s, s->duration, tween.Lock());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // Starts together with the tween added last: after appending A (1 s) and B, a joined C begins at
  // 1 beside B.
  if (auto s = OpenSequence(Lock())) AddChild(s, s->lastInsertAt, tween.Lock());
  return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
  if (auto s = OpenSequence(Lock())) AddChild(s, atSeconds, tween.Lock());
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  // A gap needs no entry; a longer duration pushes later appends back and counts towards the
  // length.
  if (auto s = OpenSequence(Lock())) s->duration += std::max(seconds, 0.0);
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (auto s = OpenSequence(Lock()); s && seconds > 0) {
    // Everything moves by the same amount, so the order holds and Join still finds the last
    // tween's new place.
    for (auto& e : s->entries) e.at += seconds;
    s->duration += seconds;
    s->lastInsertAt += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto s = OpenSequence(Lock()); s && fn) s->Add(s->duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> fn) {
  if (auto s = OpenSequence(Lock()); s && fn) s->Add(atSeconds, nullptr, std::move(fn));
  return *this;
}

// --- factories

namespace {

bool Missing(const void* p, const char* what) {
  if (p != nullptr) return false;
  // Logs the tween's name, and the caller then returns an empty handle.
  Log::Warning(std::string(what) + " tween not made: no object");
  return true;
}

template <Vec3 (GameObject::*Get)() const, void (GameObject::*Set)(Vec3)>
Tween Vec3Tween(GameObject* go, Vec3 to, double duration, const char* what) {
  if (Missing(go, what)) return {};
  return detail::MakeWith<Vec3>(detail::PropertyAccess<Get, Set>{go}, to, duration, go, go);
}

// One axis (0 x, 1 y, 2 z) of a vector property.
template <Vec3 (GameObject::*Get)() const, void (GameObject::*Set)(Vec3)>
Tween AxisTween(GameObject* go, float to, double duration, int axis, const char* what) {
  if (Missing(go, what)) return {};
  return detail::MakeWith<float>(detail::AxisAccess<Get, Set>{go, axis}, to, duration, go, go);
}

// A colourable that is a component goes with its object.
void OwnerOf(IColorable* c, GameObject*& target, const Object*& guard) {
  // A colourable that is no component leaves both null: nothing ends the tween when the colourable
  // goes, so it must outlive the tween or the tween must be killed first.
  target = nullptr;
  guard = nullptr;
  if (auto* comp = dynamic_cast<Component*>(c)) {
    target = comp->gameObject();
    guard = comp;
  }
}

}  // namespace

Tween Tweens::Move(GameObject* go, Vec3 to, double d) {
  return Vec3Tween<&GameObject::Position, &GameObject::SetPosition>(go, to, d, "Move");
}
Tween Tweens::MoveX(GameObject* go, float to, double d) {
  return AxisTween<&GameObject::Position, &GameObject::SetPosition>(go, to, d, 0, "MoveX");
}
Tween Tweens::MoveY(GameObject* go, float to, double d) {
  return AxisTween<&GameObject::Position, &GameObject::SetPosition>(go, to, d, 1, "MoveY");
}
Tween Tweens::LocalMove(GameObject* go, Vec3 to, double d) {
  return Vec3Tween<&GameObject::LocalPosition, &GameObject::SetLocalPosition>(go, to, d, "LocalMove");
}
Tween Tweens::LocalMoveX(GameObject* go, float to, double d) {
  return AxisTween<&GameObject::LocalPosition, &GameObject::SetLocalPosition>(go, to, d, 0, "LocalMoveX");
}
Tween Tweens::LocalMoveY(GameObject* go, float to, double d) {
  return AxisTween<&GameObject::LocalPosition, &GameObject::SetLocalPosition>(go, to, d, 1, "LocalMoveY");
}
Tween Tweens::Rotate(GameObject* go, Vec3 euler, double d) {
  // Angles are blended number by number, not along the shorter way: from 350 to 10 the object
  // turns back through 180.
  return Vec3Tween<&GameObject::EulerAngles, &GameObject::SetEulerAngles>(go, euler, d, "Rotate");
}
Tween Tweens::LocalRotate(GameObject* go, Vec3 euler, double d) {
  return Vec3Tween<&GameObject::LocalEulerAngles, &GameObject::SetLocalEulerAngles>(go, euler, d,
                                                                                     "LocalRotate");
}
Tween Tweens::RotateZ(GameObject* go, float degrees, double d) {
  return AxisTween<&GameObject::EulerAngles, &GameObject::SetEulerAngles>(go, degrees, d, 2, "RotateZ");
}
Tween Tweens::LocalRotateZ(GameObject* go, float degrees, double d) {
  return AxisTween<&GameObject::LocalEulerAngles, &GameObject::SetLocalEulerAngles>(go, degrees, d, 2,
                                                                                     "LocalRotateZ");
}
Tween Tweens::Scale(GameObject* go, Vec3 to, double d) {
  return Vec3Tween<&GameObject::LocalScale, &GameObject::SetLocalScale>(go, to, d, "Scale");
}
Tween Tweens::Scale(GameObject* go, float to, double d) { return Scale(go, Vec3{to, to, to}, d); }

Tween Tweens::Fade(IColorable* colorable, float alpha, double d) {
  if (Missing(colorable, "Fade")) return {};
  GameObject* target;
  const Object* guard;
  OwnerOf(colorable, target, guard);
  return detail::MakeWith<float>(detail::AlphaAccess{colorable}, alpha, d, target, guard);
}

Tween Tweens::ColorTo(IColorable* colorable, Color to, double d) {
  if (Missing(colorable, "ColorTo")) return {};
  GameObject* target;
  const Object* guard;
  OwnerOf(colorable, target, guard);
  return detail::MakeWith<Color>(detail::ColorAccess{colorable}, to, d, target, guard);
}

Tween Tweens::Value(std::function<float()> getter, std::function<void(float)> setter, float to,
                    double d, GameObject* target) {
  // No guard is set, so whatever the two calls touch must last as long as the tween. A target, if
  // given, ends it when that object is destroyed.
  return detail::Make<float>(std::move(getter), std::move(setter), to, d, target, nullptr);
}
Tween Tweens::Value(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                    double d, GameObject* target) {
  return detail::Make<Vec3>(std::move(getter), std::move(setter), to, d, target, nullptr);
}
Tween Tweens::Value(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    double d, GameObject* target) {
  return detail::Make<Color>(std::move(getter), std::move(setter), to, d, target, nullptr);
}
Tween Tweens::Value(float from, float to, std::function<void(float)> setter, double d,
                    GameObject* target) {
  return detail::MakeFromTo<float>(from, to, std::move(setter), d, target);
}
Tween Tweens::Value(Vec3 from, Vec3 to, std::function<void(Vec3)> setter, double d,
                    GameObject* target) {
  return detail::MakeFromTo<Vec3>(from, to, std::move(setter), d, target);
}
Tween Tweens::Value(Color from, Color to, std::function<void(Color)> setter, double d,
                    GameObject* target) {
  return detail::MakeFromTo<Color>(from, to, std::move(setter), d, target);
}

// --- punch and shake factories

namespace {

// Swings of a punch or shake: about `vibrato` a second, at least two.
int SwingCount(double duration, int vibrato) {
  // Ten a second for 0.5 s make 5. The lower bound of 2 keeps the n - 1 in the decay above zero,
  // and the upper one bounds the list of points.
  const double n = std::round(std::max(vibrato, 1) * std::max(duration, 0.0));
  return static_cast<int>(std::clamp(n, 2.0, 10000.0));
}

// Out to the punch, then back and forth with a shrinking swing; elasticity
// 0 never goes behind the start, 1 swings as far back as forth.
std::vector<Vec3> PunchPoints(Vec3 punch, double duration, int vibrato, float elasticity) {
  const int n = SwingCount(duration, vibrato);
  const float el = std::clamp(elasticity, 0.0f, 1.0f);
  // One point more than the swings; the first and last stay zero, so the path leaves from the
  // start value and returns to it.
  std::vector<Vec3> points(static_cast<size_t>(n) + 1, Vec3{});
  for (int k = 1; k < n; ++k) {
    // With n = 4 and elasticity 0.5 the points are the punch times 0, 1, -1/3, 1/3 and 0.
    const float decay = 1.0f - static_cast<float>(k - 1) / static_cast<float>(n - 1);
    points[static_cast<size_t>(k)] = k % 2 == 1 ? punch * decay : punch * (-decay * el);
  }
  return points;
}

// Each swing goes roughly opposite the last (randomness in degrees off the
// opposite), shrinking to nothing. Drawn from the cosmetic source: a shake
// never changes play.
std::vector<Vec3> ShakePoints(Vec3 strength, double duration, int vibrato, float randomness) {
  const int n = SwingCount(duration, vibrato);
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  Random& rnd = Random::Cosmetic();
  std::vector<Vec3> points(static_cast<size_t>(n) + 1, Vec3{});
  float angle = rnd.Range(0.0f, 360.0f);
  constexpr float kDeg = 3.14159265358979f / 180;
  for (int k = 1; k < n; ++k) {
    // A spread of 0 swings back and forth on one line; 180 lets the next swing go any way.
    if (k > 1) angle += 180 + rnd.Range(-spread, spread);
    // z gets an angle of its own for each swing and does not follow the back and forth of x and y.
    const float depth = rnd.Range(0.0f, 360.0f);
    const float decay = 1.0f - static_cast<float>(k - 1) / static_cast<float>(n - 1);
    points[static_cast<size_t>(k)] = Vec3{std::cos(angle * kDeg) * strength.x, std::sin(angle * kDeg) * strength.y,
                                          std::cos(depth * kDeg) * strength.z} *
                                     decay;
  }
  return points;
}

template <Vec3 (GameObject::*Get)() const, void (GameObject::*Set)(Vec3)>
Tween PathOn(GameObject* go, std::vector<Vec3> points, double duration, const char* what) {
  if (Missing(go, what)) return {};
  using Access = detail::PropertyAccess<Get, Set>;
  auto t = std::make_shared<detail::PathTween<Access>>();
  t->access = Access{go};
  t->points = std::move(points);
  t->duration = std::max(duration, 0.0);
  // PathTween already eases between its points; the default OutQuad on top would crowd the swings
  // into the first part.
  t->ease = Ease::Linear;
  t->guardSlot = go->LifeSlot();
  t->guardGeneration = go->LifeGeneration();
  t->guarded = true;
  detail::CountTarget(*t, go);
  detail::Register(t);
  return Tween(t);
}

}  // namespace

Tween Tweens::PunchPosition(GameObject* go, Vec3 punch, double d, int vibrato, float elasticity) {
  return PathOn<&GameObject::LocalPosition, &GameObject::SetLocalPosition>(
      go, PunchPoints(punch, d, vibrato, elasticity), d, "PunchPosition");
}
Tween Tweens::PunchScale(GameObject* go, Vec3 punch, double d, int vibrato, float elasticity) {
  return PathOn<&GameObject::LocalScale, &GameObject::SetLocalScale>(go, PunchPoints(punch, d, vibrato, elasticity),
                                                                     d, "PunchScale");
}
Tween Tweens::ShakePosition(GameObject* go, double d, Vec3 strength, int vibrato, float randomness) {
  // Asked before the points are made, so a missing object draws no random numbers.
  if (Missing(go, "ShakePosition")) return {};
  return PathOn<&GameObject::LocalPosition, &GameObject::SetLocalPosition>(
      go, ShakePoints(strength, d, vibrato, randomness), d, "ShakePosition");
}
Tween Tweens::ShakeScale(GameObject* go, double d, Vec3 strength, int vibrato, float randomness) {
  if (Missing(go, "ShakeScale")) return {};
  return PathOn<&GameObject::LocalScale, &GameObject::SetLocalScale>(go, ShakePoints(strength, d, vibrato, randomness),
                                                                     d, "ShakeScale");
}

// Its clock runs from here. While empty it has no length and would be finished by the next
// UpdateAll, so it must be filled before that.
engine::Sequence Tweens::Sequence() {
  auto s = std::make_shared<SequenceCore>();
  s->ease = Ease::Linear;
  detail::Register(s);
  return engine::Sequence(s);
}

Tween Tweens::DelayedCall(double seconds, std::function<void()> fn, bool unscaled) {
  engine::Sequence s = Sequence();
  // The callback sits at the very end of the interval, so it fires in the step that completes the
  // sequence. With no delay, or a negative one, that is the next update.
  s.AppendInterval(seconds).AppendCallback(std::move(fn));
  s.SetUpdate(unscaled);
  return s;
}

// --- registry

int Tweens::KillTarget(const GameObject* target, bool complete) {
  detail::Registry& r = detail::R();
  // Most calls for objects without tweens end here, without a walk through the list.
  if (target == nullptr || r.targets.count(target) == 0) return 0;
  int n = 0;
  for (size_t i = 0; i < r.tweens.size(); ++i) {
    std::shared_ptr<TweenCore> t = r.tweens[i];
    if (t->killed || t->nested) continue;
    if (t->target == target) {
      if (complete) {
        detail::CompleteCore(*t);
      } else {
        detail::KillCore(*t);
      }
      ++n;
    } else if (t->IsSequence()) {
      // A sequence aimed elsewhere loses only this object's tweens and plays on; each one taken
      // out counts.
      n += detail::DropNested(static_cast<SequenceCore&>(*t), target, complete);
    }
  }
  return n;
}

int Tweens::KillId(const std::string& id, bool complete) {
  return detail::KillWhere([&id](const TweenCore& t) { return t.stringId && *t.stringId == id; }, complete);
}

int Tweens::KillId(int id, bool complete) {
  return detail::KillWhere([id](const TweenCore& t) { return t.intId && *t.intId == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return detail::KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const GameObject* target) {
  // Paused tweens and those inside a sequence count as well.
  return target != nullptr && detail::R().targets.count(target) > 0;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (const auto& t : detail::R().tweens)
    if (!t->killed && !t->nested) ++n;
  return n;
}

// One pass over the tweens in the order they were made: each is moved to where its clock stands,
// and killed when it has completed, so a finished tween cannot be played again.
void Tweens::UpdateAll() {
  detail::Registry& r = detail::R();
  // Tweens made during the pass wait for the next one.
  const size_t n = r.tweens.size();
  for (size_t i = 0; i < n && i < r.tweens.size(); ++i) {
    // The list only grows during the pass (entries leave after it), so the
    // tween outlives this step without a copy of its handle.
    TweenCore* t = r.tweens[i].get();
    if (t->killed || t->nested || t->paused) continue;
    // Asked before the step, as Startup reads the object.
    if (t->GuardLost()) {
      detail::KillCore(*t);
      continue;
    }
    const double at = detail::Now(t->unscaled) - t->anchor;
    if (!t->StepInBody(at)) t->Goto(at);
    if (t->killed) continue;
    // The step is over and `busy` is back at 0, so a completion asked for in a callback can run
    // now.
    if (t->completeRequested) {
      t->completeRequested = false;
      detail::CompleteCore(*t);
    } else if (t->complete) {
      detail::KillCore(*t);
    }
  }
  // Erased only now, since the loop relies on fixed indexes. Tweens put into a sequence leave too,
  // as their sequence holds them.
  std::erase_if(r.tweens, [](const auto& t) { return t->killed || t->nested; });
}

void Tweens::Reset() {
  detail::Registry& r = detail::R();
  // Marked first, because handles may outlive the list; no onKill or other callback runs.
  for (auto& t : r.tweens) detail::ForgetTargets(*t);
  r.tweens.clear();
  r.targets.clear();
  r.quiet = 0;
}

}  // namespace engine
