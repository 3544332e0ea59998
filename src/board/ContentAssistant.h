#pragma once
// The scene's named template registry: a fresh copy of a template by its
// object name. The templates themselves are the engine's named templates.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class ContentAssistant : public engine::Component {
 public:
  static ContentAssistant* main;

  // The copy made last by a placing GetItem.
  engine::GameObject* zObj = nullptr;

  ContentAssistant();
  ~ContentAssistant() override;

  // A new copy of the template `key`; nullptr (logged) when there is none.
  engine::GameObject* GetItem(const std::string& key);
  engine::GameObject* GetItem(const std::string& key, engine::Vec3 position);
  // Also turned to the Euler angles `rotation`.
  engine::GameObject* GetItem(const std::string& key, engine::Vec3 position, engine::Vec3 rotation);
  template <class T>
  T* GetItem(const std::string& key) {
    return ComponentOf<T>(GetItem(key));
  }
  template <class T>
  T* GetItem(const std::string& key, engine::Vec3 position) {
    return ComponentOf<T>(GetItem(key, position));
  }

 private:
  template <class T>
  static T* ComponentOf(engine::GameObject* copy) {
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
};
