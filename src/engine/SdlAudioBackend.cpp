/*
 * Keeps sounds by clip name and plays them on mixer channels. LoadClip opens the device and must
 * come first: PlayClip does not open it and finds only loaded names. PlayClip takes a chunk from
 * ChunkAt and a channel from FreeChannel, then enters the new voice in two tables, owners by
 * channel and voiceChannels by voice, which must agree. A voice's entry outlives its sound until
 * the channel is used again, and voice 0 means none. Music runs beside the channels, one piece at
 * a time.
 */
#include "engine/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside are clamped.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Linear resampling of interleaved frames: step > 1 plays faster and higher.
template <class T>
std::vector<uint8_t> Resample(const uint8_t* in, size_t inFrames, int channels, double step) {
  // Step 2 makes 500 frames from 1000. The input needs at least one frame, or inFrames - 1 below
  // would wrap; ChunkAt returns early for an empty clip.
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(inFrames) / step));
  const size_t frameBytes = sizeof(T) * static_cast<size_t>(channels);
  std::vector<uint8_t> out(outFrames * frameBytes);
  auto sample = [&](size_t frame, int c) {
    T v;
    std::memcpy(&v, in + frame * frameBytes + sizeof(T) * static_cast<size_t>(c), sizeof(T));
    return static_cast<double>(v);
  };
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * step;
    const size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    // At step 1.5 the second output frame reads position 1.5, half of frame 1 and half of frame 2;
    // past the end the last frame repeats.
    const double f = pos - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      const T v = static_cast<T>(sample(i0, c) * (1 - f) + sample(i1, c) * f);
      std::memcpy(out.data() + i * frameBytes + sizeof(T) * static_cast<size_t>(c), &v, sizeof(T));
    }
  }
  return out;
}

}  // namespace

struct SdlAudioBackend::Impl {
  // Failed is remembered, so a machine without sound is not probed again at each call.
  enum class Device { Closed, Real, Dummy, Failed };

  struct Pitched {
    std::vector<uint8_t> data;  // the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    double length = 0;
    std::map<long, Pitched> pitched;  // by pitch in hundredths
  };

  Device device = Device::Closed;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::map<std::string, Clip> clips;
  std::vector<VoiceId> owners;            // voice on each mixer channel
  std::map<VoiceId, int> voiceChannels;
  // Starts at 1, since 0 marks a free channel and a failed play.
  VoiceId nextVoice = 1;
  Mix_Music* music = nullptr;
  float musicVolume = 1;
  bool warnedPitch = false;

  bool OpenMixer() {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    // The device may settle on another rate or layout than asked; clip lengths and resampling go
    // by what it reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    owners.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_VolumeMusic(MixVolume(musicVolume));
    return true;
  }

  bool Open() {
    if (device != Device::Closed) return device != Device::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      if (OpenMixer()) {
        device = Device::Real;
        return true;
      }
      // Shut down so the next start of the subsystem picks its driver anew.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "); playing silent");
    // The dummy driver takes the samples at the real rate and drops them.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool inited = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Only this one start is forced to the dummy driver.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (inited && OpenMixer()) {
      device = Device::Dummy;
      return true;
    }
    if (inited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::Warning(std::string("sound: audio is off (") + SDL_GetError() + ")");
    device = Device::Failed;
    return false;
  }

  void Close() {
    if (device == Device::Real || device == Device::Dummy) {
      // Playback stops before the chunks and pitched buffers it reads are freed, and both go
      // before the mixer closes.
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      if (music != nullptr) Mix_FreeMusic(music);
      for (auto& [name, clip] : clips) {
        for (auto& [key, p] : clip.pitched) Mix_FreeChunk(p.chunk);
        Mix_FreeChunk(clip.chunk);
      }
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music = nullptr;
    clips.clear();
    device = Device::Closed;
  }

  size_t BytesPerFrame() const { return SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels); }

