#pragma once
// Small text helpers shared by the level row readers. Level rows are typed by
// hand, so every read here is total: nothing reads past the end of a text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelText {
 public:
  // An optional sign and decimal digits that fit 32 bits; anything else
  // (spaces, other characters, an empty text, overflow) is nothing.
  static std::optional<int32_t> ParseInt(std::string_view text);
  // The lenient number of level data: ParseInt, or 0.
  static int32_t ToInt(std::string_view text);
  // Character i as a one-digit number (0 when it is no digit). The caller
  // has checked that the text is long enough.
  static int32_t DigitAt(std::string_view text, std::size_t i);
  // The text from `start` on; "" when the text is shorter.
  static std::string_view From(std::string_view text, std::size_t start);
  // Every piece between separators; an empty text is one empty piece.
  static std::vector<std::string> Split(std::string_view text, char separator);
  // Pieces joined by a separator.
  static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
  // The number with at least two digits ("07"), as the level writer pads it.
  static std::string TwoDigits(int value);
};
