#pragma once
// The dormant profile upload ("canvas/save", sent as a JSON body): the
// server copy of the profile, filled by the player profile through
// NetCommonData's hook and written field by field as `user_data`.
#include <nlohmann/json_fwd.hpp>

#include "net/FacebookUserData.h"
#include "net/ReqPacketBase.h"

class ReqPacketSaveUserData : public ReqPacketBase {
 public:
  FacebookUserData user_data;

  void WriteJson(nlohmann::ordered_json& j) const override;
};
