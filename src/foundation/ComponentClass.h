#pragma once
// A component as a T, by its class: the answer of dynamic_cast, kept for
// every class seen. A class's bases never change, so an answer never goes
// stale, and nothing is pushed out: a walk over chips, sprites and effects
// of a few dozen classes asks dynamic_cast once per class, where the object
// lookups' small memo can lose two classes that share a slot to each other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

template <class T>
class ComponentClass {
 public:
  static T* Of(engine::Component* c) {
    if (c == nullptr) return nullptr;
    const std::type_info* type = &typeid(*c);
    size_t i = SlotOf(type);
    for (size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots) {
      Entry& e = table_[i];
      if (e.type == type) return e.is ? static_cast<T*>(c) : nullptr;
      if (e.type == nullptr) {
        T* t = dynamic_cast<T*>(c);
        e = {type, t != nullptr};
        return t;
      }
    }
    return dynamic_cast<T*>(c);  // more classes than slots: ask every time
  }

  // GetComponentsInChildren<T>() of `go` (active objects only), appended to
  // `out`: the same depth-first walk, this object first, its components in
  // order, then its children in order; only the class test differs.
  static void InChildren(const engine::GameObject& go, std::vector<T*>& out) {
    if (!go.ActiveInHierarchy()) return;
    for (const auto& c : go.Components())
      if (T* t = Of(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    for (size_t i = 0; i < go.ChildCount(); ++i) InChildren(*go.Child(i), out);
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  static constexpr size_t kSlots = 256;
  static size_t SlotOf(const std::type_info* type) {
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >>
                               56);
  }
  inline static std::array<Entry, kSlots> table_{};
};
