/*
 * Carries the notice payload that IsError later inspects; an answer that leaves it unset counts as
 * refused.
 */
#include "net/ResPacketUserCSReward.h"

#include "net/PacketJson.h"

void ResPacketUserCSReward::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "m_USER_NOTICE", m_USER_NOTICE);
}

void ResPacketUserCSReward::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "m_USER_NOTICE", m_USER_NOTICE);
}
