#pragma once
// Rich-text markup of texts: <color=#rrggbb>, <color=#rrggbbaa>, <color=#rgb>
// or <color=name> ... </color>, and <b> ... </b>. Tags nest; a tag that is
// not understood stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct RichTextRun {
  std::string text;  // may hold '\n'
  Color color;
  bool bold = false;
  bool operator==(const RichTextRun&) const = default;
};

class RichText {
 public:
  // Runs of equal style in order; tag colours keep the base colour's alpha factor.
  static std::vector<RichTextRun> Parse(std::string_view text, Color base);
  // The text without its tags.
  static std::string Strip(std::string_view text);
  // The text without its colour tags (bold stays), e.g. for a shadow of one colour.
  static std::string StripColors(std::string_view text);
  // "#rrggbb", "#rrggbbaa", "#rgb" or a colour name (red, orange, yellow, green, blue,
  // purple, white, black, grey, cyan, magenta, brown, lime, navy, ...).
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
