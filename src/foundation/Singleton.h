#pragma once
// Base of plain single-instance objects: T derives from Singleton<T> and
// Instance() makes the one T on first use.
#include <memory>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!s_Instance) s_Instance = std::make_unique<T>();
    return *s_Instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  inline static std::unique_ptr<T> s_Instance;
};
