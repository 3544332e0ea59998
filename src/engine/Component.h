#pragma once
// A behaviour attached to a GameObject. The frame loop calls the hooks:
// Awake once when first active, OnEnable/OnDisable with the active state,
// Start before the first Update, then Update and LateUpdate every frame,
// OnDestroy when it goes.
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
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component();

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  int updateOrder_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace engine
