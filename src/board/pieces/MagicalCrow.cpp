/*
 * Makes the crow's move an attack when a special chip is beside it, and a plain walk otherwise.
 * DoMoveCrow picks one such neighbour at random, claims it, and times the sounds, the effects and
 * the chip's removal against a single attack animation. The cell and the chip are held weakly, as
 * both may change during the waits.
 */
#include "board/pieces/MagicalCrow.h"

#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/SoundSFX.h"

namespace {

// A special chip that no magical crow has chosen yet.
bool Prey(const Chip& chip) {
  return chip.targetAttakMagicCrow.Get() == nullptr && chip.chipType != ChipType::SimpleChip &&
         chip.chipType != ChipType::BringDown;
}

}  // namespace

void MagicalCrow::Initialize() {
  Crow::Initialize();
  aniType = AnimationController::IdleAnimationType::MagicalCrow;
}

void MagicalCrow::PlayIdleAnimation(AnimationController::IdleAnimationType type,
                                    std::shared_ptr<AnimationProperty> prop) {
  // The plain crow's idle is ignored; Initialize has set this crow's own idle type.
  if (type == AnimationController::IdleAnimationType::Crow) return;
  Crow::PlayIdleAnimation(type, std::move(prop));
}

engine::Routine MagicalCrow::RemoveCrow() {
  co_await LeaveBoard({SpawnStringGamePlayingType::MagicalCrowBeAttacked, SpawnStringGamePlayingType::MagicalCrowRemove,
                       CollectBlockType::MagicalCrow, false});
}

engine::Routine MagicalCrow::DoMoveNormal() {
  co_await WalkTo({0.8f, SpawnStringGamePlayingType::MagicalCrowMove, 0, true});
}

engine::Routine MagicalCrow::DoMoveCrow() {
  auto prey = Neighbours(&Prey);
  if (prey.empty()) {
    co_await engine::NextFrame{};
    co_await DoMoveNormal();
    co_return;
  }
  GameMain* game = GameMain::main;
  if (game != nullptr) game->magicalCrowHitCount += 1;
  const auto [side, target] =
      prey[static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(prey.size())))];
  engine::WeakRef<Slot> cell(target);
  engine::WeakRef<Chip> chip(target->GetChip());
  // Claimed before the first wait, so another magical crow moving meanwhile gets no match for this
  // chip from Prey.
  chip->targetAttakMagicCrow = this;
  Face(side, 0.8f);
  if (engine::GameObject* look = ObjHide.Get()) look->SetActive(false);
  // A negative x scale mirrors the attack picture when the crow faces right.
  if (engine::GameObject* hit = SpawnPlaying(SpawnStringGamePlayingType::MagicalCrowAttack, gameObject()->Position(), 1.117))
    hit->SetLocalScale({dir == Side::Right ? -0.8f : 0.8f, 0.8f, 0.8f});
  co_await engine::WaitSeconds{0.26};
  SoundSFX::PlayCap(SFXIndex::CrowBoomBlock);
  co_await engine::WaitSeconds{0.34};
  if (Slot* at = cell.Get())
    SpawnPlaying(SpawnStringGamePlayingType::MagicalCrowAttackedBlock, at->gameObject()->Position(), 0.667);
  // The chip is taken 0.26 + 0.34 + 0.1 = 0.7 s into the attack.
  co_await engine::WaitSeconds{0.1};
  // Taken off the board: it counts for the goals but does not go off.
  if (Slot* at = cell.Get(); at != nullptr && chip.Get() != nullptr && at->GetChip() == chip.Get())
    chip->HideChip(true);
  else if (Chip* missed = chip.Get())
    missed->targetAttakMagicCrow = nullptr;  // it moved away: free for the next attack
  // Brings the total to 1.1 s, so the crow's own look returns just as the 1.117 s attack effect
  // runs out.
  co_await engine::WaitSeconds{0.4};
  if (engine::GameObject* look = ObjHide.Get()) look->SetActive(true);
}
