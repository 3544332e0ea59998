/*
 * Strikes one cell with the hammer: the cell is vetted by CheckCanCrush, crushed after a short
 * delay, and some obstacles get a further hit of their own. isMagicHammerUsing is shared by the
 * whole class; SetWaiting raises it on arming, and it falls on a cancel or once the strike is
 * done.
 */
#include "board/boosters/BoosterMagicHammer.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/ScoreType.h"
#include "board/Slot.h"
#include "board/boosters/BoosterResources.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Templates.h"
#include "foundation/SoundSFX.h"

// The flag is static and would otherwise carry over a reset.
static const engine::ClassStateReset kClassStateReset{"BoosterMagicHammer",
                                                      [] { BoosterMagicHammer::isMagicHammerUsing = false; }};

void BoosterMagicHammer::ForceStart() {
  boosterType = BoosterType::Hammer;
  BoosterResources::Register();
  Booster::ForceStart();
}

void BoosterMagicHammer::CancelBooster() {
  Booster::CancelBooster();
  isMagicHammerUsing = false;
}

// An obstacle decides alone, whatever chip lies under it. Without one the cell needs a chip, and
// bring-down objects and candy chips are refused, so an empty cell costs no use.
bool BoosterMagicHammer::CheckCanCrush(Slot* cell) const {
  if (cell == nullptr || !cell->canBeCrush) return false;
  if (BlockInterface* block = cell->GetBlock()) return block->EnableBoosterHammer();
  const Chip* chip = cell->GetChip();
  return chip != nullptr && chip->chipType != ChipType::BringDown && chip->chipType != ChipType::CandyChip;
}

engine::Routine BoosterMagicHammer::Apply(Slot* cell) {
  const int x = cell->x;
  const int y = cell->y;
  // Remembered before the wait, so the code after SlotCrush can tell whether the same obstacle
  // still stands. One that was removed or replaced gets no second hit.
  BlockInterface* block = cell->GetBlock();
  hammerEffect = engine::Templates::Instantiate(kEffectName);
  if (hammerEffect != nullptr) hammerEffect->SetPosition(cell->gameObject()->Position());
  co_await engine::WaitSeconds{kCrushDelay};
  if (BoardManager* board = BoardManager::main) {
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, false, -1);
    SoundSFX::Play(SFXIndex::GameItemUseHammer);
    // Obstacles that answer the hammer itself: a slime body or a bag dies
    // (their crush above did not stun them), a drink loses a level whatever
    // its colour.
    if (Slot* at = board->GetSlot(x, y); at != nullptr && at->GetBlock() == block && block != nullptr) {
      const int hammer = static_cast<int>(BoosterType::Hammer);
      if (auto* slime = dynamic_cast<GreenSlimeParent*>(block)) slime->CrushByBooster(hammer);
      else if (auto* bag = dynamic_cast<PastryBag*>(block)) bag->CrushByBooster(hammer);
      else if (auto* drink = dynamic_cast<SpriteDrink*>(block)) drink->CrushByForce();
    }
  }
  // The highlight and onSelect last until the strike is over, unlike in the other boosters, so
  // OnDisable can still clear the flag if the button goes away during the delay.
  isMagicHammerUsing = false;
  ShowSelected(false);
  onSelect = false;
  CompleteUseBooster();
  if (hammerEffect != nullptr) engine::GameObject::Destroy(hammerEffect, kEffectLinger);
  hammerEffect = nullptr;
  FinishEffect();
}
