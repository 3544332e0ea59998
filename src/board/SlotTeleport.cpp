/*
 * Passes a resting chip from this cell to a target cell chosen by id. Start runs Initialize, which
 * resolves the id and marks the target cell; each Update then makes one Send attempt, which leaves
 * the transfer itself to AnimationAssistant.
 */
#include "board/SlotTeleport.h"

#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void SlotTeleport::ConvertIDtoPosition(int id, int& x, int& y) {
  // Ids run along rows of 12: id 14 gives x 13 % 12 = 1 and y 13 / 12 = 1.
  x = (id - 1) % 12;
  y = (id - 1) / 12;
}

void SlotTeleport::Initialize() {
  if (slot == nullptr) slot = gameObject()->GetComponent<Slot>();
  int tx = 0, ty = 0;
  ConvertIDtoPosition(targetID, tx, ty);
  // GetSlot answers nothing off the grid, so a bad id leaves the teleport idle.
  target = BoardManager::main != nullptr && targetID > 0 ? BoardManager::main->GetSlot(tx, ty) : nullptr;
  if (target != nullptr) target->teleportTarget = true;
}

void SlotTeleport::Send() {
  GameMain* game = GameMain::main;
  if (target == nullptr || slot == nullptr || game == nullptr || !game->CanIGravity()) return;
  Chip* chip = slot->GetChip();
  if (chip == nullptr || !chip->canMove || target->GetChip() != nullptr || slot->GetBlock() != nullptr) return;
  const engine::Vec3 d = chip->gameObject()->Position() - slot->gameObject()->Position();
  // A chip still falling towards the cell is already linked to it, so its position must match too.
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return;
  const float now = static_cast<float>(engine::Time::TimeSinceStart());
  if (now - lastTime < delay) return;
  // Stamped only once all checks have passed, so a refused attempt does not restart the delay.
  lastTime = now;
  if (AnimationAssistant* animator = AnimationAssistant::main)
    animator->TeleportChip(chip, target);
  else
    StartRoutine(AnimationAssistant::TeleportRoutine(chip, target));
}
