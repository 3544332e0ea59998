/*
 * Picks the booster class for a button, puts it on the button's own object and passes clicks on to
 * it. ForceStart has to come first: while booster is null, a click only clears the shake flag.
 */
#include "board/boosters/ButtonBooster.h"

#include "board/boosters/BoosterCandyPack.h"
#include "board/boosters/BoosterHBomb.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "board/boosters/BoosterShuffle.h"
#include "board/boosters/BoosterVBomb.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"

void ButtonBooster::AddBoosterComponent(BoosterType type) {
  engine::GameObject* go = gameObject();
  switch (type) {
    case BoosterType::CandyPack: booster = go->AddComponent<BoosterCandyPack>(); break;
    case BoosterType::Shuffle: booster = go->AddComponent<BoosterShuffle>(); break;
    case BoosterType::HBomb: booster = go->AddComponent<BoosterHBomb>(); break;
    case BoosterType::VBomb: booster = go->AddComponent<BoosterVBomb>(); break;
    // Any kind without a case above becomes a magic hammer, so a new kind needs its own case.
    default: booster = go->AddComponent<BoosterMagicHammer>(); break;
  }
}

void ButtonBooster::ForceStart(BoosterType type) { AddBoosterComponent(type); }

void ButtonBooster::UseBoosterInterface() {
  UIManager::Instance()->shakeSelectedBooster = false;
  if (booster != nullptr) booster->UseBooster(false);
}
