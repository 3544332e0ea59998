#pragma once
// The common part of every game-server answer. `originalJson` is never sent
// by the server: the transport puts the whole answer text there.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketBase.h"

class ResPacketBase : public PacketBase {
 public:
  int32_t crypt_fail = 0;
  int32_t network_result = 0;
  int32_t order = 0;
  std::string originalJson;

  // Fields by name from a JSON object; throws PacketJsonError for a member
  // of the wrong type or a text that is no object.
  virtual void ReadJson(const nlohmann::json& j);
  // Every field by its name, originalJson included (the table cache stores it emptied).
  virtual void WriteJson(nlohmann::json& j) const;
};
