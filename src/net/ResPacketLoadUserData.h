#pragma once
// Answer to the dormant profile download: the server copy of the profile,
// read by field name; the player profile takes it in through LoadData.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "net/FacebookUserData.h"
#include "net/ResPacketBase.h"

class ResPacketLoadUserData : public ResPacketBase {
 public:
  std::optional<FacebookUserData> f_USER_DATA;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
