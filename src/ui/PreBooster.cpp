#include "ui/PreBooster.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/SoundSFX.h"

void PreBooster::Start() { Refresh(); }

const char* PreBooster::SpriteOf(BoosterType type) {
  switch (type) {
    case BoosterType::PreHBomb: return "goal/red/hbomb";
    case BoosterType::PreSimpleBomb: return "goal/red/bomb";
    default: return "icon/move";
  }
}

void PreBooster::Refresh() {
  const PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  if (profile == nullptr) return;
  const int32_t stock = profile->BoosterCount[static_cast<size_t>(boosterType)];
  if (TextCount != nullptr) TextCount->text = stock > 0 ? std::to_string(stock) : "+";
  const auto slot = static_cast<size_t>(PlayerDataManager::GetPreBoosterIndex(boosterType));
  if (ObjMark != nullptr) ObjMark->SetActive(stock > 0 && profile->runPreBooster[slot]);
}

void PreBooster::UseBooster() {
  PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  if (profile == nullptr) return;
  SoundSFX::Play(SFXIndex::ButtonClick);
  const auto slot = static_cast<size_t>(PlayerDataManager::GetPreBoosterIndex(boosterType));
  if (profile->BoosterCount[static_cast<size_t>(boosterType)] <= 0) {
    engine::Log::Debug("pre-level booster " + std::to_string(static_cast<int>(boosterType)) +
                       ": none in stock, and no shop to buy one yet");
    return;
  }
  const bool on = !profile->runPreBooster[slot];
  profile->runPreBooster[slot] = on;
  profile->markPreBooster[slot] = on;
  Refresh();
}
