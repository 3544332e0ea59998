/*
 * A yarn block carries a button with up to three levels, strands on its sides and links to
 * neighbouring yarns. Each hit lowers the button by one; the last one starts a cut along every
 * straight side. A cut breaks the strands on both ends of a link, removes this yarn and moves on
 * in the same direction until it meets a yarn that still has a button. The routines share
 * clothButtonLevel, dicClothButton, dicYarnImg and dicYarn across their waits, so they read these
 * again after a wait.
 */
#include "board/pieces/Yarn.h"

#include <string>

#include "board/BoardLockHold.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "foundation/SFXIndex.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"

namespace {

const char* EffectName(SpawnStringEffectType kind) {
  using E = SpawnStringEffectType;
  switch (kind) {
    case E::RemoveClothButtonHP1: return "RemoveClothButtonHP1";
    case E::RemoveClothButtonHP2: return "RemoveClothButtonHP2";
    case E::RemoveClothButtonHP3: return "RemoveClothButtonHP3";
    case E::RemoveClothButtonHP2Finish: return "RemoveClothButtonHP2Finish";
    case E::RemoveClothButtonHP3Finish: return "RemoveClothButtonHP3Finish";
    case E::RemoveYarn: return "RemoveYarn";
    default: return "?";
  }
}

// An effect of `kind` from the pool, or nullptr; the missing one goes to the
// log so that the step can be followed.
engine::GameObject* SpawnYarnEffect(const engine::GameObject& owner, SpawnStringEffectType kind, double back) {
  engine::GameObject* effect = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (effect == nullptr) {
    engine::Log::Debug(owner.Name() + ": no effect " + EffectName(kind));
    return nullptr;
  }
  // The return is scheduled as soon as the effect exists, so callers need not despawn it.
  SpawnStringEffect::Despawn(effect, back);
  return effect;
}

// Destroys the object only; the map entry stays, and the caller has to erase it.
void DestroyPicture(engine::WeakRef<engine::GameObject>& picture) {
  if (engine::GameObject* go = picture.Get()) engine::GameObject::Destroy(go);
}

}  // namespace

void Yarn::Awake() {
  BlockInterface::Awake();
  blockType = IBlockType::Yarn;
}

// Hits of any colour count, so both ids are ignored. The level drops before the routine starts,
// because the routine picks its effect from the level that is left.
void Yarn::BlockCrush(int, int) {
  if (clothButtonLevel < 1) return;
  // A hit before the last routine drew its picture finds none: only the level goes.
  if (auto it = dicClothButton.find(clothButtonLevel); it != dicClothButton.end()) {
    DestroyPicture(it->second);
    dicClothButton.erase(it);
  }
  clothButtonLevel -= 1;
  StartRoutine(ClothButtonRoutine());
}

void Yarn::CreateClothButton(int level) {
  if (level < 1 || level > 3) return;
  // Set before the picture is made, so the button still takes its hits when no picture can be had.
  clothButtonLevel = level;
  if (dicClothButton.contains(level) || ContentAssistant::main == nullptr) return;
  engine::GameObject* picture = ContentAssistant::main->GetItem("ribbon_0" + std::to_string(level) + "_before");
  if (picture == nullptr) return;
  picture->SetParent(gameObject(), false);
  picture->SetLocalPosition({});
  picture->SetAsLastSibling();
  dicClothButton[level] = picture;
}

void Yarn::CreateYarn(Side side) {
  if (dicYarnImg.contains(side) || ContentAssistant::main == nullptr) return;
  engine::GameObject* strand = ContentAssistant::main->GetItem("YarnImg");
  if (strand == nullptr) return;
  strand->SetParent(gameObject(), false);
  switch (side) {
    // Strands above and below the centre are turned by 270 degrees; those at the sides keep the
    // picture's own angle.
    case Side::Top: strand->SetLocalPosition({0, 17, 0}), strand->SetLocalEulerAngles({0, 0, 270}); break;
    case Side::Bottom: strand->SetLocalPosition({0, -17, 0}), strand->SetLocalEulerAngles({0, 0, 270}); break;
    case Side::Right: strand->SetLocalPosition({17, 0, 0}); break;
    case Side::Left: strand->SetLocalPosition({-17, 0, 0}); break;
    default: break;
  }
  dicYarnImg[side] = strand;
}

void Yarn::SetSideYarn(Side side, Yarn* yarn) {
  // The first link on a side stays; a later call for that side changes nothing.
  if (yarn != nullptr && !dicYarn.contains(side)) dicYarn[side] = yarn;
}

// nullptr means either no link or a linked yarn that is gone. RemoveYarnPathRoutine asks dicYarn
// as well to tell the two apart.
Yarn* Yarn::LinkedYarn(Side side) const {
  const auto it = dicYarn.find(side);
  return it != dicYarn.end() ? it->second.Get() : nullptr;
}

void Yarn::RemoveYarnPath(Side side) { StartRoutine(RemoveYarnPathRoutine(side)); }

