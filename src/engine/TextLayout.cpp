#include "engine/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/Log.h"

namespace engine {
namespace {

// Kana and Han draw from one font and need no shaper of their own, so they
// stay one piece.
UScriptCode Group(UScriptCode s) {
  if (s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA || s == USCRIPT_KATAKANA_OR_HIRAGANA || s == USCRIPT_BOPOMOFO)
    return USCRIPT_HAN;
  return s;
}

bool Neutral(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN; }

// What a piece shares, per UTF-16 unit of the text.
struct Unit {
  int style = 0;
  int font = 0;
  UScriptCode script = USCRIPT_COMMON;
  bool neutral = true;  // spaces, digits, signs and marks read in the script around them
};

struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};
using Bidi = std::unique_ptr<UBiDi, BidiCloser>;

// One line-break iterator for the process: making one reads its rules.
icu::BreakIterator* LineBreaks() {
  static std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), err));
    if (U_FAILURE(err)) {
      Log::Error(std::string("text: no line-break rules: ") + u_errorName(err));
      it.reset();
    }
    return it;
  }();
  return iterator.get();
}

// One character-boundary iterator for the process, for breaking long words.
icu::BreakIterator* Characters() {
  static std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
    if (U_FAILURE(err)) {
      Log::Error(std::string("text: no character-break rules: ") + u_errorName(err));
      it.reset();
    }
    return it;
  }();
  return iterator.get();
}

class Layouter {
 public:
  Layouter(const std::vector<TextSpan>& spans, int fontCount, const TextLayout::Provides& provides,
           const TextLayout::Measure& measure)
      : measure_(measure) {
    for (const TextSpan& span : spans) {
      const icu::UnicodeString part = icu::UnicodeString::fromUTF8(span.text);
      text_.append(part);
      units_.insert(units_.end(), static_cast<size_t>(part.length()), Unit{span.style, 0, USCRIPT_COMMON, true});
    }
    ChooseFonts(fontCount, provides);
  }

  std::vector<TextLine> Lay(float maxWidth) {
    std::vector<TextLine> lines;
    int start = 0;
    const int length = text_.length();
    while (start <= length) {
      int end = text_.indexOf(char16_t(u'\n'), start);
      if (end < 0) end = length;
      Paragraph(start, end, maxWidth, lines);
      start = end + 1;
    }
    return lines;
  }

 private:
  void ChooseFonts(int fontCount, const TextLayout::Provides& provides) {
    // A character takes the first font that has it; a space, a mark or a
    // digit stays in the font before it when that font has it, so a word
    // keeps one font and one shaping run.
    int previousFont = -1;
    for (int i = 0; i < text_.length();) {
      const int at = i;
      UChar32 c;
      U16_NEXT(text_.getBuffer(), i, text_.length(), c);
      UErrorCode err = U_ZERO_ERROR;
      const UScriptCode script = Group(uscript_getScript(c, &err));
      int font = -1;
      if (Neutral(script) && previousFont >= 0 && provides(previousFont, static_cast<char32_t>(c))) font = previousFont;
      for (int f = 0; font < 0 && f < fontCount; ++f)
        if (provides(f, static_cast<char32_t>(c))) font = f;
      if (font < 0) font = 0;
      previousFont = font;
      for (int u = at; u < i; ++u) {
        units_[static_cast<size_t>(u)].font = font;
        units_[static_cast<size_t>(u)].script = script;
        units_[static_cast<size_t>(u)].neutral = Neutral(script);
      }
    }
  }

  // The end of the piece that starts at `from`: one style, one font, one
  // script (neutral characters join any), and with levels one direction.
  int PieceEnd(int from, int limit, const std::vector<UBiDiLevel>* levels, int paragraphStart) const {
    const Unit& first = units_[static_cast<size_t>(from)];
    std::optional<UScriptCode> script;
    if (!first.neutral) script = first.script;
    const auto odd = [&](int i) { return (levels->at(static_cast<size_t>(i - paragraphStart)) & 1) != 0; };
    int end = from + 1;
    for (; end < limit; ++end) {
      const Unit& u = units_[static_cast<size_t>(end)];
      if (u.style != first.style || u.font != first.font) break;
      if (levels != nullptr && odd(end) != odd(from)) break;
      if (u.neutral) continue;
      if (script && *script != u.script) break;
      script = u.script;
    }
    return end;
  }

  float Width(int from, int to, const std::vector<UBiDiLevel>& levels, int paragraphStart) const {
    float width = 0;
    for (int a = from; a < to;) {
      const int b = PieceEnd(a, to, &levels, paragraphStart);
      width += measure_(Piece(a, b, (levels[static_cast<size_t>(a - paragraphStart)] & 1) != 0));
      a = b;
    }
    return width;
  }

  TextPiece Piece(int from, int to, bool rightToLeft) const {
    TextPiece piece;
    text_.tempSubStringBetween(from, to).toUTF8String(piece.text);
    const Unit& u = units_[static_cast<size_t>(from)];
    piece.style = u.style;
    piece.font = u.font;
    piece.rightToLeft = rightToLeft;
    // Digits and signs on their own need no script's shaping.
    UScriptCode script = USCRIPT_COMMON;
    for (int i = from; i < to && script == USCRIPT_COMMON; ++i)
      if (!units_[static_cast<size_t>(i)].neutral) script = units_[static_cast<size_t>(i)].script;
    piece.script = uscript_getShortName(script);
    return piece;
  }

