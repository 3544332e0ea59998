#pragma once
// The engine's object world: scenes, the update registry and the deferred
// work of the frame. Internal to the engine; game code uses GameObject,
// Component, SceneManager and Engine.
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
  void Unregister(Component* c);
  void MarkOrderDirty() { orderDirty_ = true; }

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

  std::vector<Component*> registry_;  // update order; nullptr for removed slots
  bool orderDirty_ = false;
  bool hasHoles_ = false;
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
