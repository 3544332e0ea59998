#include "net/ReqPacketSaveUserData.h"

#include "net/PacketJson.h"

void ReqPacketSaveUserData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  nlohmann::ordered_json record = nlohmann::ordered_json::parse(user_data, nullptr, false);
  j["user_data"] = record.is_object() ? std::move(record) : nlohmann::ordered_json(nullptr);
}
