#pragma once
// The common part of an answer's payload: "success" in `result` means no error.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketDataBase {
 public:
  static constexpr const char* ResultSuccess = "success";

  int32_t error = 0;
  std::string result;  // "" when the server sent none

  virtual ~PacketDataBase() = default;
  // A missing result is an error too.
  bool IsError() const { return result != ResultSuccess; }

  virtual void ReadJson(const nlohmann::json& j);
  virtual void WriteJson(nlohmann::json& j) const;
};
