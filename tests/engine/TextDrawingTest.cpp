#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/HeadlessBackend.h"
#include "engine/SdlDrawList.h"
#include "engine/Text.h"
#include "engine/TextFonts.h"
#include "UiTestSupport.h"

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr int kWidth = 400, kHeight = 100;
constexpr const char* kJapaneseFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

// A white text in a 300 x 80 box in the middle of a black 400 x 100 strip
// at the canvas's middle (the box spans x 50 to 350 of the strip), drawn
// headless as the window draws it; the pictures are of the strip.
class TextDrawingTest : public UiFixture {
 protected:
  static std::vector<uint8_t> Draw(const std::string& text, TextAnchor anchor, const std::string& font = "") {
    GameObject* canvas = Overlay("canvas")->gameObject();
    GameObject* box = GameObject::Create("box", canvas);
    engine::RectTransform::Of(box)->SetSizeDelta({300, 80});
    auto* label = box->AddComponent<engine::Text>(text);
    label->alignment = anchor;
    label->font = font;
    label->fontSize = 36;
    engine::HeadlessBackend backend;
    constexpr int w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
    const std::vector<uint8_t> frame = backend.Render(w, h);
    GameObject::DestroyImmediate(canvas);
    std::vector<uint8_t> px;
    if (frame.empty()) return px;
    const int left = (w - kWidth) / 2, top = (h - kHeight) / 2;
    for (int y = top; y < top + kHeight; ++y) {
      const auto row = frame.begin() + (static_cast<std::ptrdiff_t>(y) * w + left) * 4;
      px.insert(px.end(), row, row + kWidth * 4);
    }
    return px;
  }
  // The ink alone: the pixels inside the smallest box around it.
  static std::vector<uint8_t> Ink(const std::vector<uint8_t>& px) {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4] > 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    std::vector<uint8_t> out;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) out.push_back(px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4]);
    return out;
  }
  // The first and last columns with ink.
  static std::pair<int, int> InkColumns(const std::vector<uint8_t>& px) {
    int first = kWidth, last = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4] > 128) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }
};

// A right-to-left line starts at the box's right edge where a left-to-right
// one starts at its left; a centred one stays centred.
TEST_F(TextDrawingTest, ArabicStartsAtTheRightOfItsBox) {
  const struct {
    const char* text;
    TextAnchor anchor;
    bool hugsLeft, hugsRight;
  } cases[] = {
      {"Play now", TextAnchor::MiddleLeft, true, false},
      {"العب الآن", TextAnchor::MiddleLeft, false, true},
      {"Play now", TextAnchor::MiddleRight, false, true},
      {"العب الآن", TextAnchor::MiddleRight, true, false},
      {"العب الآن", TextAnchor::MiddleCenter, false, false},
  };
  for (const auto& c : cases) {
    const auto [first, last] = InkColumns(Draw(c.text, c.anchor));
    ASSERT_LT(first, last) << c.text << " drew nothing";
    EXPECT_EQ(first < 60, c.hugsLeft) << c.text << " " << static_cast<int>(c.anchor) << ": " << first;
    EXPECT_EQ(last > 340, c.hugsRight) << c.text << " " << static_cast<int>(c.anchor) << ": " << last;
    EXPECT_LE(last, 350);
    EXPECT_GE(first, 50);
  }
}

// A character the label's font lacks is drawn with the fall-back that has
// it: kana in a default-font label look as in the Japanese font itself.
TEST_F(TextDrawingTest, MissingCharactersComeFromTheFallbackFont) {
  const std::string kana = "あいう";
  const std::vector<uint8_t> inJapanese = Ink(Draw(kana, TextAnchor::MiddleLeft, kJapaneseFont));
  ASSERT_FALSE(inJapanese.empty());
  const std::vector<uint8_t> boxes = Ink(Draw(kana, TextAnchor::MiddleLeft));
  EXPECT_NE(boxes, inJapanese);
  engine::TextFonts::SetFallbacks({kJapaneseFont});
  EXPECT_EQ(Ink(Draw(kana, TextAnchor::MiddleLeft)), inJapanese);
  EXPECT_EQ(engine::TextFonts::Undrawable("<b>Lv.</b> あいう ✓", ""), U"");
  engine::TextFonts::SetFallbacks({});
  EXPECT_EQ(engine::TextFonts::Undrawable("<b>Lv.</b> あいう ✓", ""), U"あいう");
}

}  // namespace

// A counting score draws a new glyph run every frame: the runs of values no
// longer shown are let go within a sweep or two, so the cache holds about
// what the screen shows, not every value it ever showed.
TEST_F(TextDrawingTest, GlyphRunsOfTextsNoLongerShownAreLetGo) {
  GameObject* canvas = Overlay("canvas")->gameObject();
  GameObject* box = GameObject::Create("box", canvas);
  engine::RectTransform::Of(box)->SetSizeDelta({300, 80});
  auto* score = box->AddComponent<engine::Text>("0");
  score->fontSize = 36;
  engine::HeadlessBackend backend;
  constexpr int frames = 5 * engine::SdlDrawList::kTextKeepFrames;
  size_t most = 0;
  for (int i = 0; i < frames; ++i) {
    score->text = std::to_string(1000 + i * 10);
    ASSERT_FALSE(backend.Render(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight).empty());
    most = std::max(most, backend.CachedTexts());
  }
  EXPECT_GE(most, static_cast<size_t>(engine::SdlDrawList::kTextKeepFrames));
  EXPECT_LE(most, static_cast<size_t>(2 * engine::SdlDrawList::kTextKeepFrames + 1));
  // The count stops: two sweeps later the shown value's run is all that is left.
  for (int i = 0; i < 2 * engine::SdlDrawList::kTextKeepFrames; ++i)
    backend.Render(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  EXPECT_EQ(backend.CachedTexts(), 1u);
  GameObject::DestroyImmediate(canvas);
}
