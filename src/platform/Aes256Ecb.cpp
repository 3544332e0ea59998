/*
 * Enciphers and deciphers byte strings with AES-256 in ECB mode through OpenSSL, and converts
 * bytes to and from Base64. Encrypt and Decrypt share Run, which takes the direction as a flag and
 * keeps no state between calls. Bad input and cipher failures come back as nullopt.
 */
#include "platform/Aes256Ecb.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

// Lets unique_ptr free the context on the early returns too.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
  // OpenSSL gets a bare pointer and reads a full key from it, so a shorter key would be read past
  // its end.
  if (key.size() != Aes256Ecb::kKeySize) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
  // Padding adds at most one block: 5 bytes become 16, and 16 bytes become 32.
  std::vector<unsigned char> out(input.size() + Aes256Ecb::kBlockSize);
  int written = 0;
  int total = 0;
  // An empty plaintext skips this step, and the final call still produces one block of padding.
  if (!input.empty()) {
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
      return std::nullopt;
    total = written;
  }
  // Enciphering writes the last padded block here; deciphering checks and strips the padding, and
  // fails if it is malformed.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
  total += written;
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

}  // namespace

std::optional<std::string> Aes256Ecb::Encrypt(std::string_view key, std::string_view plain) {
  return Run(key, plain, true);
}

std::optional<std::string> Aes256Ecb::Decrypt(std::string_view key, std::string_view cipher) {
  // Padded ciphertext is at least one whole block, even for an empty plaintext.
  if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
  return Run(key, cipher, false);
}

std::string Base64::Encode(std::string_view bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  // EVP_DecodeBlock is lenient about padding and white space; check the text first.
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                          c == '/';
    if (c == '=') {
      // Padding may stand only in the last two places, and nothing but another = may follow it:
      // "QQ==" passes, "Q=Q=" and "QQ=Q" do not.
      if (i < text.size() - 2) return std::nullopt;
      ++padding;
    } else if (!alphabet || padding > 0) {
      return std::nullopt;
    }
  }
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, and taking off 2
  // leaves the single byte "A".
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace platform
