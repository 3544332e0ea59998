#include "engine/Templates.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::map<std::string, Templates::Build>& Registry() {
  // Never destroyed: static teardown order must not matter.
  static auto* registry = new std::map<std::string, Templates::Build>;
  return *registry;
}

}  // namespace

void Templates::Register(const std::string& name, Build build) { Registry()[name] = std::move(build); }

bool Templates::IsRegistered(const std::string& name) { return Registry().contains(name); }

void Templates::Unregister(const std::string& name) { Registry().erase(name); }

void Templates::Clear() { Registry().clear(); }

GameObject* Templates::InstantiateInactive(const std::string& name, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Warning("no template named \"" + name + "\"");
    return nullptr;
  }
  Build build = it->second;  // the factory may register templates of its own
  GameObject* root = GameObject::Create(name, parent);
  root->SetActive(false);
  WeakRef<GameObject> alive(root);
  build(*root);
  return alive.Get();
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  GameObject* root = InstantiateInactive(name, parent);
  if (root != nullptr) root->SetActive(true);
  return root;
}

}  // namespace engine
