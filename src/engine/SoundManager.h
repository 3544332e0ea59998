#pragma once
// Sound effects and music by clip name. Static, like the other engine
// services; main thread only.
//
//   auto loop = engine::SoundManager::Play("PV_Lobby_wheel_loop", {.loop = true});
//   ...
//   if (loop) loop->Stop();
//
// Clips: the clip "x" is the packed file "Sound/x.ogg" or "Sound/x.wav". Its
// group (default: its own name), default volume and pitch come from the
// registry, which RegisterClip fills and which reads the packed
// "Sound/clips.json" on first use when there is one:
//   {"defaultCap": 3,
//    "groups": {"blocks": 1},
//    "clips": {"PV_ingame_sfx_block_clear": {"group": "blocks", "volume": 0.8, "pitch": 1}},
//    "music": {"Lobby": "PV_lobby_bgm"}}
// A clip with no file (or one the device cannot load) plays nothing; each
// such name is logged once.
//
// Time: a delay is scaled seconds, counted from the call like a routine's
// wait, and the play starts in the sound phase of the first frame at least
// that late. A play that does not loop ends when its length (from the
// backend, divided by its pitch) of unscaled time has passed, since the device
// plays on while the game is slowed; its end callback then runs in the sound
// phase of that frame. Stopping a play never runs its end callback.
// Engine.cpp calls Update once per frame, right after the tweens.
//
// Capped plays: a group allows that many capped plays at once (defaultCap,
// 3, unless set); a capped play over the cap is refused and returns nothing,
// so a burst keeps the sounds it began with. Plain plays are not counted.
//
// Effects off: while set, every effect play (plain, capped, looping, and a
// delayed play that comes due) does nothing and returns nothing. Setting it
// stops nothing; StopAllEffects does. Music is apart from both.
//
// Music: one track, looping. PlayMusic takes a music name, which the
// registry's "music" map may turn into a clip name (else it is the clip
// name); asking again for the music that plays keeps it playing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioBackend.h"

namespace engine {

struct SoundClip {
  std::string name{};
  std::string group{};  // "" means the clip's own name
  float volume = 1;
  float pitch = 1;
};

struct SoundPlayOptions {
  bool loop = false;
  double delay = 0;               // scaled seconds
  // volume is clamped to [0, 1], pitch to [0.1, 10]
  std::optional<float> volume{};  // the clip's default when nothing
  std::optional<float> pitch{};   // the clip's default when nothing
  std::function<void()> onEnd{};  // when a play that does not loop reaches its end
};

// A play that the manager started. Copies name the same play; every call on
// a play that has ended does nothing.
class SoundHandle {
 public:
  explicit SoundHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  // True from the start (a delayed play counts) until it ends or is stopped.
  bool IsPlaying() const;
  void Stop() const;
  void SetVolume(float volume) const;  // clamped to [0, 1]
  float Volume() const;                // 0 once over
  bool operator==(const SoundHandle&) const = default;

 private:
  uint64_t id_;
};

class SoundManager {
 public:
  static constexpr int kDefaultCap = 3;

  // --- effects
  static std::optional<SoundHandle> Play(std::string_view clip, const SoundPlayOptions& options = {});
  // At once, with the clip's defaults, no loop; `group` "" means the clip's group.
  static std::optional<SoundHandle> PlayCapped(std::string_view clip, std::string_view group = "");
  static void StopAllEffects();
  static void SetEffectsOff(bool off);
  static bool EffectsOff();
  // Effect plays alive now (delayed ones too).
  static int PlayingCount();

  // --- registry and groups
  static void RegisterClip(SoundClip clip);
  // The registered entry, or the defaults for the name.
  static SoundClip Clip(std::string_view clip);
  static std::string ClipGroup(std::string_view clip);
  static void SetGroupCap(std::string_view group, int cap);  // at least 1
  static int GroupCap(std::string_view group);
  static int CappedPlayingCount(std::string_view group);
  static void SetMusicClip(std::string_view music, std::string_view clip);
  // Reads the packed "Sound/clips.json" into the registry (done on first use);
  // false when it is absent or malformed (logged), which keeps the registry.
  static bool LoadClipTable();

  // --- music
  static bool PlayMusic(std::string_view music);  // false when its clip is missing
  static void StopMusic();
  static const std::string& CurrentMusic();       // "" when none
  static void SetMusicVolume(float volume);       // clamped to [0, 1]
  static float MusicVolume();

  // --- device
  // Stops everything on the old backend; the music that was on goes on in the
  // new one. Nothing means a silent backend, which is also the one at start:
  // the app sets the SDL one when it opens a window.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();

  // Frame hook: starts delayed plays that are due, ends finished ones.
  static void Update();
  // Forgets every play, the registry, the switches and the log marks, and goes
  // back to a fresh silent backend. Engine::Reset does not call it; tests do.
  static void Reset();
};

}  // namespace engine
