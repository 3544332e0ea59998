#include "engine/Templates.h"

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Each factory is shared, so an instantiation holds it without copying what it captured.
using Registered = std::map<std::string, std::shared_ptr<const Templates::Build>, std::less<>>;

Registered& Registry() {
  // Never destroyed: static teardown order must not matter.
  static auto* registry = new Registered;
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
