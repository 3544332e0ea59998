#include "engine/OutsideText.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// How much of `text` to keep for at most maxBytes, not splitting a character.
size_t KeptBytes(std::string_view text, size_t maxBytes) {
  size_t keep = std::min(text.size(), maxBytes);
  if (keep < text.size())
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // a UTF-8 middle byte
  return keep;
}

}  // namespace

void CutText(std::string& text, size_t maxBytes) { text.resize(KeptBytes(text, maxBytes)); }

std::string OutsideText(std::string_view text, size_t maxBytes) {
  const size_t keep = KeptBytes(text, maxBytes);
  std::string out = "\"";
  for (const char ch : text.substr(0, keep)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  out += '"';
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
