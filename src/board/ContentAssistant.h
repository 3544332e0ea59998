#pragma once
// The scene's named template registry: a fresh copy of a template by its
// object name. The templates themselves are the engine's named templates.
#include <map>
#include <string>
#include <vector>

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
  // Makes one copy of `key` ahead, kept inactive and unplaced, for a later
  // GetItem of that key to wake instead of building: a board built in one
  // frame then costs that frame only the waking. The copy is what GetItem
  // would build then (templates read nothing of the board); the copy made
  // last wakes first. False when there is no such template.
  bool Prepare(const std::string& key);
  // Destroys the copies made ahead that no GetItem took.
  void DropPrepared();
  int PreparedCount() const;

  template <class T>
  T* GetItem(const std::string& key) {
    return ComponentOf<T>(GetItem(key));
  }
  template <class T>
  T* GetItem(const std::string& key, engine::Vec3 position) {
    return ComponentOf<T>(GetItem(key, position));
  }

 private:
  // By key, the copy to wake next last. They wait as roots of the scene,
  // where a new copy stands, so waking one moves nothing.
  std::map<std::string, std::vector<engine::WeakRef<engine::GameObject>>> prepared_;

  template <class T>
  static T* ComponentOf(engine::GameObject* copy) {
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
};
