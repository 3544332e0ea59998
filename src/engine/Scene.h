#pragma once
// Scenes: named sets of root objects, registered by name and loaded
// additively. The first scene loaded is never unloaded; objects marked
// DontDestroyOnLoad live in a scene of their own that is never unloaded either.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t index) const { return roots_.at(index).get(); }
  GameObject* FindRoot(const std::string& name) const;

  // Active objects only, depth first in sibling order.
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(false)) return t;
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class World;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an additive load; awaitable inside a routine.
class SceneLoad {
 public:
  bool IsDone() const { return state_->done; }
  bool Failed() const { return state_->failed; }
  Scene* GetScene() const { return state_->scene; }
  WaitUntil operator co_await() const {
    auto s = state_;
    return WaitUntil{[s] { return s->done; }};
  }

 private:
  friend class World;
  struct State {
    bool done = false;
    bool failed = false;
    Scene* scene = nullptr;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder build);
  static bool IsRegistered(const std::string& name);
  // Builds the scene at the start of the next frame; a scene already loaded is not built twice.
  static SceneLoad LoadAdditive(const std::string& name);
  // Builds the scene now.
  static Scene* Load(const std::string& name);
  // Removes the scene's objects at the end of the frame. The first scene and the
  // never-unloaded scene are refused (false).
  static bool Unload(const std::string& name);

  static Scene* GetScene(const std::string& name);
  static Scene* ActiveScene();
  static void SetActiveScene(Scene* scene);
  static Scene* FirstScene();
  static Scene& Persistent();
  // Loaded scenes in load order, the never-unloaded scene last.
  static std::vector<Scene*> LoadedScenes();

  template <class T>
  static T* FindObjectOfType() {
    for (Scene* s : LoadedScenes())
      if (T* t = s->FindObjectOfType<T>()) return t;
    return nullptr;
  }
};

}  // namespace engine
