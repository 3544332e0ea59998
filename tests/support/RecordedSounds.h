#pragma once
// The game's sound effects, heard by a backend that writes down every call:
// each clip of the sound table as an empty file under a fresh resource root.
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/SilentAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "foundation/SoundSFX.h"

class RecordedSounds {
 public:
  RecordedSounds() {
    engine::SoundManager::Reset();
    engine::Resources::SetRoot(dir_.Path().string());
    for (const auto& [index, clip] : SoundSFX::Table()) dir_.Write("Sound/" + clip + ".ogg", "");
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    audio_ = backend.get();
    engine::SoundManager::SetBackend(std::move(backend));
  }
  // The clips played so far, in order.
  std::vector<std::string> Played() const { return audio_->Names("play"); }
  static std::string Clip(SFXIndex index) { return SoundSFX::Table().at(static_cast<int>(index)); }

 private:
  storetest::TempFolder dir_;
  engine::SilentAudioBackend* audio_ = nullptr;
};
