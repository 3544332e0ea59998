/*
 * Adds an optional list of notices to the common payload, read and written through the base's
 * virtual methods.
 */
#pragma once
// The payload of the customer-service notice answer.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/PackageDataUserCSRewardData.h"
#include "net/PacketDataBase.h"

class PackageDataUserCSReward : public PacketDataBase {
 public:
  // Nothing when absent or null; an empty array gives an empty list.
  std::optional<std::vector<PackageDataUserCSRewardData>> user_notice;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
