/*
 * Makes a scene root current when it wakes, and later puts it to sleep or destroys it. Keep
 * records the top objects it switches off, so Reactivate wakes just those and the root.
 */
#include "ui/SceneClass.h"

#include "engine/Scene.h"
#include "ui/SceneControlManager.h"

namespace {

// A scene the root may take down with it.
bool OwnScene(const engine::Scene* scene) {
  return scene != nullptr && scene != engine::SceneManager::FirstScene() &&
         scene != &engine::SceneManager::Persistent();
}

}  // namespace

void SceneClass::Awake() { SceneControlManager::Instance()->CurrentScene = this; }

engine::Routine SceneClass::OnSceneShow() { co_await engine::NextFrame{}; }

void SceneClass::Keep() {
  kept_.clear();
  engine::GameObject* root = gameObject();
  engine::Scene* scene = root->GetScene();
  if (root->Parent() == nullptr && OwnScene(scene)) {
    // Objects already inactive are not recorded, so Reactivate leaves them off.
    for (size_t i = 0; i < scene->RootCount(); ++i)
      if (engine::GameObject* top = scene->Root(i); top != root && top->ActiveSelf()) kept_.emplace_back(top);
  }
  root->SetActive(false);
  for (auto& top : kept_)
    if (engine::GameObject* go = top.Get()) go->SetActive(false);
}

void SceneClass::Reactivate() {
  // The references are weak: an object destroyed while the scene was kept is skipped.
  for (auto& top : kept_)
    if (engine::GameObject* go = top.Get()) go->SetActive(true);
  kept_.clear();
  gameObject()->SetActive(true);
}

void SceneClass::Drop() {
  engine::GameObject* root = gameObject();
  engine::Scene* scene = root->GetScene();
  // A root that has a parent, or sits in a shared scene, is destroyed alone.
  if (root->Parent() == nullptr && OwnScene(scene)) engine::SceneManager::Unload(scene->Name());
  engine::GameObject::Destroy(root);
}