  // Ends a range before its trailing spaces.
  int Trimmed(int from, int to) const {
    while (to > from && u_isUWhiteSpace(text_.charAt(to - 1))) --to;
    return to;
  }

  // Lays [from, to) character by character onto lines of maxWidth, the
  // current line starting at lineStart and `width` wide; returns the width
  // of the line it ends on.
  float BreakWord(int from, int to, float maxWidth, float width, int& lineStart,
                  std::vector<std::pair<int, int>>& ranges, const icu::UnicodeString& paragraph,
                  const std::vector<UBiDiLevel>& levels, int start) const {
    icu::BreakIterator* chars = Characters();
    if (chars != nullptr) chars->setText(paragraph);
    for (int a = from; a < to;) {
      int b = to;
      if (chars != nullptr) {
        const int32_t next = chars->following(a - start);
        b = next == icu::BreakIterator::DONE ? to : std::min(to, start + next);
      } else {
        b = a + (U16_IS_LEAD(text_.charAt(a)) && a + 1 < to ? 2 : 1);
      }
      const float w = Width(a, b, levels, start);
      if (a > lineStart && width + w > maxWidth) {
        ranges.emplace_back(lineStart, a);
        lineStart = a;
        width = 0;
      }
      width += w;
      a = b;
    }
    return width;
  }

  void Paragraph(int start, int end, float maxWidth, std::vector<TextLine>& lines) {
    const int length = end - start;
    if (length == 0) {
      lines.emplace_back();
      return;
    }
    UErrorCode err = U_ZERO_ERROR;
    Bidi para(ubidi_openSized(length, 0, &err));
    ubidi_setPara(para.get(), text_.getBuffer() + start, length, UBIDI_DEFAULT_LTR, nullptr, &err);
    if (U_FAILURE(err)) {
      Log::Error(std::string("text: cannot order a paragraph: ") + u_errorName(err));
      return;
    }
    const bool rightToLeft = (ubidi_getParaLevel(para.get()) & 1) != 0;
    const UBiDiLevel* rawLevels = ubidi_getLevels(para.get(), &err);
    if (U_FAILURE(err) || rawLevels == nullptr) return;
    const std::vector<UBiDiLevel> levels(rawLevels, rawLevels + length);

    // Greedy filling between the break opportunities.
    std::vector<std::pair<int, int>> ranges;
    int lineStart = start;
    if (maxWidth > 0) {
      icu::BreakIterator* breaks = LineBreaks();
      const icu::UnicodeString paragraph(text_, start, length);
      std::vector<int> stops;
      if (breaks != nullptr) {
        breaks->setText(paragraph);
        for (int32_t b = breaks->next(); b != icu::BreakIterator::DONE; b = breaks->next()) stops.push_back(start + b);
      }
      // Each chunk between two breaks is measured once (and its spaces once),
      // so the work grows with the text, not with its lines.
      float lineWidth = 0;
      bool any = false;
      int chunkStart = start;
      for (int stop : stops) {
        const int trimmed = Trimmed(chunkStart, stop);
        const float content = Width(chunkStart, trimmed, levels, start);
        if (any && lineWidth + content > maxWidth) {
          ranges.emplace_back(lineStart, chunkStart);
          lineStart = chunkStart;
          lineWidth = 0;
        }
        if (content > maxWidth) {
          // A word wider than a line is broken between its characters, each
          // measured on its own.
          lineWidth = BreakWord(chunkStart, trimmed, maxWidth, lineWidth, lineStart, ranges, paragraph, levels, start);
          if (trimmed < stop) lineWidth += Width(trimmed, stop, levels, start);
        } else {
          lineWidth += trimmed < stop ? content + Width(trimmed, stop, levels, start) : content;
        }
        any = true;
        chunkStart = stop;
      }
    }
    ranges.emplace_back(lineStart, end);

    for (auto [from, to] : ranges) {
      TextLine& line = lines.emplace_back();
      line.rightToLeft = rightToLeft;
      to = Trimmed(from, to);
      if (to == from) continue;
      Bidi bidiLine(ubidi_openSized(to - from, 0, &err));
      ubidi_setLine(para.get(), from - start, to - start, bidiLine.get(), &err);
      const int32_t runs = ubidi_countRuns(bidiLine.get(), &err);
      if (U_FAILURE(err)) {
        Log::Error(std::string("text: cannot order a line: ") + u_errorName(err));
        continue;
      }
      for (int32_t r = 0; r < runs; ++r) {
        int32_t runStart = 0, runLength = 0;
        const bool rtl = ubidi_getVisualRun(bidiLine.get(), r, &runStart, &runLength) == UBIDI_RTL;
        const int a = from + runStart, b = a + runLength;
        std::vector<TextPiece> pieces;
        for (int p = a; p < b;) {
          const int q = PieceEnd(p, b, nullptr, start);
          pieces.push_back(Piece(p, q, rtl));
          p = q;
        }
        if (rtl) std::reverse(pieces.begin(), pieces.end());
        for (TextPiece& piece : pieces) {
          piece.width = measure_(piece);
          line.width += piece.width;
          line.pieces.push_back(std::move(piece));
        }
      }
    }
  }

  const TextLayout::Measure& measure_;
  icu::UnicodeString text_;
  std::vector<Unit> units_;
};

}  // namespace

std::vector<TextLine> TextLayout::Lay(const std::vector<TextSpan>& spans, float maxWidth, int fontCount,
                                      const Provides& provides, const Measure& measure) {
  return Layouter(spans, std::max(fontCount, 1), provides, measure).Lay(maxWidth);
}

}  // namespace engine
