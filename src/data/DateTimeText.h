#pragma once
// The one text form of the date-times the game keeps in the preference store:
// "yyyy-MM-ddTHH:mm:ss", the same on every device whatever its language, so
// a value always reads back.
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

class DateTimeText {
 public:
  // Whole seconds; the fraction is dropped.
  static std::string Format(const engine::DateTime& dateTime);

  // Reads "yyyy-MM-ddTHH:mm:ss" (a space may stand for the "T", and a
  // fraction of up to seven digits may follow the seconds), and also the
  // general culture forms older stores may hold: "MM/dd/yyyy HH:mm:ss" and
  // "M/d/yyyy h:mm:ss AM" / "PM". Anything else, a date that does not exist,
  // or trailing text gives nothing. The result has the given kind.
  static std::optional<engine::DateTime> Parse(std::string_view text,
                                               engine::DateTimeKind kind = engine::DateTimeKind::Local);
};
