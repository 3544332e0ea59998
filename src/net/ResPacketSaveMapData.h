#pragma once
// Answer to the level editor's sub-board-row save; not looked into.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ResPacketBase.h"

class ResPacketSaveMapData : public ResPacketBase {
 public:
  std::string mid;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
