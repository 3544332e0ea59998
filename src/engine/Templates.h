#pragma once
// Named object templates: a factory per object name that fills in a fresh
// root object with its components and children.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Templates {
 public:
  using Build = std::function<void(GameObject& root)>;

  // A second registration under the same name replaces the first.
  static void Register(const std::string& name, Build build);
  static bool IsRegistered(const std::string& name);
  static void Unregister(const std::string& name);
  static void Clear();

  // A new object named `name` under `parent` (a root of the active scene when
  // null). The factory runs on an inactive root, so every component wakes
  // only once the whole object is built; the result comes out active.
  // nullptr, with a log line, when no template has that name.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
  // As Instantiate, but the root stays inactive and nothing in it has woken.
  static GameObject* InstantiateInactive(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace engine
