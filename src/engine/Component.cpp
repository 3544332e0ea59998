/*
 * Carries out a component's changes of state: enabling, sleeping, update order and routines. The
 * setters return early when nothing changes, and store the new value before they call the World,
 * which is handed only the component and so has to find the value there.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() {
  if (registered_) World::Get().Unregister(this);
}

// The base hooks: the class has none of its own, so it leaves the walk.
void Component::Update() {
  ownUpdate_ = false;
  World::Get().NoteNoOwnHook(this, false);
  World::Get().Relist(this);
}

void Component::LateUpdate() {
  ownLateUpdate_ = false;
  World::Get().NoteNoOwnHook(this, true);
  World::Get().Relist(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().Relist(this);
  // Before Awake, or on an inactive object, only the flag and the lists change here; no hook runs.
  if (gameObject_ == nullptr || !gameObject_->ActiveInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    // Set before the hook, so that an OnEnable which disables its own component still gets the
    // matching OnDisable, run before OnEnable returns.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->ActiveInHierarchy() && !IsDestroying();
}

void Component::SetAsleep(bool asleep) {
  if (asleep_ == asleep) return;
  asleep_ = asleep;
  World::Get().Relist(this);
  // The hook runs after the relisting, and only on waking, not on falling asleep.
  if (!asleep) Woken();
}

void Component::SetUpdateOrder(int order) {
  if (order == updateOrder_) return;
  updateOrder_ = order;
  World::Get().Reorder(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (gameObject_ == nullptr || !gameObject_->ActiveInHierarchy() || IsDestroying()) {
    Log::Warning("routine not started: component's object is inactive: " +
                 (gameObject_ != nullptr ? gameObject_->Name() : std::string("?")));
    // The routine is dropped unstarted and the caller gets an empty handle.
    return {};
  }
  return Routines::Start(std::move(routine), this, gameObject_, nullptr);
}

void Component::StopAllRoutines() { Routines::StopOwnedBy(this); }

}  // namespace engine
