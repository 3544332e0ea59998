/*
 * Each getter makes a fresh lookup in GameSettingsFile and keeps no copy here. The keys are plain
 * string literals that the compiler cannot check, so one changed in the settings file must be
 * changed here too.
 */
#include "foundation/ZorbleGameSettings.h"

#include "foundation/GameSettingsFile.h"

std::string ZorbleGameSettings::BundleName() { return GameSettingsFile::GetString("BundleName"); }
std::string ZorbleGameSettings::iOSAppID() { return GameSettingsFile::GetString("iOSAppID"); }
std::string ZorbleGameSettings::GameServerURL() { return GameSettingsFile::GetString("GameServerURL"); }
std::string ZorbleGameSettings::OneSignalAppID() { return GameSettingsFile::GetString("OneSignalAppID"); }
std::string ZorbleGameSettings::QXCrossPromotionAppID() { return GameSettingsFile::GetString("QXCrossPromotionAppID"); }
std::string ZorbleGameSettings::amazonUrlID() { return GameSettingsFile::GetString("amazonUrlID"); }
