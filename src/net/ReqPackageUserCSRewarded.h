#pragma once
// Marks a customer-service notice read ("read_user_notice").
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPackageUserCSRewarded : public ReqPacketBase {
 public:
  std::optional<std::string> nid;  // the notice id as decimal text

  void WriteJson(nlohmann::ordered_json& j) const override;
};
