/*
 * Hands out copies of named engine templates, waking one made ahead by Prepare when the key still
 * has a live one and building a new one otherwise. The placing overloads go through the plain
 * GetItem, so they draw on the same stock. Waiting copies are held by weak reference, so one
 * destroyed elsewhere is passed over.
 */
#include "board/ContentAssistant.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

ContentAssistant* ContentAssistant::main = nullptr;

ContentAssistant::ContentAssistant() { main = this; }

ContentAssistant::~ContentAssistant() {
  // A newer instance may already have taken `main`; its pointer must survive the end of this one.
  if (main == this) main = nullptr;
}

engine::GameObject* ContentAssistant::GetItem(const std::string& key) {
  if (const auto it = prepared_.find(key); it != prepared_.end()) {
    auto& copies = it->second;
    while (!copies.empty()) {
      engine::GameObject* copy = copies.back().Get();
      // Popped before the test, so dead or dying copies leave the list as the search passes them.
      copies.pop_back();
      if (copy == nullptr || copy->IsDestroying()) continue;
      // In the update order as a copy made now.
      engine::World::Get().RenewCreationOrder(*copy);
      copy->SetActive(true);
      return copy;
    }
  }
  return engine::Templates::Instantiate(key);
}

bool ContentAssistant::Prepare(const std::string& key) {
  engine::GameObject* copy = engine::Templates::InstantiateInactive(key);
  if (copy == nullptr) return false;
  prepared_[key].push_back(copy);
  return true;
}

void ContentAssistant::DropPrepared() {
  for (auto& [key, copies] : prepared_)
    for (auto& ref : copies)
      if (engine::GameObject* copy = ref.Get()) engine::GameObject::Destroy(copy);
  prepared_.clear();
}

int ContentAssistant::PreparedCount() const {
  int count = 0;
  for (const auto& [key, copies] : prepared_)
    for (const auto& ref : copies) count += ref.Get() != nullptr ? 1 : 0;
  return count;
}

engine::GameObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position) {
  engine::GameObject* copy = GetItem(key);
  if (copy != nullptr) copy->SetPosition(position);
  // Set even when the copy is null, so a failed placing call leaves no earlier copy here.
  zObj = copy;
  return copy;
}

engine::GameObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position, engine::Vec3 rotation) {
  engine::GameObject* copy = GetItem(key, position);
  if (copy != nullptr) copy->SetEulerAngles(rotation);
  return copy;
}
