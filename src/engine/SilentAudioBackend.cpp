/*
 * Each backend call is appended to one list in call order, and fields that the call has no value
 * for keep their defaults. No playing state is kept, so stopping or changing a voice is recorded
 * whether or not that voice was ever started.
 */
#include "engine/SilentAudioBackend.h"

namespace engine {

std::vector<std::string> SilentAudioBackend::Names(const std::string& op) const {
  std::vector<std::string> names;
  for (const Call& c : calls_)
    if (c.op == op) names.push_back(c.name);
  return names;
}

std::optional<double> SilentAudioBackend::LoadClip(const std::string& name, const std::filesystem::path&) {
  calls_.push_back({.op = "load", .name = name});
  // A clip with no length of its own gets the default, so a load here always yields a length.
  const auto it = lengths_.find(name);
  return it != lengths_.end() ? it->second : defaultLength_;
}

AudioBackend::VoiceId SilentAudioBackend::PlayClip(const std::string& name, float volume, float pitch, bool loop) {
  // Ids count up from 1 and carry on after ClearCalls.
  const VoiceId voice = nextVoice_++;
  calls_.push_back({.op = "play", .name = name, .voice = voice, .volume = volume, .pitch = pitch, .loop = loop});
  return voice;
}

void SilentAudioBackend::StopVoice(VoiceId voice) { calls_.push_back({.op = "stop", .voice = voice}); }

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  calls_.push_back({.op = "volume", .voice = voice, .volume = volume});
}

bool SilentAudioBackend::PlayMusic(const std::string& name, const std::filesystem::path&, float volume) {
  calls_.push_back({.op = "music", .name = name, .volume = volume, .loop = true});
  return true;
}

void SilentAudioBackend::StopMusic() { calls_.push_back({.op = "stop-music"}); }

void SilentAudioBackend::SetMusicVolume(float volume) { calls_.push_back({.op = "music-volume", .volume = volume}); }

}  // namespace engine
