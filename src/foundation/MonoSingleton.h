#pragma once
// Base of the app-lifetime manager components: T derives from
// MonoSingleton<T>. Every T made registers itself as the instance (the last
// one wins; an earlier one stays alive). Instance() returns the registered
// live one, else an active T found in the loaded scenes, else a new T on a
// nameless holder in the never-unloaded scene.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (MonoSingleton* live = instance.Get()) return static_cast<T*>(live);
    // With no T alive there is nothing to look for in the scenes.
    T* found = alive > 0 ? engine::SceneManager::FindObjectOfType<T>() : nullptr;
    instance = found;
    if (found != nullptr) return found;
    // Straight into the never-unloaded scene, so no other scene comes into being for it.
    engine::GameObject* holder = engine::GameObject::CreateIn("", engine::SceneManager::Persistent());
    return holder->AddComponent<T>();
  }
  // The registered live one, or nullptr; makes none.
  static T* Existing() { return static_cast<T*>(instance.Get()); }

 protected:
  // Registering here rather than in Awake also counts a T attached to an
  // inactive object, and derived classes may override Awake freely.
  MonoSingleton() {
    instance = this;
    ++alive;
  }
  ~MonoSingleton() override { --alive; }

 private:
  // A weak handle, so a destroyed instance reads as none.
  inline static engine::WeakRef<MonoSingleton> instance;
  // How many Ts exist; it follows the objects, so the engine reset leaves it at 0.
  inline static int alive = 0;
};
