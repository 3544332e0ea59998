#pragma once
// Lays a styled text out in lines for drawing, the way each script wants it:
// lines break where the Unicode line-break rules allow (between words, between
// Chinese or Japanese characters, at Thai word boundaries), a right-to-left
// paragraph (Arabic) is ordered right to left with its numbers and Latin
// words left to right inside it, and each piece carries the font that has its
// characters and the script a shaper needs. Fonts and widths come from the
// caller, so this knows nothing of the drawing backend.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextSpan {
  std::string text;  // UTF-8, may hold '\n'
  int style = 0;     // the caller's own tag (a colour and weight)
};

struct TextPiece {
  std::string text;  // in reading order; the shaper turns a right-to-left piece
  int style = 0;
  int font = 0;  // index into the caller's fonts; 0 is the text's own
  bool rightToLeft = false;
  std::string script;  // ISO 15924 tag for the shaper, "Arab", "Thai", "Latn", ...
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;  // left to right on the screen
  float width = 0;
  bool rightToLeft = false;  // the line's paragraph reads right to left
};

class TextLayout {
 public:
  // Whether font `font` draws character `c`.
  using Provides = std::function<bool(int font, char32_t c)>;
  // The drawn width of a piece (its text in its font, style, direction and script).
  using Measure = std::function<float(const TextPiece& piece)>;

  // `fontCount` fonts are tried in order for each character; a character
  // none has goes to font 0. Lines are at most `maxWidth` wide where a break
  // allows it (0: only the text's own line breaks). Spaces at a line's end
  // are dropped.
  static std::vector<TextLine> Lay(const std::vector<TextSpan>& spans, float maxWidth, int fontCount,
                                   const Provides& provides, const Measure& measure);
};

}  // namespace engine
