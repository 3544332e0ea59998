#pragma once
// A backend that sounds nothing and writes down every call: the default in
// tests and headless runs. Clip lengths are made up (SetClipLength), since
// nothing is decoded.
#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string op{};  // "load", "play", "stop", "volume", "music", "stop-music", "music-volume"
    std::string name{};  // clip or music name, "" where there is none
    VoiceId voice = 0;
    float volume = 0;
    float pitch = 0;
    bool loop = false;
    bool operator==(const Call&) const = default;
  };

  void SetClipLength(const std::string& name, double seconds) { lengths_[name] = seconds; }
  void SetDefaultLength(double seconds) { defaultLength_ = seconds; }

  const std::vector<Call>& Calls() const { return calls_; }
  // The names of the calls with this op, in order.
  std::vector<std::string> Names(const std::string& op) const;
  void ClearCalls() { calls_.clear(); }

  std::optional<double> LoadClip(const std::string& name, const std::filesystem::path& file) override;
  VoiceId PlayClip(const std::string& name, float volume, float pitch, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;

 private:
  std::map<std::string, double> lengths_;
  double defaultLength_ = 1.0;
  VoiceId nextVoice_ = 1;
  std::vector<Call> calls_;
};

}  // namespace engine
