#pragma once
// Base of everything that lives in the object tree, with a weak handle that
// answers "does it still exist".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // Every object holds a slot of one table of generations while it lives; a
  // slot's generation moves on when its object goes. A handle that keeps
  // the slot and the generation it saw tells whether its object still lives
  // with one look into a small table. The table never starts over (not even
  // at the engine reset), so a handle kept across a reset reads as gone.
  // Objects are made and destroyed on the main thread only.
  uint32_t LifeSlot() const { return lifeSlot_; }
  uint32_t LifeGeneration() const { return lifeGeneration_; }
  static bool Lives(uint32_t slot, uint32_t generation) { return (*generations_)[slot] == generation; }

 protected:
  std::string name_;

 private:
  friend class World;
  friend class GameObject;
  uint64_t id_;
  bool destroying_ = false;
  uint32_t lifeSlot_ = 0;
  uint32_t lifeGeneration_ = 0;
  std::shared_ptr<int> life_;
  inline static std::vector<uint32_t>* generations_ = nullptr;  // made by the first object, never freed
  inline static std::vector<uint32_t>* freeSlots_ = nullptr;
};

// Non-owning handle; Get() is nullptr once the object has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
    if (object != nullptr) {
      slot_ = object->LifeSlot();
      generation_ = object->LifeGeneration();
    }
  }
  T* Get() const { return ptr_ != nullptr && Object::Lives(slot_, generation_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
  // True when this handle was taken of `object` as it lives now (no look at
  // the liveness table: a hot path renews a handle only for another object).
  bool Names(const T* object) const {
    return object == nullptr ? ptr_ == nullptr
                             : ptr_ == object && slot_ == object->LifeSlot() && generation_ == object->LifeGeneration();
  }
  void Reset() { *this = WeakRef(); }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
