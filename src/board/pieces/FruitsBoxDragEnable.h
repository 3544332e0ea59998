#pragma once
// Put on a fruits box or a chip that may join the drag chain.
#include "engine/Component.h"
#include "engine/Object.h"

class Slot;

enum class PutType : int { None = 0, FruitsBox = 1, Chip = 2 };

class FruitsBoxDragEnable : public engine::Component {
 public:
  PutType putType = PutType::None;
  engine::WeakRef<Slot> parentSlot;

  void Start() override;
  void SetParentSlot();
};
