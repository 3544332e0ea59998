#pragma once
// The editor's fixed messages (a designer's tool: they are not translated)
// and the steps every failed editor request ends with.
#include <functional>
#include <string>

#include "engine/Object.h"

class MapToolMessages {
 public:
  static constexpr const char* kError = "Error";
  static constexpr const char* kNoSuchEpisode = "해당 에피소드가 없어 1 에피소드로 이동합니다.";
  static constexpr const char* kSaveTitle = "Save";
  static constexpr const char* kSaveAsk = "[Mobile] Save ?";
  static constexpr const char* kSaved = "MapData Saved";
  static constexpr const char* kReloadGameFailed = "Reload game data error (Network)";
  static constexpr const char* kReloadMapFailed = "Reload map data error (Network)";
  static constexpr const char* kNewEpisodeTitle = "Really?";
  static constexpr const char* kNewEpisodeAsk = "Makes 45Level. Proces ?";
  static constexpr const char* kNoBackTile = "0 BackTile";
  static constexpr const char* kCopiedFormat = "{0} 레벨을 클립보드에 복사하였습니다.";
  static constexpr const char* kPastedFormat = "{0} 레벨의 맵을 현재 맵에 복사하였습니다.";
  // The editor's own, for what the fixed ones do not cover.
  static constexpr const char* kLoadGameFailed = "Load game data error (Network)";
  static constexpr const char* kLoadMapFailed = "Load map data error (Network)";
  static constexpr const char* kNotLoaded = "Levels not loaded";
  static constexpr const char* kRetry = "Retry";
  static constexpr const char* kDropped = "No answer from the server (Network)";
  static constexpr const char* kSaveGameFailed = "Save game data error";
  static constexpr const char* kSaveMapFailed = "Save map data error";
  static constexpr const char* kClearMapFailed = "Clear map data error";
  static constexpr const char* kNewEpisodeFailed = "New episode error";
  static constexpr const char* kBadLevel = "Level does not read";

  // "{0}" in `format` replaced by `value`.
  static std::string Format(const std::string& format, const std::string& value);

  // Ends a sequence: hides the veil and shows the alarm with `message`.
  static void Fail(const std::string& message);
  // A failed full load: the editor stays "not loaded", with a retry.
  static void LoadFailed(const std::string& message);
  // The drop notice of an editor request of `owner`: fails the sequence
  // with kDropped while the owner lives.
  static std::function<void()> Dropped(const engine::Object* owner);
};
