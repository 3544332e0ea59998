/*
 * Replaces the static version record in one move after the packed text has been parsed, so a
 * failed parse cannot leave it half filled.
 */
#include "foundation/GlobalSetting.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void GlobalSetting::LoadConfigData() {
  const auto text = engine::Resources::LoadText("config.json.android");
  if (!text) {
    engine::Log::Warning("config: no packed config.json.android; version " + ConfigData.AppVersion + " stays");
    return;
  }
  // FromJson gives an empty result for a text it rejects, hence the test before the move.
  if (auto record = ConfigJson::FromJson(*text)) {
    ConfigData = std::move(*record);
  } else {
    engine::Log::Warning("config: config.json.android unreadable; version " + ConfigData.AppVersion + " stays");
  }
}

std::string GlobalSetting::GetSystemLanguage() { return engine::Device::SystemLanguage(); }

void GlobalSetting::ResetForTests() {
  ConfigData = ConfigJson{};
  storeMarket = StoreMarket::GooglePlay;
}
