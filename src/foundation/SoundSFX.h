#pragma once
// The sound-effect table: an SFXIndex names a clip of the sound manager, and
// these plays pass the call on. An index without a clip plays nothing and
// gives nothing back, as does a play while the sound manager has effects off;
// callers that keep the handle must accept nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/SoundManager.h"
#include "foundation/DictEnumKeyGenericVal.h"
#include "foundation/SFXIndex.h"

namespace engine {
class Component;
}

class SoundSFX {
 public:
  using EndCallBack = std::function<void()>;

  // Index -> clip name; filled on first use.
  static const DictEnumKeyGenericVal<std::string>& Table();
  static std::optional<std::string> ClipName(SFXIndex index);

  // With the clip's default volume and pitch; `delay` in game seconds.
  static std::optional<engine::SoundHandle> Play(SFXIndex index, bool loop = false, float delay = 0,
                                                 EndCallBack endCallBack = nullptr);
  static std::optional<engine::SoundHandle> Play(std::string_view clipName, bool loop = false, float delay = 0,
                                                 EndCallBack endCallBack = nullptr);
  static std::optional<engine::SoundHandle> PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                                      EndCallBack endCallBack = nullptr);
  // Through the capped group `cappedId`; empty or nothing means the clip's own group.
  static std::optional<engine::SoundHandle> PlayCap(SFXIndex index,
                                                    const std::optional<std::string>& cappedId = std::nullopt);
  // PlayCap after `delay` game seconds, as a routine of `component`: lost when
  // the component goes or its object is switched off first.
  static void PlayCapDelay(engine::Component* component, float delay, SFXIndex index,
                           std::optional<std::string> cappedId = std::nullopt);

  static void CheckMissingAudioFile();
};
