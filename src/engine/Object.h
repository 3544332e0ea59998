#pragma once
// Base of everything that lives in the object tree, with a weak handle that
// answers "does it still exist".
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t InstanceId() const { return id_; }

  // True once Destroy was asked; the object goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  std::weak_ptr<void> LifeToken() const { return life_; }

 protected:
  std::string name_;

 private:
  friend class World;
  friend class GameObject;
  uint64_t id_;
  bool destroying_ = false;
  std::shared_ptr<int> life_;
};

// Non-owning handle; Get() is nullptr once the object has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
    if (object != nullptr) life_ = object->LifeToken();
  }
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
  void Reset() { *this = WeakRef(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
