#pragma once
// A named object in the tree: transform, active flag, sorting, components
// and children. Parents own their children; scenes own the roots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UiChanges.h"

namespace engine {

class LayoutGroup;
class Scene;

namespace detail {

// A component as a T: the answer of dynamic_cast, kept by the component's own
// class, since a class's bases never change. Every class met keeps its answer
// (an open table; nothing is pushed out), so a lookup costs a load or two and
// a compare; only a class not seen yet, or one past a full table, asks
// dynamic_cast.
template <class T>
struct ComponentCast {
  static T* Of(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else {
      if (c == nullptr) return nullptr;
      // (The address is taken into a pointer first: GCC 12 folds a cast of
      // `&typeid(*c)` straight to an integer into the static type's.)
      const std::type_info* type = &typeid(*c);
      const Entry* e = Find(type, c);
      if (e == nullptr) return dynamic_cast<T*>(c);
      if (!e->is) return nullptr;
      if constexpr (requires(Component* p) { static_cast<T*>(p); })
        return static_cast<T*>(c);
      else  // an interface beside Component: the step to it is fixed by the class too
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e->offset);
    }
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    bool is = false;
    std::ptrdiff_t offset = 0;
  };
  static constexpr size_t kSlots = 256;  // SlotOf keeps the top 8 bits
  // The type_info records lie side by side: a multiplicative hash spreads them.
  static size_t SlotOf(const std::type_info* type) {
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >>
                               56);
  }
  // The class's entry, made on its first ask; nullptr when the table is full.
  static const Entry* Find(const std::type_info* type, Component* c) {
    size_t i = SlotOf(type);
    for (size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots) {
      Entry& e = table[i];
      if (e.type == type) return &e;
      if (e.type == nullptr) {
        T* t = dynamic_cast<T*>(c);
        e = {type, t != nullptr, t != nullptr ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0};
        return &e;
      }
    }
    return nullptr;
  }
  inline static std::array<Entry, kSlots> table{};
};

}  // namespace detail

// `c` as a T, or nullptr: dynamic_cast's answer, through the class memo.
template <class T>
T* As(Component* c) {
  return detail::ComponentCast<T>::Of(c);
}

class GameObject : public Object {
 public:
  // A new object under `parent`, or a root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A new root of the given scene.
  static GameObject* CreateIn(std::string name, Scene& scene);

  // Destruction happens at the end of the frame (after `delay` scaled seconds when given).
  static void Destroy(Object* object, double delay = 0);
  // Destroys now. Not for use on an object whose code is running.
  static void DestroyImmediate(Object* object);
  // Moves a root object to the scene that is never unloaded.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  // --- transform (2D with a z for depth; rotation is Euler degrees, z is the 2D angle)
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    const bool moved = !(p == localPosition_);
    localPosition_ = p;
    TransformChanged(moved);
  }
  Vec3 Position() const { return positionKnown_ ? position_ : WorkOutPosition(); }
  void SetPosition(Vec3 p);
  Vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    const bool moved = !(e == localEuler_);
    localEuler_ = e;
    TransformChanged(moved);
  }
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    const bool moved = !(s == localScale_);
    localScale_ = s;
    TransformChanged(moved);
  }
  Vec3 LossyScale() const;
  // Wakes `sleeper` (Component::SetAsleep(false)), once, at the next change
  // that may move this object's world place: its own transform, a parent's,
  // or a new parent. A component asleep on where things stand asks this.
  void WakeOnMove(Component* sleeper);
  // Counts the changes that may have moved this object: its own, and a
  // parent's while its world position is kept (Position() keeps it).
  uint64_t Moves() const { return moves_; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // --- hierarchy
  GameObject* Parent() const { return parent_; }
  // Keeps the world position unless told otherwise. A null parent makes it a root of its scene.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return children_.at(index).get(); }
  // A direct child by name, or a path such as "Panel/Button"; nullptr when absent.
  GameObject* FindChild(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const GameObject* ancestor) const;
  Scene* GetScene() const { return scene_; }
  // The layout group on this object (it sets itself), told when a child
  // comes, goes, moves among its siblings or is switched on or off.
  LayoutGroup* OwnLayoutGroup() const { return layoutGroup_; }
  void SetOwnLayoutGroup(LayoutGroup* group) { layoutGroup_ = group; }

  // --- active state
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- sorting and layer
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (hitTargets_ != 0 && layer != layer_) UiChanges::Reordered();
    layer_ = layer;
  }

  // --- UI hit targets: the enabled graphics that take rays at and below
  // this object (UiHitLists). A move, a resize, a new parent, a new place
  // among its siblings or a new layer of an object that holds any may change
  // what a pointer ray hits, and marks UiChanges; the same change of an
  // object holding none cannot, and marks nothing.
  void CountHitTargets(int delta);
  bool HoldsHitTargets() const { return hitTargets_ != 0; }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = detail::ComponentCast<T>::Of(c.get()); t != nullptr && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = detail::ComponentCast<T>::Of(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return FirstInChildren<T>(includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- routines hosted by this object (they stop when it is deactivated or destroyed)
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Detach();
  void UpdateActiveInHierarchy(bool parentActive);
  // The set, order or activity of the children changed.
  void ChildrenChanged() const;
  // This one's place or its parents' changed: the world positions kept of
  // it and of everything under it are stale. `moved` is false when a setter
  // wrote the value already there (a ray hits as before).
  void TransformChanged(bool moved = true);
  Vec3 WorkOutPosition() const;
  void OnBecameActive();
  void OnBecameInactive();
  void RunDestroyHooks();

  // The first that CollectInChildren would list, without walking on.
  template <class T>
  T* FirstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (const auto& c : components_)
      if (T* t = detail::ComponentCast<T>::Of(c.get()); t != nullptr && !c->IsDestroying()) return t;
    for (const auto& child : children_)
      if (T* t = child->FirstInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* t = detail::ComponentCast<T>::Of(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  // Position() as last worked out, the same float steps each time, kept
  // until this object or one above it moves.
  mutable Vec3 position_{};
  mutable bool positionKnown_ = false;
  // Some object under this one may keep its world position: a move has
  // those to forget. Set up the parents whenever one is kept.
  mutable bool knownBelow_ = false;
  uint64_t moves_ = 0;
  // The components to wake at the next move (WakeOnMove). This object's
  // position is kept while any waits, so a parent's move reaches it.
  std::vector<WeakRef<Component>> wakeOnMove_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  LayoutGroup* layoutGroup_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed in a scene
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  int layer_ = 0;
  int hitTargets_ = 0;
};

}  // namespace engine
