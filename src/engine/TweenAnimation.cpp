/*
 * Builds one tween from the component's fields and keeps its handle in tween_, through which the
 * other methods pause, finish or kill it. Restart makes the tween; Play and Complete fall back on
 * it when none is alive, and disabling or destroying the component kills it.
 */
#include "engine/TweenAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void TweenAnimation::Start() {
  started_ = true;
  // A Play before the first frame may have started the tween already; it then runs on instead of
  // starting over.
  if (autoPlay && !tween_.IsActive()) Restart();
}

void TweenAnimation::OnEnable() {
  // Does nothing before Start has run, so that fields set after AddComponent are in place for the
  // first Restart.
  if (started_ && autoPlay) Restart();
}

void TweenAnimation::OnDisable() { tween_.Kill(); }

void TweenAnimation::OnDestroy() { tween_.Kill(); }

IColorable* TweenAnimation::FindColorable() const {
  // Looked up at play time: the look may be added after this component.
  auto* c = gameObject()->GetComponent<IColorable>();
  if (c == nullptr) Log::Warning("fade animation without a colourable component: " + gameObject()->Name());
  return c;
}

void TweenAnimation::Restart() {
  tween_.Kill();
  GameObject* go = gameObject();
  switch (animationType) {
    case TweenAnimationType::LocalMove:
      tween_ = Tweens::LocalMove(go, to, duration).From(from);
      break;
    case TweenAnimationType::Scale:
      tween_ = Tweens::Scale(go, to, duration).From(from);
      break;
    case TweenAnimationType::LocalRotateZ:
      tween_ = Tweens::LocalRotateZ(go, toValue, duration).From(fromValue);
      break;
    case TweenAnimationType::Fade:
      if (IColorable* c = FindColorable()) tween_ = Tweens::Fade(c, toValue, duration).From(fromValue);
      break;
  }
  // The weak reference makes a completion after the component is gone do nothing. For a fade
  // without a colourable, tween_ is still a dead or empty handle, and the setters below have no
  // effect.
  WeakRef<TweenAnimation> self(this);
  tween_.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetUpdate(unscaled).OnComplete([self] {
    if (TweenAnimation* a = self.Get(); a != nullptr && a->onComplete) a->onComplete();
  });
}

void TweenAnimation::Play() {
  if (tween_.IsActive()) {
    tween_.Play();
  } else {
    Restart();
  }
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::ResetToBeginning() {
  tween_.Kill();
  GameObject* go = gameObject();
  switch (animationType) {
    case TweenAnimationType::LocalMove:
      go->SetLocalPosition(from);
      break;
    case TweenAnimationType::Scale:
      go->SetLocalScale(from);
      break;
    case TweenAnimationType::LocalRotateZ: {
      Vec3 e = go->LocalEulerAngles();
      e.z = fromValue;
      go->SetLocalEulerAngles(e);
      break;
    }
    case TweenAnimationType::Fade:
      if (IColorable* c = FindColorable()) {
        Color col = c->GetColor();
        col.a = fromValue;
        c->SetColor(col);
      }
      break;
  }
}

void TweenAnimation::Complete() {
  // A finished tween is dead, so a new one is made to jump to the end, and onComplete runs again.
  if (!tween_.IsActive()) Restart();
  tween_.Complete();
}

}  // namespace engine
