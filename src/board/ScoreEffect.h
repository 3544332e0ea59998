#pragma once
// The floating score popup: the points of one scoring event in the colour of
// the chip that scored, rising for 1.2 s on the effect camera before it goes
// back to its pool.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class TextRenderer;
}  // namespace engine

class ScoreEffect : public engine::Component {
 public:
  static constexpr float TweenPosYValue = 60;
  static constexpr float TweenTimeValue = 1.2f;
  static constexpr int MaxDigits = 6;
  // Height of a digit in world units.
  static constexpr float DigitSize = 40;

  // One colour's digit pictures: the colour and the size of a digit glyph.
  struct DigitFont {
    std::string name;
    engine::Color color;
    engine::Vec2 digitSize;
  };
  static const DigitFont SpriteImageFontRed, SpriteImageFontOrange, SpriteImageFontYellow, SpriteImageFontGreen,
      SpriteImageFontBlue, SpriteImageFontPurple;

  // The digit images, index 0 the rightmost digit (nullptr until a score
  // first needs it), and the preferred size their layout gives each one.
  std::array<engine::TextRenderer*, MaxDigits> ImageScoresDigit{};
  std::array<engine::Vec2, MaxDigits> LayoutElementScoreDigit{};

  // What the popup shows: the digit pictures from the rightmost digit, "" for a hidden one.
  std::array<std::string, MaxDigits> shownDigits{};
  int32_t shownScore = 0;
  std::string fontName = "Red";

  // Shows `score` at `position`; without a pooled popup nothing shows.
  static ScoreEffect* SetScoreEffect(int32_t score, engine::Vec3 position, int colorId);
  void StartScoreEffect(int32_t score, int colorId);
  static std::string FontOf(int colorId);
  static const DigitFont& FontFor(int colorId);
  // The picture name of one shown character (a digit or the sign) in the colour's font.
  static const std::string& DigitPicture(int colorId, char c);

  // The popup's template: the component on the effect layer; its digit
  // images come as scores need them.
  static void Build(engine::GameObject& go);

 private:
  void LayoutDigits();
  void MakeDigit(size_t d);
  // The shown number as text, reused from score to score.
  std::string m_strBuilder;
};
