#include "board/SlotForChip.h"

#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"

void SlotForChip::Awake() {
  if (slot == nullptr) slot = gameObject()->GetComponent<Slot>();
}

Slot* SlotForChip::operator[](Side side) const { return slot != nullptr ? (*slot)[side] : nullptr; }

void SlotForChip::SetChip(Chip* c) {
  if (c == nullptr) return;
  if (Chip* former = chip.Get()) former->parentSlot.Reset();
  chip = c;
  if (c->IsDestroying() || c->gameObject()->IsDestroying()) return;
  if (c->gameObject()->Parent() != nullptr) c->gameObject()->SetParent(gameObject());
  if (SlotForChip* other = c->parentSlot.Get(); other != nullptr && other != this) {
    other->chip.Reset();
    if (other->slot != nullptr) other->slot->WriteChipGrid(-1);
  }
  c->parentSlot = this;
  if (slot != nullptr) slot->WriteChipGrid(c->chipType == ChipType::BringDown ? 2 : c->id);
}
