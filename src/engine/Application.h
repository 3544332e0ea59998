#pragma once
// What the game runs on, and ending the run. The platform is the build's
// own unless a test or a setting overrides it (the back key, store and
// notice paths differ on a phone).
#include <optional>

namespace engine {

enum class Platform { Desktop, Android };

class Application {
 public:
  static Platform CurrentPlatform();
  static bool IsAndroid() { return CurrentPlatform() == Platform::Android; }
  // nullopt: the build's own platform again.
  static void SetPlatformOverride(std::optional<Platform> platform);

  // Asks the run to end after this frame; the quit notice goes out as the
  // loop ends, as on any other way out.
  static void Quit();

  static void ResetClassState();
};

}  // namespace engine
