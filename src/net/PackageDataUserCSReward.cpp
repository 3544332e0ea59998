/*
 * Maps the notice list to JSON alongside the error and result that the base class handles first.
 */
#include "net/PackageDataUserCSReward.h"

#include "net/PacketJson.h"

void PackageDataUserCSReward::ReadJson(const nlohmann::json& j) {
  PacketDataBase::ReadJson(j);
  PacketJson::Read(j, "user_notice", user_notice);
}

void PackageDataUserCSReward::WriteJson(nlohmann::json& j) const {
  PacketDataBase::WriteJson(j);
  PacketJson::Write(j, "user_notice", user_notice);
}
