#pragma once
// The engine's object world: scenes, the update registry and the deferred
// work of the frame. Internal to the engine; game code uses GameObject,
// Component, SceneManager and Engine.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class World {
 public:
  static World& Get();

  // Frame phases, in the order the frame loop calls them.
  void LoadPendingScenes();
  void RunUpdates();
  void RunLateUpdates();
  void RunEndOfFrameCallbacks();
  void RunDeferredDestruction();

  void Register(Component* c);
  // The class of `c` has no Update (late: no LateUpdate) of its own: the
  // components of that class made later never join that walk.
  void NoteNoOwnHook(const Component* c, bool late);
  void Unregister(Component* c);
  // For a copy made ahead and never yet active: its components, keeping
  // their order among themselves, take new creation serials, so they step
  // after everything made before now, as a copy made now would.
  void RenewCreationOrder(GameObject& copy);
  // A component's order changed: it takes its new place at the next sort.
  void Reorder(Component* c);
  // Puts the component in or out of the update lists after a change of its
  // enabled, active, destroying or started state.
  void Relist(Component* c);
  // How many components wait to start, update and late-update (tests).
  size_t ListedCount(int list) const {
    const List& l = lists_[static_cast<size_t>(list)];
    return l.items.size() - l.gaps;
  }

  void QueueDestroy(Object* object, double delay);
  void DestroyNow(Object* object);
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  // Called with every GameObject just before it is destroyed (tweens and pools forget it).
  using DestroyListener = std::function<void(GameObject*)>;
  void AddDestroyListener(DestroyListener listener) { destroyListeners_.push_back(std::move(listener)); }

  Scene& DefaultScene();  // the active scene, made on first use
  Scene* activeScene = nullptr;
  Scene* firstScene = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes;  // load order
  std::unique_ptr<Scene> persistent;
  std::unordered_map<std::string, SceneManager::Builder> builders;
  struct PendingLoad {
    std::string name;
    SceneLoad load;
  };
  std::vector<PendingLoad> pendingLoads;
  std::vector<std::string> pendingUnloads;

  Scene* BuildScene(const std::string& name, SceneLoad* load);
  void UnloadNow(Scene* scene);

  // Drops every scene and object (engine reset).
  void Clear();

 private:
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void SortIfDirty();
  // The registered components that are active and enabled, by update order
  // as of the last sort, then creation serial: one list of those still to
  // start, one of the started ones with an Update of their own, one of the
  // started ones with a LateUpdate of their own. A walk visits a list in that order; one that
  // joins or leaves during a walk is met or missed by its place, as if the
  // walk ran over every registered component.
  // An entry keeps its place in the order beside the component, so a walk
  // and a search read the list alone: the components lie all over the heap.
  struct Entry {
    int order;
    uint64_t serial;
    Component* c;
  };
  // A component that leaves leaves a gap (a null entry with its place),
  // taken out between walks.
  struct List {
    std::vector<Entry> items;
    size_t gaps = 0;
    uint64_t version = 0;  // changes whenever an entry moves
  };
  static constexpr int kStartList = 0, kUpdateList = 1, kLateList = 2;
  template <class Visit>
  void Walk(int list, Visit visit);
  static void Compact(List& l);
  void Insert(int list, Component* c);
  void Remove(int list, Component* c);
  void Move(Component* c, int newOrder);

  std::array<List, 3> lists_;
  // By class (its type_info's address): bit 1 no Update of its own, bit 2
  // no LateUpdate. A class's overrides never change, so a reset keeps it.
  std::unordered_map<const void*, uint8_t> noOwnHooks_;
  std::vector<Component*> reordered_;  // order changed since the last sort
  bool orderDirty_ = false;
  bool startWalk_ = false;  // the start walk is running
  uint64_t nextSerial_ = 1;
  struct Pending {
    WeakRef<Object> object;
    double at;
  };
  std::vector<Pending> pendingDestroy_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<DestroyListener> destroyListeners_;
};

}  // namespace engine
