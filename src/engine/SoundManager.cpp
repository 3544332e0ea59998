/*
 * Plays sound effects and one music track over a swappable audio backend, with all state in one
 * shared SoundState. An effect call takes the clip's defaults from the registry, gets its length
 * through the backend, and goes through Begin, which either starts it or leaves it waiting for its
 * delay. Update then starts waiting plays and retires finished ones by comparing clocks, without
 * asking the device what is still sounding. Handles carry just an id that is looked up on each
 * use. Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/CaughtException.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SilentAudioBackend.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr const char* kClipTablePath = "Sound/clips.json";

// One effect play, alive for as long as it sits in SoundState::plays. Until started is true, voice
// and endAt mean nothing; afterwards startAt no longer matters.
struct PlayState {
  std::string clip;
  std::string group;
  // Set by PlayCapped alone, so a plain play may share a group without using up one of its places.
  bool capped = false;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  double length = 0;  // at pitch 1
  std::function<void()> onEnd;
  bool started = false;
  double startAt = 0;  // scaled, while waiting for its delay
  double endAt = 0;    // unscaled, once started
  AudioBackend::VoiceId voice = 0;
};

// File and clip volume are kept with the names so that SetBackend can start the same track on
// another device without a new lookup.
struct Music {
  std::string name;  // as asked for; "" when none
  std::string clip;
  std::filesystem::path file;
  float clipVolume = 1;
};

struct SoundState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  std::map<uint64_t, PlayState> plays;  // by id, so in start order
  // No play starts before the first (scaled) nor ends before the second
  // (unscaled): the frame looks at the plays only once one is due.
  double firstStart = std::numeric_limits<double>::infinity();
  // Infinity means nothing is pending. Stopping a play does not raise either bound, which costs at
  // most one needless scan before Update works them out afresh.
  double firstEnd = std::numeric_limits<double>::infinity();
  // Counts up and is not reused between resets, so a handle to a finished play finds nothing
  // instead of a newer play.
  uint64_t nextId = 1;
  bool effectsOff = false;

  bool tableLoaded = false;
  // The std::less<> comparator lets these maps be searched with a string_view without building a
  // string.
  std::map<std::string, SoundClip, std::less<>> clips;
  std::map<std::string, int, std::less<>> caps;
  std::map<std::string, std::string, std::less<>> musicClips;
  int defaultCap = SoundManager::kDefaultCap;

  std::map<std::string, std::optional<double>, std::less<>> loaded;  // clip -> length, nothing when unplayable
  std::set<std::string, std::less<>> logged;

  Music music;
  float musicVolume = 1;
};

// Never destroyed, like the other engine services; Reset makes it fresh.
SoundState& S() {
  static SoundState* s = new SoundState;
  return *s;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The registered defaults of a clip, or nullptr: a play reads them in place.
const SoundClip* Registered(std::string_view clip) {
  const auto it = S().clips.find(clip);
  return it == S().clips.end() ? nullptr : &it->second;
}
float ClampPitch(float p) { return std::clamp(p, 0.1f, 10.0f); }

// The key is the clip name, not the message: once a name has been logged for one reason, other
// problems with it stay quiet too, whether met as effect or as music.
void LogOnce(const std::string& name, LogLevel level, const std::string& message) {
  if (S().logged.insert(name).second) Log::Write(level, message);
}

void EnsureTable() {
  if (!S().tableLoaded) SoundManager::LoadClipTable();
}

// The order of the extensions matters: when both files exist, the .ogg one wins.
std::optional<std::filesystem::path> FindClipFile(const std::string& clip) {
  for (const char* ext : {".ogg", ".wav"})
    if (auto file = Resources::Find("Sound/" + clip + ext)) return file;
  return std::nullopt;
}

// The clip's length, loading it on first use; nothing (logged once) when it cannot play.
std::optional<double> Resolve(std::string_view clipName) {
  SoundState& s = S();
  // A stored "nothing" is a hit as well, so a missing clip is not searched for again until
  // SetBackend or Reset empties the map.
  if (const auto it = s.loaded.find(clipName); it != s.loaded.end()) return it->second;
  const std::string clip(clipName);
  std::optional<double> length;
  if (const auto file = FindClipFile(clip)) {
    length = s.backend->LoadClip(clip, *file);
    if (!length) LogOnce(clip, LogLevel::Warning, "sound: cannot load clip " + file->string());
  } else {
    LogOnce(clip, LogLevel::Info, "sound: no clip Sound/" + clip + ".ogg or .wav");
  }
  s.loaded.emplace(clip, length);
  return length;
}

// Voice 0 means the device refused. The play is then left unstarted and the caller has to drop it.
bool Start(PlayState& p) {
  p.voice = S().backend->PlayClip(p.clip, p.volume, p.pitch, p.loop);
  if (p.voice == 0) {
    Log::Debug("sound: the device refused to play " + p.clip);
    return false;
  }
  p.started = true;
  // A clip of 3 seconds at pitch 1.5 ends 2 seconds from now. Loops get a value too, but it is not
  // used to end them.
  p.endAt = Time::UnscaledTime() + p.length / p.pitch;
  if (!p.loop) S().firstEnd = std::min(S().firstEnd, p.endAt);
  return true;
}

// A delayed play gets its handle before the device is asked, so it can still be dropped when it
// comes due. A zero or negative delay starts at once, and a refusal there uses up no id.
std::optional<SoundHandle> Begin(PlayState p, double delay) {
  SoundState& s = S();
  if (delay > 0) {
    p.startAt = Time::TimeSinceStart() + delay;
    s.firstStart = std::min(s.firstStart, p.startAt);
  } else if (!Start(p)) {
    return std::nullopt;
  }
  const uint64_t id = s.nextId++;
  s.plays.emplace(id, std::move(p));
  return SoundHandle(id);
}

PlayState* Find(uint64_t id) {
  const auto it = S().plays.find(id);
  return it == S().plays.end() ? nullptr : &it->second;
}

// On failure the music state is emptied, which is how PlayMusic learns that nothing is playing.
void StartMusicTrack() {
  SoundState& s = S();
  if (!s.backend->PlayMusic(s.music.clip, s.music.file, s.musicVolume * s.music.clipVolume)) {
    LogOnce(s.music.clip, LogLevel::Warning, "sound: cannot play music " + s.music.file.string());
    s.music = {};
  }
}

}  // namespace

// --- handle

bool SoundHandle::IsPlaying() const { return Find(id_) != nullptr; }

// Erasing the play discards its end callback unrun. One still waiting has no voice to stop.
void SoundHandle::Stop() const {
  PlayState* p = Find(id_);
  if (p == nullptr) return;
  if (p->started) S().backend->StopVoice(p->voice);
  S().plays.erase(id_);
}

void SoundHandle::SetVolume(float volume) const {
  PlayState* p = Find(id_);
  if (p == nullptr) return;
  p->volume = Clamp01(volume);
  // A waiting play just keeps the new volume, and Start passes it to the device later.
  if (p->started) S().backend->SetVoiceVolume(p->voice, p->volume);
}

float SoundHandle::Volume() const {
  const PlayState* p = Find(id_);
  return p == nullptr ? 0.0f : p->volume;
}

// --- effects

std::optional<SoundHandle> SoundManager::Play(std::string_view clip, const SoundPlayOptions& options) {
  // Must come before Registered, which reads the map as it is and does not load the table.
  EnsureTable();
  if (S().effectsOff) return std::nullopt;
  // Clip(clip) without its copy: an unknown clip is its own group at full volume and pitch.
  const SoundClip* known = Registered(clip);
  const auto length = Resolve(known != nullptr ? std::string_view(known->name) : clip);
  if (!length) return std::nullopt;
  PlayState p;
  p.clip = known != nullptr ? known->name : std::string(clip);
  p.group = known != nullptr ? known->group : p.clip;
  p.loop = options.loop;
  // The caller's value replaces the default and does not scale it: with a default of 0.8, asking
  // for 0.5 plays at 0.5, and 1.5 is cut to 1.
  p.volume = Clamp01(options.volume.value_or(known != nullptr ? known->volume : SoundClip{}.volume));
  p.pitch = ClampPitch(options.pitch.value_or(known != nullptr ? known->pitch : SoundClip{}.pitch));
  p.length = *length;
  p.onEnd = options.onEnd;
  return Begin(std::move(p), options.delay);
}

std::optional<SoundHandle> SoundManager::PlayCapped(std::string_view clip, std::string_view group) {
  EnsureTable();
  if (S().effectsOff) return std::nullopt;
  const SoundClip* known = Registered(clip);
  const std::string_view name = known != nullptr ? std::string_view(known->name) : clip;
  // An explicit group overrides the clip's own for both the count and the cap.
  const std::string_view capGroup = !group.empty() ? group : known != nullptr ? std::string_view(known->group) : clip;
  // Checked before Resolve, so a refused play loads nothing. With a cap of 3, the fourth is
  // refused until one of the three leaves the map.
  if (CappedPlayingCount(capGroup) >= GroupCap(capGroup)) return std::nullopt;
  const auto length = Resolve(name);
  if (!length) return std::nullopt;
  PlayState p;
  p.clip = std::string(name);
  p.group = std::string(capGroup);
  p.capped = true;
  // No clamping needed: RegisterClip has already brought these into range.
  p.volume = known != nullptr ? known->volume : SoundClip{}.volume;
  p.pitch = known != nullptr ? known->pitch : SoundClip{}.pitch;
  p.length = *length;
  return Begin(std::move(p), 0);
}

void SoundManager::StopAllEffects() {
  SoundState& s = S();
  // Taken out first, then cleared because a moved-from map has no guaranteed content. The end
  // callbacks are destroyed without being run.
  auto plays = std::move(s.plays);
  s.plays.clear();
  for (const auto& [id, p] : plays)
    if (p.started) s.backend->StopVoice(p.voice);
}

// Waiting plays stay in the map. Update drops those that come due while this is set; the others
// still start if it is cleared in time.
void SoundManager::SetEffectsOff(bool off) { S().effectsOff = off; }
bool SoundManager::EffectsOff() { return S().effectsOff; }
int SoundManager::PlayingCount() { return static_cast<int>(S().plays.size()); }

// --- registry and groups

void SoundManager::RegisterClip(SoundClip clip) {
  // Loading the table first lets an entry registered from code replace the file's entry, instead
  // of being overwritten by a later first load.
  EnsureTable();
  if (clip.name.empty()) return;
  clip.volume = Clamp01(clip.volume);
  clip.pitch = ClampPitch(clip.pitch);
  if (clip.group.empty()) clip.group = clip.name;
  // A key of its own, since the clip, name included, is moved from in the same call.
  const std::string name = clip.name;
  S().clips.insert_or_assign(name, std::move(clip));
}

SoundClip SoundManager::Clip(std::string_view clip) {
  EnsureTable();
  if (const auto it = S().clips.find(clip); it != S().clips.end()) return it->second;
  return SoundClip{.name = std::string(clip), .group = std::string(clip)};
}

std::string SoundManager::ClipGroup(std::string_view clip) { return Clip(clip).group; }

void SoundManager::SetGroupCap(std::string_view group, int cap) {
  EnsureTable();
  // Lowering a cap stops nothing; new capped plays are refused until the count falls below it.
  S().caps.insert_or_assign(std::string(group), std::max(1, cap));
}

int SoundManager::GroupCap(std::string_view group) {
  EnsureTable();
  const auto it = S().caps.find(group);
  return it == S().caps.end() ? S().defaultCap : it->second;
}

int SoundManager::CappedPlayingCount(std::string_view group) {
  int n = 0;
  for (const auto& [id, p] : S().plays)
    if (p.capped && p.group == group) ++n;
  return n;
}

// Takes effect at the next PlayMusic that starts a track; the current one keeps its clip.
void SoundManager::SetMusicClip(std::string_view music, std::string_view clip) {
  EnsureTable();
  S().musicClips.insert_or_assign(std::string(music), std::string(clip));
}

bool SoundManager::LoadClipTable() {
  SoundState& s = S();
  // Set before anything is read: the setters below call EnsureTable, which would otherwise come
  // back here without end. It also means an absent or malformed table is not retried on each use.
  s.tableLoaded = true;
  const auto text = Resources::LoadText(kClipTablePath);
  if (!text) return false;
  // Read everything first, so a malformed file changes nothing.
  std::optional<int> defaultCap;
  std::vector<SoundClip> clips;
  std::vector<std::pair<std::string, int>> caps;
  std::vector<std::pair<std::string, std::string>> music;
  try {
    const auto j = nlohmann::json::parse(*text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    if (j.contains("defaultCap")) defaultCap = j.at("defaultCap").get<int>();
    // Returns a copy, held in the named variables below because items() only refers to the object
    // it walks.
    const auto section = [&j](const char* key) { return j.value(key, nlohmann::json::object()); };
    const auto groupsJson = section("groups");
    const auto clipsJson = section("clips");
    const auto musicJson = section("music");
    for (const auto& [group, cap] : groupsJson.items()) caps.emplace_back(group, cap.get<int>());
    for (const auto& [name, entry] : clipsJson.items())
      clips.push_back({name, entry.value("group", std::string()), entry.value("volume", 1.0f),
                       entry.value("pitch", 1.0f)});
    for (const auto& [name, clip] : musicJson.items()) music.emplace_back(name, clip.get<std::string>());
  } catch (const std::exception& e) {
    Log::Warning(std::string("sound: ") + kClipTablePath + " is malformed (" + e.what() + "); ignored");
    return false;
  }
  if (defaultCap) s.defaultCap = std::max(1, *defaultCap);
  // Applied through the public setters, so the file gets the same limits and name defaults as
  // code. Entries with other names stay as they were.
  for (auto& [group, cap] : caps) SetGroupCap(group, cap);
  for (auto& clip : clips) RegisterClip(std::move(clip));
  for (auto& [name, clip] : music) SetMusicClip(name, clip);
  return true;
}

// --- music

bool SoundManager::PlayMusic(std::string_view music) {
  EnsureTable();
  SoundState& s = S();
  // Compares the name asked for, not the clip it maps to, so two names for one clip restart the
  // track.
  if (!music.empty() && music == s.music.name) return true;
  // The old track stops even when the new name turns out to have no file.
  StopMusic();
  if (music.empty()) return false;
  const auto mapped = s.musicClips.find(music);
  const std::string clip = mapped != s.musicClips.end() ? mapped->second : std::string(music);
  const auto file = FindClipFile(clip);
  if (!file) {
    LogOnce(clip, LogLevel::Info, "sound: no music clip Sound/" + clip + ".ogg or .wav");
    return false;
  }
  s.music = Music{std::string(music), clip, *file, Clip(clip).volume};
  StartMusicTrack();
  return !s.music.name.empty();
}

void SoundManager::StopMusic() {
  SoundState& s = S();
  if (s.music.name.empty()) return;
  s.backend->StopMusic();
  s.music = {};
}

const std::string& SoundManager::CurrentMusic() { return S().music.name; }

void SoundManager::SetMusicVolume(float volume) {
  SoundState& s = S();
  s.musicVolume = Clamp01(volume);
  // Without a track the clip factor is 1. With a master of 0.5 and a clip volume of 0.8, the
  // device gets 0.4.
  s.backend->SetMusicVolume(s.musicVolume * (s.music.name.empty() ? 1.0f : s.music.clipVolume));
}

float SoundManager::MusicVolume() { return S().musicVolume; }

// --- device and frame

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
  SoundState& s = S();
  StopAllEffects();
  // Stops the device directly, not through StopMusic, which would also forget the track that is to
  // go on below.
  if (!s.music.name.empty()) s.backend->StopMusic();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // The lengths came from loading into the old backend, so each clip must be loaded again into the
  // new one before it plays.
  s.loaded.clear();
  s.backend->SetMusicVolume(s.musicVolume);
  if (!s.music.name.empty()) StartMusicTrack();
}

AudioBackend& SoundManager::Backend() { return *S().backend; }

void SoundManager::Update() {
  SoundState& s = S();
  // The small margin lets a time that rounding left just short of its mark count as due.
  const double now = Time::TimeSinceStart() + Time::kEpsilon;
  const double unscaledNow = Time::UnscaledTime() + Time::kEpsilon;
  if (now < s.firstStart && unscaledNow < s.firstEnd) return;
  // Reset before the first pass because Start lowers firstEnd; the second pass then rebuilds both
  // bounds from the plays that remain.
  s.firstStart = s.firstEnd = std::numeric_limits<double>::infinity();
  for (auto it = s.plays.begin(); it != s.plays.end();) {
    PlayState& p = it->second;
    // With effects off the device is not asked at all. A play dropped here does not run its end
    // callback.
    if (!p.started && now >= p.startAt && (s.effectsOff || !Start(p))) {
      it = s.plays.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks may change the map, which would upset the iterators, so they are gathered here and
  // run after the loop. Their plays are gone by then and their capped places free.
  std::vector<std::function<void()>> ended;
  for (auto it = s.plays.begin(); it != s.plays.end();) {
    PlayState& p = it->second;
    if (p.started && !p.loop && unscaledNow >= p.endAt) {
      if (p.onEnd) ended.push_back(std::move(p.onEnd));
      it = s.plays.erase(it);
    } else {
      if (!p.started) s.firstStart = std::min(s.firstStart, p.startAt);
      if (p.started && !p.loop) s.firstEnd = std::min(s.firstEnd, p.endAt);
      ++it;
    }
  }
  // Last, so a callback may play, stop or reset freely.
  for (auto& fn : ended) {
    // Guarded one by one, so a callback that throws does not keep the later ones from running.
    try {
      fn();
    } catch (...) {
      CaughtException::Report("a sound's end callback");
    }
  }
}

void SoundManager::Reset() {
  SoundState& s = S();
  s.plays.clear();  // no voice stops: the old backend goes with them
  // This also clears tableLoaded, so the clip table is read again on the next use.
  s = SoundState{};
}

}  // namespace engine