void Yarn::CrushClothButtonAllLevel() { StartRoutine(CrushClothButtonAllLevelRoutine()); }

void Yarn::DestroyBlock() {
  if (destroying) return;
  Removal();
}

void Yarn::CellEffect(SpawnStringEffectType kind, double back) {
  engine::GameObject* effect = SpawnYarnEffect(*gameObject(), kind, back);
  engine::GameObject* cell = gameObject()->Parent();
  if (effect == nullptr || cell == nullptr) return;
  // Hung on the cell, not on the yarn, so the effect can play on after the yarn is removed.
  effect->SetParent(cell, false);
  effect->SetLocalPosition({0, 0, -10});
  effect->SetAsLastSibling();
}

void Yarn::BreakStrand(Side side) {
  const auto it = dicYarnImg.find(side);
  if (it == dicYarnImg.end()) return;
  engine::GameObject* strand = it->second.Get();
  // The effect takes the strand's position, so this has to come before the strand is destroyed.
  if (engine::GameObject* effect = SpawnYarnEffect(*gameObject(), SpawnStringEffectType::RemoveYarn, 5.0);
      effect != nullptr && strand != nullptr)
    effect->SetPosition(strand->Position());
  SoundSFX::Play(SFXIndex::YarnBreak);
  DestroyPicture(it->second);
  dicYarnImg.erase(it);
}

engine::Routine Yarn::ClothButtonRoutine() {
  SoundSFX::Play(SFXIndex::ClothButtonBreak);
  const int level = clothButtonLevel;
  // RemoveClothButtonHP1 after the last level, HP2 after level 2, HP3 after level 3.
  CellEffect(static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::RemoveClothButtonHP1) + level),
             level == 0 ? 1.5 : 1.0);
  if (level > 0) {
    co_await engine::WaitSeconds{1.0};
    // Uses the current level, not the one saved above. After two quick hits, 3 to 2 to 1, both
    // routines ask for level 1 and the second finds it already drawn; at 0 nothing is drawn.
    CreateClothButton(clothButtonLevel);
    co_return;
  }
  // From the last hit to the end of the cuts the board is busy: no move is
  // taken while the yarn leaves. Each cut holds it on in its turn.
  AnimateHold busy(GameMain::main);
  co_await engine::WaitSeconds{0.5};
  SoundSFX::Play(SFXIndex::ClothButtonBreakFinal);
  for (Side side : Utils::straightSides) RemoveYarnPath(side);
  co_await engine::WaitSeconds{1.0};
}

engine::Routine Yarn::RemoveYarnPathRoutine(Side side) {
  AnimateHold busy(GameMain::main);
  const Side mirror = Utils::MirrorSide(side);
  co_await engine::WaitSeconds{0.1};
  if (HasStrand(side) && LinkedYarn(side) != nullptr) BreakStrand(side);
  co_await engine::WaitSeconds{0.1};
  // The links are read afresh: another cut may have removed the far yarn meanwhile.
  const bool linked = dicYarn.contains(side);
  Yarn* next = LinkedYarn(side);
  if (linked && next != nullptr && next->HasStrand(mirror)) next->BreakStrand(mirror);
  if (!linked) co_return;
  // The yarn may be on its way out after this call, so the rest works on locals and on the next
  // yarn only.
  DestroyBlock();
  if (next == nullptr || next->destroying) co_return;
  // With A - B - C in a row and a button only on C, A's cut removes A and runs on through B. B's
  // cut then breaks C's strand, and if that was C's last one, C's button goes at once; otherwise C
  // just forgets its link to B.
  if (next->clothButtonLevel <= 0) {
    next->RemoveYarnPath(side);
  } else if (next->dicYarnImg.empty()) {
    next->CrushClothButtonAllLevel();
  } else {
    next->dicYarn.erase(mirror);
  }
}

engine::Routine Yarn::CrushClothButtonAllLevelRoutine() {
  AnimateHold busy(GameMain::main);
  for (auto& [level, picture] : dicClothButton) DestroyPicture(picture);
  dicClothButton.clear();
  using E = SpawnStringEffectType;
  // The effect depends on the level before it is cleared, so the choice must stay above the reset
  // to 0.
  if (clothButtonLevel == 1)
    CellEffect(E::RemoveClothButtonHP1, 1.5);
  else if (clothButtonLevel == 2)
    CellEffect(E::RemoveClothButtonHP2Finish, 1.5);
  else
    CellEffect(E::RemoveClothButtonHP3Finish, clothButtonLevel == 3 ? 1.433 : 1.5);
  // Cleared before the waits, so hits during the remaining 0.7 s are ignored by BlockCrush.
  clothButtonLevel = 0;
  co_await engine::WaitSeconds{0.5};
  SoundSFX::Play(SFXIndex::ClothButtonBreakFinal);
  co_await engine::WaitSeconds{0.2};
  DestroyBlock();
}
