/*
 * Writes date-times in one ISO form and reads them back from that form or from two slash-separated
 * ones. Each parser moves a small scanner strictly left to right, gives up at the first mismatch
 * and demands that the whole text is used. The numbers then go to the date-time constructor, which
 * judges their ranges. The kind comes from the caller, since no form read here carries a zone.
 */
#include "data/DateTimeText.h"

#include <cstdio>
#include <stdexcept>

namespace {

// A cursor over the text with the few reads the two forms need.
class Scanner {
 public:
  // Only a view is held, so the text must outlive the scanner.
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  // Between minDigits and maxDigits decimal digits.
  std::optional<int> Number(size_t minDigits, size_t maxDigits) {
    size_t n = 0;
    int value = 0;
    // Stops at maxDigits even if more digits follow: Number(2, 2) on "123" gives 12 and leaves the
    // "3" for the next read to reject.
    while (pos_ + n < text_.size() && n < maxDigits && text_[pos_ + n] >= '0' && text_[pos_ + n] <= '9') {
      value = value * 10 + (text_[pos_ + n] - '0');
      ++n;
    }
    // The position moves only after success, so a failed read consumes nothing.
    if (n < minDigits) return std::nullopt;
    pos_ += n;
    return value;
  }

  bool Char(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    // Near the end substr yields a shorter piece, which simply does not match; pos_ never passes
    // the size, so it does not throw.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::optional<engine::DateTime> Make(int year, int month, int day, int hour, int minute, int second,
                                     engine::DateTimeKind kind) {
  // Values the constructor refuses with out_of_range become an empty result, so a bad date looks
  // the same to callers as bad syntax.
  try {
    return engine::DateTime(year, month, day, hour, minute, second, kind);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<engine::DateTime> ParseIso(std::string_view text, engine::DateTimeKind kind) {
  Scanner s(text);
  const auto year = s.Number(4, 4);
  if (!year || !s.Char('-')) return std::nullopt;
  const auto month = s.Number(2, 2);
  if (!month || !s.Char('-')) return std::nullopt;
  const auto day = s.Number(2, 2);
  if (!day || !(s.Char('T') || s.Char(' '))) return std::nullopt;
  const auto hour = s.Number(2, 2);
  if (!hour || !s.Char(':')) return std::nullopt;
  const auto minute = s.Number(2, 2);
  if (!minute || !s.Char(':')) return std::nullopt;
  const auto second = s.Number(2, 2);
  if (!second) return std::nullopt;
  // A fraction must have 1 to 7 digits but its value is dropped: "10:20:30.75" reads as 10:20:30.
  if (s.Char('.') && !s.Number(1, 7)) return std::nullopt;
  // Anything left over, such as a zone suffix "Z", refuses the text.
  if (!s.AtEnd()) return std::nullopt;
  return Make(*year, *month, *day, *hour, *minute, *second, kind);
}

// "M/d/yyyy h:mm:ss AM" or "MM/dd/yyyy HH:mm:ss".
std::optional<engine::DateTime> ParseCulture(std::string_view text, engine::DateTimeKind kind) {
  Scanner s(text);
  const auto month = s.Number(1, 2);
  if (!month || !s.Char('/')) return std::nullopt;
  const auto day = s.Number(1, 2);
  if (!day || !s.Char('/')) return std::nullopt;
  const auto year = s.Number(4, 4);
  if (!year || !s.Char(' ')) return std::nullopt;
  auto hour = s.Number(1, 2);
  if (!hour || !s.Char(':')) return std::nullopt;
  const auto minute = s.Number(2, 2);
  if (!minute || !s.Char(':')) return std::nullopt;
  const auto second = s.Number(2, 2);
  if (!second) return std::nullopt;
  // A space after the seconds commits the text to the 12-hour form; without it the hour is taken
  // as written.
  if (s.Char(' ')) {
    const bool am = s.Word("AM");
    const bool pm = !am && s.Word("PM");
    // With a marker the hour must be 1 to 12. The modulo then turns 12 into 0 before the
    // afternoon's 12 is added: 12 AM gives 0, 12 PM gives 12, 1 PM gives 13.
    if ((!am && !pm) || *hour < 1 || *hour > 12) return std::nullopt;
    *hour = *hour % 12 + (pm ? 12 : 0);
  }
  if (!s.AtEnd()) return std::nullopt;
  return Make(*year, *month, *day, *hour, *minute, *second, kind);
}

}  // namespace

std::string DateTimeText::Format(const engine::DateTime& dateTime) {
  char buf[32];
  // Fractions of a second and the kind are not written, so a reader has to supply the kind again.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", dateTime.Year(), dateTime.Month(), dateTime.Day(),
                dateTime.Hour(), dateTime.Minute(), dateTime.Second());
  return buf;
}

std::optional<engine::DateTime> DateTimeText::Parse(std::string_view text, engine::DateTimeKind kind) {
  // No text fits both parsers: ISO needs four digits and a dash, the other one or two digits and a
  // slash.
  if (auto iso = ParseIso(text, kind)) return iso;
  return ParseCulture(text, kind);
}
