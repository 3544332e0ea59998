#pragma once
// The table cache's cipher: AES-256 (ECB, PKCS#7) over the UTF-8 text,
// stored as Base64. The key is the settings file's "TableCipherKey", 32
// printable ASCII characters; a key of another length is refused (logged),
// and then nothing is enciphered or deciphered with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DataEncryption {
 public:
  static constexpr const char* kKeySetting = "TableCipherKey";
  static constexpr size_t kKeyLength = 32;

  // The settings file's key, or nothing when it is refused.
  static const std::optional<std::string>& Key();
  static bool HasKey() { return Key().has_value(); }
  // Changes whenever the key is taken anew (another setting text, a reset).
  static uint64_t KeyStamp();

  // Base64 of the enciphered text; nothing without a usable key.
  static std::optional<std::string> EncryptString(std::string_view text);
  // "" for an empty text; nothing for a text whose length is no multiple of
  // 4, bad Base64, a bad padding, or no usable key.
  static std::optional<std::string> DecryptString(std::string_view text);
  static std::optional<std::string> EncryptBytes(std::string_view bytes);
  static std::optional<std::string> DecryptBytes(std::string_view bytes);

  // The same cipher under a key given by the caller (the packed copies and
  // the build's packer use the packed settings file's key).
  static std::optional<std::string> EncryptString(std::string_view text, std::string_view key);
  static std::optional<std::string> DecryptString(std::string_view text, std::string_view key);
  // A key is usable when it is 32 printable ASCII characters.
  static bool IsUsableKey(std::string_view key);

  // Forgets the key read.
  static void ResetForTests();
};
