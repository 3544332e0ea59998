/*
 * Answers the net layer's questions about the player and the level by calling whichever hook is
 * set, at the time of the request. Nothing is cached here, so a later change in the owner shows in
 * the next call. Unset hooks give empty values instead of failing, because calling an empty
 * std::function would throw.
 */
#include "net/NetCommonData.h"

#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "engine/ResetRegistry.h"

NetCommonData::Hooks NetCommonData::hooks;

std::string NetCommonData::GetStoreMarket(StoreMarket market) {
  switch (market) {
    case StoreMarket::AppStore: return "ios";
    case StoreMarket::AmazonStore: return "amazon";
    case StoreMarket::OneStore: return "onestore";
    case StoreMarket::Canvas: return "f";
    // Unknown shares Google Play's code, as does a value outside the enum, so the result is never
    // empty.
    case StoreMarket::Unknown:
    case StoreMarket::GooglePlay: break;
  }
  return "android";
}

std::string NetCommonData::GetStoreMarket() { return GetStoreMarket(GlobalSetting::storeMarket); }

std::string NetCommonData::ReachabilityCheckURL() { return GameSettingsFile::GetString("ReachabilityCheckURL"); }

std::string NetCommonData::DeviceId() { return hooks.deviceId ? hooks.deviceId() : std::string(); }

std::string NetCommonData::AccessToken() {
  if (!hooks.accessToken) return "";
  // A missing hook and a missing login both end as "", so callers cannot tell them apart.
  return hooks.accessToken().value_or("");
}

int32_t NetCommonData::Coin() { return hooks.coin ? hooks.coin() : 0; }

bool NetCommonData::IsPayUser() { return hooks.isPayUser ? hooks.isPayUser() : false; }

FacebookUserData NetCommonData::UserDataRecord() {
  return hooks.userDataRecord ? hooks.userDataRecord() : FacebookUserData{};
}

NetCommonData::LevelEndFigures NetCommonData::GetLevelEndFigures(bool cleared) {
  return hooks.levelEndFigures ? hooks.levelEndFigures(cleared) : LevelEndFigures{};
}

std::optional<NetCommonData::PlayingLevel> NetCommonData::GetPlayingLevel() {
  return hooks.playingLevel ? hooks.playingLevel() : std::nullopt;
}

void NetCommonData::ResetForTests() { hooks = Hooks{}; }
// Defined after `hooks`, so the hooks are constructed before this registration object.
static const engine::ClassStateReset kClassStateReset{"NetCommonData", &NetCommonData::ResetForTests};
