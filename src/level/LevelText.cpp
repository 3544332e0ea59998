/*
 * Reads numbers and cuts or joins pieces of level text without throwing on malformed input: a bad
 * number becomes nothing or 0, and a start past the end gives an empty text.
 */
#include "level/LevelText.h"

#include <limits>

std::optional<int32_t> LevelText::ParseInt(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // An empty text or a lone sign has no digits and is no number.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps a long run of digits from overflowing the 64-bit value. The
    // bound is one above the greatest int32_t so that "-2147483648" gets through; "2147483648"
    // passes here too and is refused by the range test below.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

int32_t LevelText::ToInt(std::string_view text) { return ParseInt(text).value_or(0); }

int32_t LevelText::DigitAt(std::string_view text, std::size_t i) {
  return i < text.size() ? ToInt(text.substr(i, 1)) : 0;
}

std::string_view LevelText::From(std::string_view text, std::size_t start) {
  return start < text.size() ? text.substr(start) : std::string_view();
}

// Empty pieces are kept, so positions stay meaningful: "a,,b" gives "a", "" and "b", and "a,"
// gives "a" and "".
std::vector<std::string> LevelText::Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string LevelText::Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

// Only 0..9 are padded: 7 gives "07", while 100 gives "100" and -5 gives "-5".
std::string LevelText::TwoDigits(int value) {
  if (value >= 0 && value < 10) return "0" + std::to_string(value);
  return std::to_string(value);
}
