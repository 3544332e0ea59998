/*
 * Adds a language code to the common request fields.
 */
#pragma once
// The dormant language table request ("m_json_lang.php").
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLanguage : public ReqPacketBase {
 public:
  std::optional<std::string> lang;

  // Asks for "EN" unless the caller changes `lang` before writing.
  ReqPacketLanguage() : lang("EN") {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
