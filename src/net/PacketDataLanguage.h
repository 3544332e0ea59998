/*
 * Extends the common payload with the language rows.
 */
#pragma once
// The payload of the language table answer.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketDataBase.h"
#include "net/PacketDataLanguageData.h"

class PacketDataLanguage : public PacketDataBase {
 public:
  // Stays nothing when the answer has no table, unlike an empty array, which yields zero rows.
  std::optional<std::vector<PacketDataLanguageData>> mobile_lang;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
