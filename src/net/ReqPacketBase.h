#pragma once
// The common body of every game-server request, filled when it is made:
// the device code of the store, the device id, the app version number and
// the social access token ("" without a login). `signed_key` stays nothing
// (so it is not sent); `order` and `zip` stay 0 (zip 1 would ask for a
// gzip answer). Texts that are nothing go out as null and are left out of
// a form.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketBase.h"

class ReqPacketBase : public PacketBase {
 public:
  std::optional<std::string> device;
  std::optional<std::string> device_id;
  std::optional<std::string> userversion;
  std::optional<std::string> signed_key;
  std::optional<std::string> access_token;
  int32_t order = 0;
  int32_t zip = 0;

  ReqPacketBase();

  // Every field by its name, the common ones first.
  virtual void WriteJson(nlohmann::ordered_json& j) const;
};
