#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLayout.h"

using engine::TextLayout;
using engine::TextLine;
using engine::TextPiece;
using engine::TextSpan;

namespace {

// Three made-up fonts: 0 draws Latin, Cyrillic and Arabic; 1 kana and Han;
// 2 Thai. Each character is 10 wide, so widths count characters.
bool Provides(int font, char32_t c) {
  if (c < 0x80) return true;
  switch (font) {
    case 0: return c < 0x0700;
    case 1: return (c >= 0x3000 && c < 0xA000) || (c >= 0xFF00 && c < 0xFFF0);
    case 2: return c >= 0x0E00 && c < 0x0E80;
    default: return false;
  }
}

float Width(const TextPiece& p) {
  float w = 0;
  for (unsigned char b : p.text)
    if ((b & 0xC0) != 0x80) w += 10;
  return w;
}

std::vector<TextLine> Lay(const std::string& text, float maxWidth) {
  return TextLayout::Lay({TextSpan{text, 0}}, maxWidth, 3, Provides, Width);
}

// What each line reads as on screen, pieces left to right joined by '|'.
std::vector<std::string> Shown(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) {
    std::string s;
    for (const TextPiece& p : line.pieces) s += (s.empty() ? "" : "|") + p.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextLayoutTest, LinesBreakWhereEachScriptAllows) {
  const struct {
    const char* what;
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"Latin at spaces, the spaces at the ends dropped", "Tap a cell to smash it", 100, {"Tap a cell", "to smash", "it"}},
      {"a word longer than the line broken between its characters", "Unbreakable word", 50,
       {"Unbre", "akabl", "e", "word"}},
      {"the text's own breaks", "One\nTwo", 0, {"One", "Two"}},
      // Between any two kana, but never before a closing full stop.
      {"Japanese without spaces", "あいうえお。かきくけこ", 55, {"あいうえ", "お。かきく", "けこ"}},
      // At word boundaries, never inside a word or before a vowel sign.
      {"Thai without spaces", "ยินดีต้อนรับสู่เกม", 75, {"ยินดี", "ต้อนรับ", "สู่เกม"}},
      {"no width: one line", "Tap a cell to smash it", 0, {"Tap a cell to smash it"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(Lay(c.text, c.maxWidth)), c.lines) << c.what;
}

TEST(TextLayoutTest, ArabicReadsRightToLeftWithItsNumbersLeftToRight) {
  const std::vector<TextLine> lines = Lay("المستوى 12 من 58", 0);
  ASSERT_EQ(lines.size(), 1u);
  const TextLine& line = lines[0];
  EXPECT_TRUE(line.rightToLeft);
  // On screen from the left: 58, "من", 12, "المستوى"; the Arabic pieces go
  // to the shaper right to left, the numbers left to right.
  std::vector<std::string> texts;
  for (const TextPiece& p : line.pieces) {
    texts.push_back(p.text);
    const bool number = p.text.find_first_of("0123456789") != std::string::npos;
    EXPECT_EQ(p.rightToLeft, !number) << p.text;
    EXPECT_EQ(p.script, number ? "Zyyy" : "Arab") << p.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"58", " من ", "12", "المستوى "}));
  EXPECT_FLOAT_EQ(line.width, 160);

  // A left-to-right text with an Arabic word keeps its own order.
  const std::vector<TextLine> latin = Lay("Play مجاني now", 0);
  ASSERT_EQ(latin.size(), 1u);
  EXPECT_FALSE(latin[0].rightToLeft);
  EXPECT_EQ(Shown(latin), std::vector<std::string>{"Play |مجاني| now"});
}

TEST(TextLayoutTest, EachCharacterTakesTheFirstFontThatHasIt) {
  const std::vector<TextLine> lines = Lay("Lv. 5 ステージ ก ✓", 0);
  ASSERT_EQ(lines.size(), 1u);
  struct Want {
    std::string text;
    int font;
    std::string script;
  };
  // Spaces and the long-vowel mark stay in the font before them; a
  // character no font has goes to the text's own.
  const std::vector<Want> want = {{"Lv. 5 ", 0, "Latn"}, {"ステージ ", 1, "Hani"}, {"ก ", 2, "Thai"}, {"✓", 0, "Zyyy"}};
  ASSERT_EQ(lines[0].pieces.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const TextPiece& p = lines[0].pieces[i];
    EXPECT_EQ(p.text, want[i].text);
    EXPECT_EQ(p.font, want[i].font) << p.text;
    EXPECT_EQ(p.script, want[i].script) << p.text;
    EXPECT_FALSE(p.rightToLeft) << p.text;
  }

  // Styles split pieces too, and the line measures what it shows.
  const std::vector<TextLine> styled =
      TextLayout::Lay({TextSpan{"Free ", 0}, TextSpan{"coins", 1}}, 0, 3, Provides, Width);
  ASSERT_EQ(styled.size(), 1u);
  ASSERT_EQ(styled[0].pieces.size(), 2u);
  EXPECT_EQ(styled[0].pieces[1].style, 1);
  EXPECT_FLOAT_EQ(styled[0].width, 100);
}

// Long texts from outside: every line fits, and the measuring grows with
// the text's length (a count of calls and of characters measured, so it
// does not depend on the machine).
TEST(TextLayoutTest, LongTextsAreLaidInWorkLinearInTheirLength) {
  const auto repeated = [](const std::string& unit, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"64 KB of words", repeated("reward coins ", 64 << 10)},
      {"64 KB without a space", repeated("x", 64 << 10)},
      {"1 MB of words", repeated("a notice from the team ", 1 << 20)},
      {"1 MB without a space", repeated("y", 1 << 20)},
  };
  const float maxWidth = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    size_t calls = 0, measured = 0;
    const auto counting = [&](const TextPiece& p) {
      ++calls;
      measured += p.text.size();
      return Width(p);
    };
    const std::vector<TextLine> lines = TextLayout::Lay({TextSpan{c.text, 0}}, maxWidth, 3, Provides, counting);
    size_t shown = 0;
    for (const TextLine& line : lines) {
      EXPECT_LE(line.width, maxWidth);
      for (const TextPiece& p : line.pieces) shown += p.text.size();
    }
    EXPECT_GE(shown, c.text.size() * 8 / 10);  // only the spaces at line ends are dropped
    EXPECT_LE(measured, 4 * c.text.size());
    EXPECT_LE(calls, 4 * c.text.size());
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
