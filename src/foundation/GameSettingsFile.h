#pragma once
// The build's settings file: every address, identifier, key and token of the
// game server and the outside services, so none of them is written in code.
// The repo's assets/settings.json holds the development values; a build (or
// a player) points the game at another file with env GAME_SETTINGS=<path>
// or SetPath before the first read.
//
// The file is one JSON object of key -> value, read on the first Get and
// kept. A missing or unreadable file, a text that is not a JSON object, and
// a key whose value has the wrong type all give the caller's defaults and go
// to the log (a wrong-typed key once per read of the file); a missing key
// gives its default silently.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class GameSettingsFile {
 public:
  static constexpr const char* kEnvironmentVariable = "GAME_SETTINGS";
  // The packed file used when neither a path nor the environment names one.
  static constexpr const char* kPackedName = "settings.json";

  // A file to read instead of the environment's or the packed one; an empty
  // path drops it. Forgets what was read, so the next Get reads again.
  static void SetPath(const std::string& path);
  // The file the next read uses: the set path, env GAME_SETTINGS, else the
  // packed settings.json (empty when there is none).
  static std::filesystem::path Path();

  static std::string GetString(std::string_view key, const std::string& fallback = "");
  // Integers that fit 32 bits; anything else is the wrong type.
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static bool GetBool(std::string_view key, bool fallback = false);
  static bool Has(std::string_view key);

  // Reads the file again on the next Get.
  static void Reload();
  // Drops the set path and what was read.
  static void ResetForTests();
};
