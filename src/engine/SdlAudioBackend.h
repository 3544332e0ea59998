#pragma once
// Sound through SDL2_mixer. The device opens on the first load or music
// play, not before, so a run that makes no sound never touches it. When no
// device opens, it plays into SDL's dummy driver (silent, but clip lengths
// and ends stay right); when even that fails, nothing loads and every play
// is silent. Pitch other than 1 plays a resampled copy of the clip, made once
// per clip and pitch. SDL_mixer is one per process: keep one of these at a
// time.
#include <memory>

#include "engine/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the device now if it is not open; false when no device (not even
  // the dummy one) could be opened.
  bool Open();
  // True when the device is SDL's dummy one, since no real one opened.
  bool IsSilentFallback() const;

  std::optional<double> LoadClip(const std::string& name, const std::filesystem::path& file) override;
  VoiceId PlayClip(const std::string& name, float volume, float pitch, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
