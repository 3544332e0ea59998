#include "board/pieces/Yarn.h"

#include <string>

#include "board/ContentAssistant.h"
#include "engine/GameObject.h"

void Yarn::Awake() {
  BlockInterface::Awake();
  blockType = IBlockType::Yarn;
}

void Yarn::BlockCrush(int, int) {
  if (clothButtonLevel < 1) return;
  if (auto it = dicClothButton.find(clothButtonLevel); it != dicClothButton.end()) {
    if (engine::GameObject* picture = it->second.Get()) engine::GameObject::Destroy(picture);
    dicClothButton.erase(it);
  }
  clothButtonLevel -= 1;
}

void Yarn::CreateClothButton(int level) {
  if (level < 1 || level > 3) return;
  clothButtonLevel = level;
  if (dicClothButton.contains(level) || ContentAssistant::main == nullptr) return;
  engine::GameObject* picture = ContentAssistant::main->GetItem("ribbon_0" + std::to_string(level) + "_before");
  if (picture == nullptr) return;
  picture->SetParent(gameObject(), false);
  picture->SetLocalPosition({});
  dicClothButton[level] = picture;
}

void Yarn::CreateYarn(Side side) {
  if (dicYarnImg.contains(side) || ContentAssistant::main == nullptr) return;
  engine::GameObject* strand = ContentAssistant::main->GetItem("YarnImg");
  if (strand == nullptr) return;
  strand->SetParent(gameObject(), false);
  switch (side) {
    case Side::Top: strand->SetLocalPosition({0, 17, 0}), strand->SetLocalEulerAngles({0, 0, 270}); break;
    case Side::Bottom: strand->SetLocalPosition({0, -17, 0}), strand->SetLocalEulerAngles({0, 0, 270}); break;
    case Side::Right: strand->SetLocalPosition({17, 0, 0}); break;
    case Side::Left: strand->SetLocalPosition({-17, 0, 0}); break;
    default: break;
  }
  dicYarnImg[side] = strand;
}

void Yarn::SetSideYarn(Side side, Yarn* yarn) {
  if (yarn != nullptr && !dicYarn.contains(side)) dicYarn[side] = yarn;
}

Yarn* Yarn::LinkedYarn(Side side) const {
  const auto it = dicYarn.find(side);
  return it != dicYarn.end() ? it->second.Get() : nullptr;
}
