#include "board/pieces/BlockInterface.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/DigBlank.h"
#include "board/pieces/FruitsBox.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/Pocket.h"
#include "board/pieces/RescueFriend.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"

namespace {

bool Between(IBlockType kind, IBlockType first, IBlockType last) {
  const int k = static_cast<int>(kind);
  return k >= static_cast<int>(first) && k <= static_cast<int>(last);
}

bool IsDigKind(IBlockType kind) {
  return Between(kind, IBlockType::Digging_HP1, IBlockType::Digging_HP3_Bomb3) ||
         Between(kind, IBlockType::Digging_HP1_Treasure_G1, IBlockType::Digging_HP3_Treasure_G3);
}

}  // namespace

void BlockInterface::Awake() {
  if (PrefabCrushPoolObject.empty() || BoardManager::main == nullptr || BoardManager::main->CurrentMapIndex > 0)
    return;
  if (engine::SpawnPool* pool = engine::Pools::Find("GamePlaying")) pool->Preload(PrefabCrushPoolObject, 1);
}

void BlockInterface::Crush() {
  destroying = true;
  if (Slot* cell = slot.Get()) cell->WriteBlockGrid(static_cast<int>(IBlockType::None));
}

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

void BlockInterface::Removal(double destroyDelay) {
  Crush();
  if (Slot* cell = slot.Get()) {
    cell->gravity = true;
    cell->SetBlock(nullptr);
  }
  SlotGravity::Reshading();
  engine::GameObject::Destroy(gameObject(), destroyDelay);
}

void BlockInterface::PlayIdleResponse(std::shared_ptr<AnimationProperty> prop) {
  if (prop == nullptr) return;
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
    co_await engine::WaitSeconds{AnimationController::AnimationTerm * static_cast<float>(prop->aniCount)};
    if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
  }
}

std::string BlockInterface::ClassNameOf(IBlockType kind) {
  using K = IBlockType;
  if (kind == K::ChocolateJail) return "ChocolateJail";
  if (kind == K::FruitsBox) return "FruitsBox";
  if (Between(kind, K::CandyFactory_1, K::CandyFactory_6)) return "CandyFactory";
  if (Between(kind, K::Crunky_HP1, K::Crunky_HP3)) return "Crunky";
  if (kind == K::RescueFriend) return "RescueFriend";
  if (kind == K::Crow) return "Crow";
  if (kind == K::MagicalCrow) return "MagicalCrow";
  if (kind == K::PastryBag) return "PastryBag";
  if (kind == K::Ribbon) return "Ribbon";
  if (IsDigKind(kind)) return "Dig";
  if (kind == K::GreenSlime) return "GreenSlimeParent";
  if (kind == K::GreenSlimeChild) return "GreenSlimeChild";
  if (kind == K::DiggingBlank) return "DigBlank";
  if (kind == K::MilkCarton) return "MilkCarton";
  if (kind == K::Pocket) return "Pocket";
  if (kind == K::Yarn) return "Yarn";
  if (Between(kind, K::SpriteDrink_1_HP1, K::SpriteDrink_6_HP3)) return "SpriteDrink";
  if (Between(kind, K::NumberChocolate, K::NumberChocolate_6)) return "NumberChocolateBlock";
  return "";
}

BlockInterface* BlockInterface::AddBlockComponent(engine::GameObject* item, IBlockType kind) {
  if (item == nullptr) return nullptr;
  BlockInterface* block = nullptr;
  const std::string name = ClassNameOf(kind);
  if (name == "ChocolateJail") block = item->AddComponent<ChocolateJail>();
  else if (name == "FruitsBox") block = item->AddComponent<FruitsBox>();
  else if (name == "Crunky") block = item->AddComponent<Crunky>();
  else if (name == "RescueFriend") block = item->AddComponent<RescueFriend>();
  else if (name == "Dig") block = item->AddComponent<Dig>();
  else if (name == "DigBlank") block = item->AddComponent<DigBlank>();
  else if (name == "MilkCarton") block = item->AddComponent<MilkCarton>();
  else if (name == "Pocket") block = item->AddComponent<Pocket>();
  else if (name == "SpriteDrink") block = item->AddComponent<SpriteDrink>();
  else if (name == "NumberChocolateBlock") block = item->AddComponent<NumberChocolateBlock>();
  if (block != nullptr) block->blockType = kind;
  return block;
}
