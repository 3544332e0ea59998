#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

World& World::Get() {
  // Never destroyed: static teardown order must not matter.
  static World* world = new World;
  return *world;
}

Scene& World::DefaultScene() {
  if (activeScene == nullptr) {
    if (scenes.empty()) {
      scenes.push_back(std::make_unique<Scene>("Main"));
      firstScene = scenes.back().get();
    }
    activeScene = scenes.front().get();
  }
  return *activeScene;
}

Scene* World::BuildScene(const std::string& name, SceneLoad* load) {
  if (Scene* existing = SceneManager::GetScene(name)) {
    if (load != nullptr) {
      load->state_->scene = existing;
      load->state_->done = true;
    }
    return existing;
  }
  auto it = builders.find(name);
  if (it == builders.end()) {
    Log::Error("no scene registered under the name " + name);
    if (load != nullptr) {
      load->state_->failed = true;
      load->state_->done = true;
    }
    return nullptr;
  }
  scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes.back().get();
  if (firstScene == nullptr) firstScene = scene;
  // Objects the builder makes without a parent belong to the new scene.
  Scene* previous = activeScene;
  activeScene = scene;
  SceneManager::Builder build = it->second;  // the builder may register scenes
  build(*scene);
  activeScene = previous != nullptr ? previous : scene;
  if (load != nullptr) {
    load->state_->scene = scene;
    load->state_->done = true;
  }
  return scene;
}

void World::LoadPendingScenes() {
  std::vector<PendingLoad> loads = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& p : loads) BuildScene(p.name, &p.load);
}

void World::UnloadNow(Scene* scene) {
  while (!scene->roots_.empty()) DestroyGameObjectNow(scene->roots_.back().get());
  if (activeScene == scene) activeScene = firstScene != scene ? firstScene : nullptr;
  if (firstScene == scene) firstScene = nullptr;
  std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
}

void World::Register(Component* c) {
  c->serial_ = nextSerial_++;
  if (!registry_.empty() && registry_.back() != nullptr &&
      registry_.back()->updateOrder_ > c->updateOrder_)
    orderDirty_ = true;
  registry_.push_back(c);
}

void World::Unregister(Component* c) {
  auto it = std::find(registry_.begin(), registry_.end(), c);
  if (it != registry_.end()) {
    *it = nullptr;
    hasHoles_ = true;
  }
}

void World::SortIfDirty() {
  if (hasHoles_) {
    std::erase(registry_, nullptr);
    hasHoles_ = false;
  }
  if (!orderDirty_) return;
  std::stable_sort(registry_.begin(), registry_.end(), [](const Component* a, const Component* b) {
    if (a->updateOrder_ != b->updateOrder_) return a->updateOrder_ < b->updateOrder_;
    return a->serial_ < b->serial_;
  });
  orderDirty_ = false;
}

void World::RunUpdates() {
  SortIfDirty();
  // Components added during the pass wait for the next frame.
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c == nullptr || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) c->Update();
  }
}

void World::RunLateUpdates() {
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
  }
}

void World::RunEndOfFrameCallbacks() {
  std::vector<std::function<void()>> calls = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : calls) fn();
}

void World::QueueDestroy(Object* object, double delay) {
  if (delay <= 0) object->destroying_ = true;
  pendingDestroy_.push_back({WeakRef<Object>(object), Time::TimeSinceStart() + std::max(0.0, delay)});
}

void World::RunDeferredDestruction() {
  // Destroy hooks may ask for more destruction; those go in the same pass.
  for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
    std::vector<Pending> due, later;
    for (auto& p : pendingDestroy_)
      (p.at <= Time::TimeSinceStart() + Time::kEpsilon ? due : later).push_back(p);
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due)
      if (Object* o = p.object.Get()) DestroyNow(o);
  }
  std::vector<std::string> unloads = std::move(pendingUnloads);
  pendingUnloads.clear();
  for (const auto& name : unloads)
    if (Scene* s = SceneManager::GetScene(name)) UnloadNow(s);
  SortIfDirty();
}

void World::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  }
}

void World::DestroyGameObjectNow(GameObject* go) {
  WeakRef<GameObject> alive(go);
  std::function<void(GameObject*)> notify = [&](GameObject* g) {
    g->destroying_ = true;
    for (auto& l : destroyListeners_) l(g);
    for (size_t i = 0; i < g->children_.size(); ++i) notify(g->children_[i].get());
  };
  notify(go);
  go->RunDestroyHooks();
  if (!alive) return;  // a hook destroyed it already
  std::function<void(GameObject*)> unregister = [&](GameObject* g) {
    for (auto& c : g->components_) Unregister(c.get());
    for (auto& child : g->children_) unregister(child.get());
  };
  unregister(go);
  std::unique_ptr<GameObject> owned = go->Detach();
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  WeakRef<Component> alive(c);
  c->destroying_ = true;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  Routines::StopOwnedBy(c);
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  if (!alive || go == nullptr) return;
  Unregister(c);
  std::erase_if(go->components_, [c](const auto& p) { return p.get() == c; });
}

void World::Clear() {
  pendingLoads.clear();
  pendingUnloads.clear();
  pendingDestroy_.clear();
  endOfFrame_.clear();
  while (!scenes.empty()) UnloadNow(scenes.back().get());
  if (persistent) {
    while (!persistent->roots_.empty()) DestroyGameObjectNow(persistent->roots_.back().get());
    persistent.reset();
  }
  activeScene = nullptr;
  firstScene = nullptr;
  builders.clear();
  registry_.clear();
  orderDirty_ = false;
  hasHoles_ = false;
}

}  // namespace engine
