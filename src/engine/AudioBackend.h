#pragma once
// What the sound manager needs of an audio device. The manager keeps the
// books (plays, groups, delays, ends); a backend only loads and sounds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AudioBackend {
 public:
  using VoiceId = uint64_t;  // 0 is no voice

  virtual ~AudioBackend() = default;

  // Makes the clip ready to play (cached by name); its length in seconds at
  // pitch 1, or nothing when it cannot be played.
  virtual std::optional<double> LoadClip(const std::string& name, const std::filesystem::path& file) = 0;
  // Starts a loaded clip; 0 when it could not start.
  virtual VoiceId PlayClip(const std::string& name, float volume, float pitch, bool loop) = 0;
  // Both do nothing for a voice that has ended.
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;

  // One music track at a time, always looping; a new one replaces the old.
  virtual bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
