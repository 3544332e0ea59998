/*
 * Runs the mix as one routine in three stages: pick the cells, turn them into bombs one by one,
 * then set the bombs off one by one. The stages pass on weak references to slots rather than
 * chips, because the routine sleeps between steps and AddPowerup changes what a cell holds.
 * Falling is held from before the board is read until the last bomb has gone off, so the chosen
 * cells keep their meaning.
 */
#include "board/pieces/RainbowBombMixEffect.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/SimpleChip.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

using engine::GameObject;

namespace {
// A chip that a colour-bomb mix may take: alive, in a cell that can be crushed.
bool Available(const Chip& chip) {
  const Slot* cell = chip.ParentCell();
  return !chip.destroing && cell != nullptr && cell->canBeCrush;
}
}  // namespace

void RainbowBombMixEffect::StartMixEffect() { StartRoutine(Run()); }

bool RainbowBombMixEffect::IsOfTargetKind(const Chip& chip) const {
  switch (targetBomb) {
    case Powerup::SimpleBomb: return chip.chipType == ChipType::SimpleBomb;
    // Either line target matches both line bombs, since each converted chip may become a row or a
    // column bomb.
    case Powerup::ColorHBomb:
    case Powerup::ColorVBomb: return chip.chipType == ChipType::HBomb || chip.chipType == ChipType::VBomb;
    case Powerup::CandyChip: return chip.chipType == ChipType::CandyChip;
    default: return false;
  }
}

engine::Routine RainbowBombMixEffect::Run() {
  while (ParentCell() == nullptr) co_await engine::NextFrame{};
  BeginAtCell();
  MatchingHold hold(this);
  engine::WeakRef<GameObject> use = PoolExtension::IsEnablePoolGameBlocks()
                                        ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombUse)
                                        : nullptr;
  if (GameObject* u = use.Get()) {
    u->SetPosition(gameObject()->Position());
    u->SetLocalScale(baseScale);
  }
  HoldDrop();
  loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
  SoundSFX::Play(SFXIndex::RainbowBombStart);

  std::vector<Chip*> plain;
  std::vector<engine::WeakRef<Slot>> toFire;
  for (Chip* chip : BoardChips()) {
    if (!Available(*chip)) continue;
    if (dynamic_cast<SimpleChip*>(chip) != nullptr) plain.push_back(chip);
    // Bombs already on the board enter the list first, so they go off before the converted ones.
    if (IsOfTargetKind(*chip)) toFire.emplace_back(chip->ParentCell());
  }
  // A targetId of -1 means no colour was given, and the commonest colour among the plain chips is
  // used. The raw chip pointers in `plain` are read only before the next wait.
  const int colour = targetId == -1 ? MostFrequentColour(plain) : targetId;
  std::vector<engine::WeakRef<Slot>> targets;
  for (Chip* chip : plain)
    if (chip->id == colour) targets.emplace_back(chip->ParentCell());
  Utils::Shuffle(&targets);

  for (const auto& target : targets) {
    Slot* at = target.Get();
    BoardManager* board = BoardManager::main;
    if (at == nullptr || board == nullptr) continue;
    Powerup kind = targetBomb;
    if (IsLineBomb()) kind = engine::Random::Gameplay().Range(0, 2) == 0 ? Powerup::ColorHBomb : Powerup::ColorVBomb;
    board->AddPowerup(at->x, at->y, kind, -1);
    toFire.push_back(at);
    SoundSFX::PlayCap(SFXIndex::Fusion);
    // Five chips take 0.5 s to convert; after the 0.3 s pause, firing them takes another 0.5 s.
    co_await engine::WaitSeconds{0.1};
  }

  co_await engine::WaitSeconds{0.3};
  if (GameMain* game = GameMain::main) game->EventCounter();
  for (const auto& target : toFire) {
    Slot* at = target.Get();
    Chip* chip = at != nullptr ? at->GetChip() : nullptr;
    // An earlier bomb may have emptied this cell or begun destroying its chip; such a cell is
    // skipped without a wait.
    if (chip == nullptr || chip->destroing) continue;
    if (jelly) at->PaintJelly(true);
    if (BlockInterface* block = at->GetBlock()) block->BlockCrush(-1, -1);
    chip->DestroyChip(-1, Side::Null, false);
    co_await engine::WaitSeconds{0.1};
  }

  co_await engine::WaitSeconds{0.1};
  SetIsMatching(false);
  // Falling resumes only now, after the last bomb, and before the crush at the mix's own centre.
  ReleaseDrop();
  CentreCrush(ScoreType::Match3);
  ReturnBlocksObject(use.Get());
  StopLoopSound();
  SoundSFX::Play(SFXIndex::RainbowBombEnd);
  EndMix();
}
