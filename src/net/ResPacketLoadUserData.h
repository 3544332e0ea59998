#pragma once
// Answer to the dormant profile download: the server copy of the profile
// (the social user record), kept as the JSON object it came as; the player
// profile reads it.
#include <optional>

#include <nlohmann/json.hpp>

#include "net/ResPacketBase.h"

class ResPacketLoadUserData : public ResPacketBase {
 public:
  std::optional<nlohmann::json> f_USER_DATA;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
