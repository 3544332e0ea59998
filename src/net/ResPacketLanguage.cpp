/*
 * Carries the language payload that IsError later inspects; an answer that leaves it unset counts
 * as refused.
 */
#include "net/ResPacketLanguage.h"

#include "net/PacketJson.h"

void ResPacketLanguage::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "m_SPEC_LANG", m_SPEC_LANG);
}

void ResPacketLanguage::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "m_SPEC_LANG", m_SPEC_LANG);
}
