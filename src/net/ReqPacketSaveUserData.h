#pragma once
// The dormant profile upload ("canvas/save", sent as a JSON body): the
// server copy of the profile (the social user record), filled by the player
// profile through NetCommonData's hook.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketSaveUserData : public ReqPacketBase {
 public:
  // The record as a JSON object text; written into the body as that object
  // (null when it is not one).
  std::string user_data = "{}";

  void WriteJson(nlohmann::ordered_json& j) const override;
};
