#pragma once
// AES-256 in ECB mode with PKCS#7 padding, over raw bytes. The key must be
// exactly 32 bytes; anything else fails. Failures (wrong key size, bad
// padding, a cipher text that is no whole number of blocks) give nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Aes256Ecb {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kBlockSize = 16;

  static std::optional<std::string> Encrypt(std::string_view key, std::string_view plain);
  static std::optional<std::string> Decrypt(std::string_view key, std::string_view cipher);
};

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Nothing for a text of a length that is no multiple of 4, a character
  // outside the alphabet, or misplaced padding.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace platform
