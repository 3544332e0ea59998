/*
 * Finds scenes by name and takes load and unload requests, with all state kept in the one World.
 * Load builds during the call, while LoadAdditive and Unload only append to queues there. Lookups
 * scan in order, return the first match or null, and hand out raw pointers to objects that stay
 * owned elsewhere.
 */
#include "engine/Scene.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

void SceneManager::Register(const std::string& name, Builder build) {
  World::Get().builders[name] = std::move(build);
}

bool SceneManager::IsRegistered(const std::string& name) { return World::Get().builders.count(name) != 0; }

SceneLoad SceneManager::LoadAdditive(const std::string& name) {
  World& w = World::Get();
  SceneLoad load;
  // Copies of a SceneLoad share one state, so the caller's copy sees what is written through the
  // queued one.
  w.pendingLoads.push_back({name, load});
  return load;
}

Scene* SceneManager::Load(const std::string& name) { return World::Get().BuildScene(name, nullptr); }

bool SceneManager::Unload(const std::string& name) {
  World& w = World::Get();
  // The persistent scene is held apart from the scanned list, so it is refused here as not found.
  Scene* s = GetScene(name);
  if (s == nullptr) return false;
  if (s == w.firstScene) {
    Log::Warning("the first scene is never unloaded: " + name);
    return false;
  }
  w.pendingUnloads.push_back(name);
  return true;
}

Scene* SceneManager::GetScene(const std::string& name) {
  for (auto& s : World::Get().scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::ActiveScene() { return &World::Get().DefaultScene(); }
void SceneManager::SetActiveScene(Scene* scene) {
  if (scene != nullptr) World::Get().activeScene = scene;
}
Scene* SceneManager::FirstScene() { return World::Get().firstScene; }

Scene& SceneManager::Persistent() {
  World& w = World::Get();
  // Made on first use; until then LoadedScenes leaves it out.
  if (!w.persistent) w.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *w.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  World& w = World::Get();
  std::vector<Scene*> out;
  for (auto& s : w.scenes) out.push_back(s.get());
  if (w.persistent) out.push_back(w.persistent.get());
  return out;
}

}  // namespace engine
