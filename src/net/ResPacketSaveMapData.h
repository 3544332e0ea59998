#pragma once
// Answer to the level editor's sub-board-row save; the editor goes on only after
// a confirmed one ("result" "success").
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ResPacketBase.h"

class ResPacketSaveMapData : public ResPacketBase {
 public:
  std::string mid;
  std::string result;   // "success", or "fail" with message saying why
  std::string message;

  bool Confirmed() const { return result == "success"; }

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
