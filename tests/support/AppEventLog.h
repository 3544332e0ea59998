#pragma once
// What analytics handed to the social SDK's log in a test (the local SDK
// keeps the last events in memory), and the level ends handed to the
// game-complete report.
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "net/CurrentLevelCache.h"
#include "platform/SocialSdk.h"

namespace tests {

using AppEvent = platform::AppEventRecord;

inline const std::deque<AppEvent>& AppEvents() { return platform::SocialSdk::LoggedEvents(); }
inline void ClearAppEvents() { platform::SocialSdk::ClearLoggedEvents(); }

// A value as a reader of the log sees it: integers and floats in decimal.
inline std::string Text(const platform::AppEventValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return std::to_string(*f);
  return std::get<std::string>(value);
}
// The parameter `key` of `event` as text; throws when it is missing.
inline std::string Param(const AppEvent& event, const std::string& key) {
  return Text(event.parameters.value().at(key));
}

// Every level end handed to the game-complete report from now on, in order:
// whether it was cleared. Call after the wiring, which fills the same hook.
inline std::vector<bool>& LoggedLevelEnds() {
  static std::vector<bool> ends;
  return ends;
}
inline void WatchLevelEnds() {
  LoggedLevelEnds().clear();
  CurrentLevelCache::hooks.sendGameComplete = [](const CurrentLevelCache::LevelFigures& figures) {
    LoggedLevelEnds().push_back(figures.isLevelCleared);
  };
}

}  // namespace tests
