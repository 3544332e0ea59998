#pragma once
// Base of plain single-instance objects: T derives from Singleton<T> and
// Instance() makes the one T on first use.
#include <memory>
#include <typeinfo>

#include "engine/ResetRegistry.h"

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!s_Instance) {
      s_Instance = std::make_unique<T>();
      // Engine::Reset drops it; the next use makes a fresh one.
      static const engine::ClassStateReset joined{typeid(T).name(), [] { s_Instance.reset(); }};
    }
    return *s_Instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  inline static std::unique_ptr<T> s_Instance;
};