  Mix_Chunk* ChunkAt(Clip& clip, float pitch) {
    // Pitch is rounded to hundredths to bound the copies: 1.004 plays the original, 1.254 shares
    // the copy for 1.25.
    const long key = std::lround(pitch * 100);
    if (key == 100) return clip.chunk;
    if (const auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second.chunk;
    const size_t frames = clip.chunk->alen / BytesPerFrame();
    if (frames == 0) return clip.chunk;
    const double step = static_cast<double>(key) / 100.0;
    Pitched p;
    switch (format) {
      case AUDIO_S16SYS: p.data = Resample<int16_t>(clip.chunk->abuf, frames, channels, step); break;
      case AUDIO_S32SYS: p.data = Resample<int32_t>(clip.chunk->abuf, frames, channels, step); break;
      case AUDIO_F32SYS: p.data = Resample<float>(clip.chunk->abuf, frames, channels, step); break;
      default:
        if (!warnedPitch) Log::Warning("sound: pitch is not supported for this device format; playing at pitch 1");
        warnedPitch = true;
        return clip.chunk;
    }
    p.chunk = Mix_QuickLoad_RAW(p.data.data(), static_cast<Uint32>(p.data.size()));
    if (p.chunk == nullptr) return clip.chunk;
    Mix_Chunk* chunk = p.chunk;
    // Moving a vector keeps its buffer, so the chunk's pointer into it holds.
    clip.pitched.emplace(key, std::move(p));
    return chunk;
  }

  // A channel that is not sounding, growing the mixer when all are.
  int FreeChannel() {
    for (size_t c = 0; c < owners.size(); ++c)
      if (Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
    if (owners.size() >= static_cast<size_t>(kMostChannels)) return -1;
    // With all 32 busy it grows to 64 and returns channel 32, the first new one. At the limit, or
    // if the mixer adds none, the result is -1.
    const int first = static_cast<int>(owners.size());
    owners.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(kMostChannels, first * 2))), 0);
    return static_cast<int>(owners.size()) > first ? first : -1;
  }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {}
SdlAudioBackend::~SdlAudioBackend() { impl_->Close(); }

bool SdlAudioBackend::Open() { return impl_->Open(); }
bool SdlAudioBackend::IsSilentFallback() const { return impl_->device == Impl::Device::Dummy; }

std::optional<double> SdlAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file) {
  if (!impl_->Open()) return std::nullopt;
  // A known name gives its stored length; the file is not read again.
  if (const auto it = impl_->clips.find(name); it != impl_->clips.end()) return it->second.length;
  // The stream is ours to close: this SDL_mixer leaks it on a file it cannot read.
  SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream != nullptr) SDL_RWclose(stream);
  if (chunk == nullptr) {
    Log::Debug("sound: " + file.string() + ": " + Mix_GetError());
    return std::nullopt;
  }
  // alen counts bytes in the device's format: 176400 bytes of 16-bit stereo are 44100 frames, one
  // second at 44100 Hz.
  const double frames = static_cast<double>(chunk->alen) / static_cast<double>(impl_->BytesPerFrame());
  const double length = frames / impl_->frequency;
  impl_->clips.emplace(name, Impl::Clip{chunk, length, {}});
  return length;
}

AudioBackend::VoiceId SdlAudioBackend::PlayClip(const std::string& name, float volume, float pitch, bool loop) {
  const auto it = impl_->clips.find(name);
  if (it == impl_->clips.end()) return 0;
  Mix_Chunk* chunk = impl_->ChunkAt(it->second, pitch);
  const int channel = impl_->FreeChannel();
  if (channel < 0) return 0;
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  const VoiceId voice = impl_->nextVoice++;
  VoiceId& owner = impl_->owners[static_cast<size_t>(channel)];
  // Forgets the voice that ended on this channel; otherwise stopping it later would halt the new
  // sound.
  impl_->voiceChannels.erase(owner);
  owner = voice;
  impl_->voiceChannels[voice] = channel;
  return voice;
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  const auto it = impl_->voiceChannels.find(voice);
  if (it == impl_->voiceChannels.end()) return;
  Mix_HaltChannel(it->second);
  impl_->owners[static_cast<size_t>(it->second)] = 0;
  impl_->voiceChannels.erase(it);
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  const auto it = impl_->voiceChannels.find(voice);
  // A voice whose channel was taken over is not found, so the call does nothing.
  if (it != impl_->voiceChannels.end()) Mix_Volume(it->second, MixVolume(volume));
}

bool SdlAudioBackend::PlayMusic(const std::string&, const std::filesystem::path& file, float volume) {
  if (!impl_->Open()) return false;
  // The old piece ends first, so a file that fails to load leaves silence.
  StopMusic();
  Mix_Music* music = Mix_LoadMUS(file.string().c_str());
  if (music == nullptr) {
    Log::Debug("sound: " + file.string() + ": " + Mix_GetError());
    return false;
  }
  // Before the start, so the first samples have the right loudness.
  SetMusicVolume(volume);
  if (Mix_PlayMusic(music, -1) != 0) {
    Log::Debug("sound: " + file.string() + ": " + Mix_GetError());
    Mix_FreeMusic(music);
    return false;
  }
  impl_->music = music;
  return true;
}

void SdlAudioBackend::StopMusic() {
  if (impl_->music == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(impl_->music);
  impl_->music = nullptr;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
  // Kept even with no device open; OpenMixer applies it later.
  impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (impl_->device == Impl::Device::Real || impl_->device == Impl::Device::Dummy)
    Mix_VolumeMusic(MixVolume(impl_->musicVolume));
}

}  // namespace engine
