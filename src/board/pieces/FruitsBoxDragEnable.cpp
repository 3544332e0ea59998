/*
 * Notes whether its object is a box or a chip, then looks up the cell that holds it.
 */
#include "board/pieces/FruitsBoxDragEnable.h"

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "board/pieces/FruitsBox.h"
#include "engine/GameObject.h"

void FruitsBoxDragEnable::Start() {
  if (gameObject()->GetComponent<FruitsBox>() != nullptr)
    putType = PutType::FruitsBox;
  else if (gameObject()->GetComponent<Chip>() != nullptr)
    putType = PutType::Chip;
}

void FruitsBoxDragEnable::SetParentSlot() {
  // Needs Start to have run: while `putType` is None, `parentSlot` keeps its value. A chip without
  // a holder sets it to null.
  if (putType == PutType::Chip) {
    Chip* chip = gameObject()->GetComponent<Chip>();
    SlotForChip* holder = chip != nullptr ? chip->ParentSlot() : nullptr;
    parentSlot = holder != nullptr ? holder->slot : nullptr;
  } else if (putType == PutType::FruitsBox) {
    FruitsBox* box = gameObject()->GetComponent<FruitsBox>();
    parentSlot = box != nullptr ? box->slot.Get() : nullptr;
  }
}
