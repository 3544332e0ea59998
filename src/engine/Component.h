#pragma once
// A behaviour attached to a GameObject. The frame loop calls the hooks:
// Awake once when first active, OnEnable/OnDisable with the active state,
// Start before the first Update, then Update and LateUpdate every frame,
// OnDestroy when it goes.
#include <array>
#include <cstdint>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lower runs earlier in Update and LateUpdate; equal orders run in creation order.
  int UpdateOrder() const { return updateOrder_; }
  void SetUpdateOrder(int order);
  uint64_t CreationSerial() const { return serial_; }

  // Routines started here stop when this component is destroyed or its
  // object is deactivated, destroyed or returned to its pool.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false); sent only
  // on a change, to every active and enabled component.
  virtual void OnApplicationPause(bool pause) { (void)pause; }
  // The run is ending; sent once, before the last scene goes.
  virtual void OnApplicationQuit() {}

 protected:
  Component();
  // A component whose Update has nothing to do until something wakes it
  // leaves the update walk meanwhile; it takes its place again when woken.
  void SetAsleep(bool asleep);
  bool Asleep() const { return asleep_; }
  // Called when it wakes, however it was woken.
  virtual void Woken() {}

 private:
  // The frame loop leaves a component out of its walks once it finds that
  // the class has no Update (or LateUpdate) of its own: these mark that.
  // Private, so an override cannot call them and be left out.
  virtual void Update();
  virtual void LateUpdate();

  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool registered_ = false;
  bool live_ = false;  // registered, active and enabled, as of the last Relist
  bool ownUpdate_ = true;
  bool asleep_ = false;
  bool ownLateUpdate_ = true;
  std::array<bool, 3> listed_{};  // in the world's start, update and late lists
  bool reorderPending_ = false;  // its new order waits for the next sort
  int updateOrder_ = 0;
  int sortedOrder_ = 0;  // the order its place in the update list was sorted by
  uint64_t serial_ = 0;
};

}  // namespace engine
