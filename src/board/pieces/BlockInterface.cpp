/*
 * Gives blocks their common dealings with the cell they occupy, the effect pool and the idle
 * director. A block can hold its cell's gravity and later let go, which also marks it as
 * destroying and clears its grid entry. Removal builds on that and ends with the object's
 * destruction. Catalogue rows map a block kind to its class name and component.
 */
#include "board/pieces/BlockInterface.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"

void BlockInterface::Awake() {
  // Preloads only when a crush prefab is named and the map index is not above 0.
  if (PrefabCrushPoolObject.empty() || BoardManager::main == nullptr || BoardManager::main->CurrentMapIndex > 0)
    return;
  if (engine::SpawnPool* pool = engine::Pools::Find("GamePlaying")) pool->Preload(PrefabCrushPoolObject, 1);
}

// Clears only the grid entry; the cell still refers to the block until LetGoOfCell runs.
void BlockInterface::Crush() {
  destroying = true;
  if (Slot* cell = slot.Get()) cell->WriteBlockGrid(static_cast<int>(IBlockType::None));
}

// A pooled object is used again, so the flag and the tint must not carry over into its next life.
void BlockInterface::OnDespawned() {
  destroying = false;
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({1, 1, 1, 1});
}

engine::GameObject* BlockInterface::GetCrushPoolObject() {
  if (PrefabCrushPoolObject.empty()) return nullptr;
  engine::SpawnPool* pool = engine::Pools::Find("GamePlaying");
  return pool != nullptr ? pool->Spawn(PrefabCrushPoolObject) : nullptr;
}

void BlockInterface::DespawnCrushPoolObject(engine::GameObject* despawnObj, float despawnTime) {
  engine::SpawnPool* pool = engine::Pools::Find("GamePlaying");
  if (despawnObj == nullptr || PrefabCrushPoolObject.empty() || pool == nullptr) return;
  if (despawnTime <= 0)
    pool->Despawn(despawnObj);
  else
    pool->Despawn(despawnObj, despawnTime);
}

void BlockInterface::HoldCell() {
  if (Slot* cell = slot.Get()) cell->gravity = false;
}

void BlockInterface::LetGoOfCell() {
  Crush();
  if (Slot* cell = slot.Get()) {
    cell->gravity = true;
    cell->SetBlock(nullptr);
  }
}

void BlockInterface::Removal(double destroyDelay) {
  LetGoOfCell();
  // Comes after the cell was emptied, so that the refresh no longer meets this block there.
  SlotGravity::Reshading();
  engine::GameObject::Destroy(gameObject(), destroyDelay);
}

void BlockInterface::PlayIdleResponse(std::shared_ptr<AnimationProperty> prop) {
  if (prop == nullptr) return;
  // An entry for all objects triggers at once; otherwise the starts are staggered through the
  // shared count.
  if (prop->numOfAniObj == -1) {
    if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
    return;
  }
  StartRoutine(IdleResponse(std::move(prop)));
}

engine::Routine BlockInterface::IdleResponse(std::shared_ptr<AnimationProperty> prop) {
  if (animator == nullptr) co_return;
  for (int i = 0; i < prop->numOfAni; ++i) {
    prop->aniCount += 1;
    // The count is shared, so the third start of an entry waits 0.3 second where the first waited
    // 0.1.
    co_await engine::WaitSeconds{AnimationController::AnimationTerm * static_cast<float>(prop->aniCount)};
    // Checked again because the animator may have been cleared during the wait.
    if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
  }
}

std::string BlockInterface::ClassNameOf(IBlockType kind) {
  const ObstacleRow* row = ObstacleCatalogue::Find(kind);
  return row != nullptr ? row->className : std::string();
}

BlockInterface* BlockInterface::AddBlockComponent(engine::GameObject* item, IBlockType kind) {
  const ObstacleRow* row = ObstacleCatalogue::Find(kind);
  if (item == nullptr || row == nullptr || row->addComponent == nullptr) return nullptr;
  BlockInterface* block = row->addComponent(*item);
  // Written after the component was added, so code that runs during the add cannot count on this
  // assignment.
  if (block != nullptr) block->blockType = kind;
  return block;
}
