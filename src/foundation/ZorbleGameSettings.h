#pragma once
// The build's identifiers and the game-server address. Their values are
// settings of the build, read from the settings file (GameSettingsFile)
// under the key of the same name; "" when the file has none.
#include <string>

class ZorbleGameSettings {
 public:
  // The app's bundle identifier (store page address).
  static std::string BundleName();
  // The app's identifier in the Apple app store.
  static std::string iOSAppID();
  // The game server's base address, ending with "/"; command paths are appended.
  static std::string GameServerURL();
  // The push service's app identifier; empty in this build.
  static std::string OneSignalAppID();
  // The app's identifier at the cross-promotion service.
  static std::string QXCrossPromotionAppID();
  // The app's identifier in the Amazon app store.
  static std::string amazonUrlID();
};
