#pragma once
// The app's fixed identity: its version record, the two frame rates and the
// store it was built for. Nothing changes after start-up.
#include <string>

#include "foundation/ConfigJson.h"
#include "foundation/StoreMarket.h"
#include "engine/ResetRegistry.h"

class GlobalSetting {
 public:
  // The app's product name (the window's title, the crash records).
  static constexpr const char* kProductName = "Sugarfall";
  // The default record until LoadConfigData has read the packed one.
  inline static ConfigJson ConfigData;
  // Frame rate while something moves, and while the screen is idle.
  static constexpr int FPS = 50;
  static constexpr int LOW_FPS = 30;
  inline static StoreMarket storeMarket = StoreMarket::GooglePlay;

  // Reads the packed text "config.json.android" into ConfigData. A missing
  // text, a text that is not a version record, or a malformed AppVersion
  // leaves ConfigData as it was (logged). Called once by the first scene.
  static void LoadConfigData();

  // The device's system language, as the engine names it ("English", ...).
  static std::string GetSystemLanguage();

  // Back to the defaults.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"GlobalSetting", &ResetForTests};
};
