#pragma once
// Answer to the customer-service notice request; refused when its payload
// says so, or when it has none.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "net/IPacketBaseError.h"
#include "net/PackageDataUserCSReward.h"
#include "net/ResPacketBase.h"

class ResPacketUserCSReward : public ResPacketBase, public IPacketBaseError {
 public:
  std::optional<PackageDataUserCSReward> m_USER_NOTICE;

  bool IsError() const override { return !m_USER_NOTICE || m_USER_NOTICE->IsError(); }

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
