#include "board/ContentAssistant.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

ContentAssistant* ContentAssistant::main = nullptr;

ContentAssistant::ContentAssistant() { main = this; }

ContentAssistant::~ContentAssistant() {
  if (main == this) main = nullptr;
}

engine::GameObject* ContentAssistant::GetItem(const std::string& key) { return engine::Templates::Instantiate(key); }

engine::GameObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position) {
  engine::GameObject* copy = GetItem(key);
  if (copy != nullptr) copy->SetPosition(position);
  zObj = copy;
  return copy;
}

engine::GameObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position, engine::Vec3 rotation) {
  engine::GameObject* copy = GetItem(key, position);
  if (copy != nullptr) copy->SetEulerAngles(rotation);
  return copy;
}
