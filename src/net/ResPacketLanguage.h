#pragma once
// Answer to the dormant language table request; refused when its payload
// says so, or when it has none.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "net/IPacketBaseError.h"
#include "net/PacketDataLanguage.h"
#include "net/ResPacketBase.h"

class ResPacketLanguage : public ResPacketBase, public IPacketBaseError {
 public:
  std::optional<PacketDataLanguage> m_SPEC_LANG;

  bool IsError() const override { return !m_SPEC_LANG || m_SPEC_LANG->IsError(); }

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
