#pragma once
// What the game asks of the device itself: a stable id, the language, the
// system version and the vibration motor.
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

  // The operating system's version text: the kernel release from uname on
  // desktop ("6.1.0-18-amd64"), "" when it cannot be read.
  static std::string SystemVersion();
  // A version text returned instead of the system's.
  static void SetSystemVersionOverride(std::optional<std::string> version);
  // The device's model: on desktop the machine's hardware name from uname
  // ("x86_64"), "" when it cannot be read.
  static std::string Model();
  // The device's name: on desktop the host name from uname, "" when it
  // cannot be read.
  static std::string Name();
  // The operating system and its version ("Linux 6.1.0-18-amd64"), "" when
  // it cannot be read.
  static std::string OperatingSystem();

  // One short vibration. Desktops have no motor: it is only logged (debug).
  static void Vibrate();

  // Forgets the cached id and the overrides.
  static void ResetForTests();
};

}  // namespace engine
