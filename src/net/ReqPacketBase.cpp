/*
 * Fills the common request fields at construction and writes them by name.
 */
#include "net/ReqPacketBase.h"

#include "foundation/GlobalSetting.h"
#include "net/NetCommonData.h"
#include "net/PacketJson.h"

// Values are taken once, so a request made before a login keeps its old token.
ReqPacketBase::ReqPacketBase()
    : device(NetCommonData::GetStoreMarket()),
      device_id(NetCommonData::DeviceId()),
      userversion(std::to_string(GlobalSetting::ConfigData.AppVersionNumber)),
      access_token(NetCommonData::AccessToken()) {}

void ReqPacketBase::WriteJson(nlohmann::ordered_json& j) const {
  PacketJson::Write(j, "device", device);
  PacketJson::Write(j, "device_id", device_id);
  PacketJson::Write(j, "userversion", userversion);
  // Nothing sets this in the constructor, so by default null is written.
  PacketJson::Write(j, "signed_key", signed_key);
  PacketJson::Write(j, "access_token", access_token);
  PacketJson::Write(j, "order", order);
  PacketJson::Write(j, "zip", zip);
}
