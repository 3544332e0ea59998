#pragma once
// What the game asks of the device itself: a stable id and the language.
#include <optional>
#include <string>

namespace engine {

class Device {
 public:
  // 32 lower-case hex characters, made once from std::random_device and kept
  // in the data folder file "device_id"; a missing or malformed file gets a
  // new id.
  static std::string UniqueId();

  // The language of the locale environment (LC_ALL, else LC_MESSAGES, else
  // LANG; "C", "POSIX" or none mean English) as the engine's language name:
  // "English", "Korean", "ChineseSimplified", ..., "Unknown".
  static std::string SystemLanguage();
  // The two-letter code of that language ("en", "ko", "zh"); for a language
  // without a name, the locale's own code when it has two letters, else "".
  static std::string SystemLanguageCode();

  // A locale text such as "ko_KR.UTF-8" read instead of the environment;
  // nothing goes back to the environment.
  static void SetLanguageOverride(std::optional<std::string> locale);

  // Forgets the cached id and the override.
  static void ResetForTests();
};

}  // namespace engine
