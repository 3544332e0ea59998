#include "engine/Templates.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Each factory is shared, so an instantiation holds it without copying what it
// captured. Hashed: a level's build looks up thousands of names that share
// long prefixes ("Popup/...", "Obstacle_..."), which a tree compares over and over.
using Registered = std::unordered_map<std::string, std::shared_ptr<const Templates::Build>, NameHash, std::equal_to<>>;

Registered& Registry() {
  // Never destroyed: static teardown order must not matter.
  static auto* registry = [] {
    auto* made = new Registered;
    made->reserve(1024);  // the game registers some hundreds
    return made;
  }();
  return *registry;
}

}  // namespace

void Templates::Register(const std::string& name, Build build) {
  Registry()[name] = std::make_shared<const Build>(std::move(build));
}

bool Templates::IsRegistered(const std::string& name) { return Registry().contains(name); }

void Templates::Unregister(const std::string& name) { Registry().erase(name); }

void Templates::Clear() { Registry().clear(); }

GameObject* Templates::InstantiateInactive(const std::string& name, GameObject* parent) {
  Registered& registry = Registry();
  const auto it = registry.find(name);
  if (it == registry.end()) {
    Log::Warning("no template named \"" + name + "\"");
    return nullptr;
  }
  const std::shared_ptr<const Build> build = it->second;  // the factory may register templates of its own
  GameObject* root = GameObject::Create(name, parent);
  root->SetActive(false);
  WeakRef<GameObject> alive(root);
  (*build)(*root);
  return alive.Get();
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  GameObject* root = InstantiateInactive(name, parent);
  if (root != nullptr) root->SetActive(true);
  return root;
}

}  // namespace engine
