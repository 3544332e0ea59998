/*
 * Enciphers and deciphers table data with the key from the settings file. Calls without a key
 * argument go through Key(), which rereads the setting and judges it again only when its text has
 * changed; calls with one skip that state. The string forms wrap the cipher in Base64, the byte
 * forms work on raw bytes.
 */
#include "data/DataEncryption.h"

#include <cstdint>

#include "engine/Log.h"
#include "foundation/GameSettingsFile.h"
#include "platform/Aes256Ecb.h"
#include "engine/ResetRegistry.h"

namespace {

struct KeyState {
  // Tells "never read" from "read and empty", so an empty setting is still judged, and logged, the
  // first time.
  bool read = false;
  std::string setting;  // the text last read, so a refusal is logged once per text
  std::optional<std::string> key;
};

KeyState& State() {
  static KeyState state;
  return state;
}

// Counts the reads of the key; never reset, so a stamp never comes back.
uint64_t& KeyReads() {
  static uint64_t reads = 0;
  return reads;
}

}  // namespace

bool DataEncryption::IsUsableKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  // Space is refused too, as the range starts at 0x21. Bytes of 0x80 and up fail whether char is
  // signed or not.
  for (char c : key)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

const std::optional<std::string>& DataEncryption::Key() {
  KeyState& state = State();
  std::string setting = GameSettingsFile::GetString(kKeySetting);
  if (!state.read || setting != state.setting) {
    state.read = true;
    // Copied before the move below empties the local string; the next call compares against this
    // copy.
    state.setting = setting;
    // Counts refused texts as well, so the stamp also changes when a usable key is lost.
    ++KeyReads();
    if (IsUsableKey(setting)) {
      state.key = std::move(setting);
    } else {
      state.key.reset();
      engine::Log::Warning(std::string("table cache: setting ") + kKeySetting +
                           " is not 32 printable characters; local table files are not used");
    }
  }
  // The reference points into the shared state, so a later call that finds another setting changes
  // what it shows.
  return state.key;
}

std::optional<std::string> DataEncryption::EncryptString(std::string_view text, std::string_view key) {
  std::optional<std::string> cipher = platform::Aes256Ecb::Encrypt(key, text);
  if (!cipher) return std::nullopt;
  return platform::Base64::Encode(*cipher);
}

std::optional<std::string> DataEncryption::DecryptString(std::string_view text, std::string_view key) {
  if (text.empty()) return std::string();
  if (text.size() % 4 != 0) return std::nullopt;
  std::optional<std::string> bytes = platform::Base64::Decode(text);
  if (!bytes) return std::nullopt;
  // The table texts are UTF-8 already; bytes pass through unchanged.
  return platform::Aes256Ecb::Decrypt(key, *bytes);
}

std::optional<std::string> DataEncryption::EncryptString(std::string_view text) {
  const auto& key = Key();
  if (!key) return std::nullopt;
  return EncryptString(text, *key);
}

std::optional<std::string> DataEncryption::DecryptString(std::string_view text) {
  // Tested before the key is asked for, so an empty text deciphers to "" even without a usable
  // key.
  if (text.empty()) return std::string();
  const auto& key = Key();
  if (!key) return std::nullopt;
  return DecryptString(text, *key);
}

std::optional<std::string> DataEncryption::EncryptBytes(std::string_view bytes) {
  const auto& key = Key();
  if (!key) return std::nullopt;
  return platform::Aes256Ecb::Encrypt(*key, bytes);
}

std::optional<std::string> DataEncryption::DecryptBytes(std::string_view bytes) {
  const auto& key = Key();
  if (!key) return std::nullopt;
  return platform::Aes256Ecb::Decrypt(*key, bytes);
}

uint64_t DataEncryption::KeyStamp() {
  // Brings the key up to date first; otherwise a setting changed since the last use would not yet
  // show in the count.
  Key();
  return KeyReads();
}

// Clears the read flag but not the counter, so the next Key() call counts again and the stamp
// moves on.
void DataEncryption::ResetForTests() { State() = KeyState{}; }
static const engine::ClassStateReset kClassStateReset{"DataEncryption", &DataEncryption::ResetForTests};
