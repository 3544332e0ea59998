#pragma once
// The floating score popup: the points of one scoring event in the colour of
// the chip that scored, rising for 1.2 s before it goes back to its pool.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class ScoreEffect : public engine::Component {
 public:
  static constexpr float TweenPosYValue = 60;
  static constexpr float TweenTimeValue = 1.2f;
  static constexpr int MaxDigits = 6;

  // What the popup shows: the digit pictures from the rightmost digit, "" for a hidden one.
  std::array<std::string, MaxDigits> shownDigits{};
  int32_t shownScore = 0;
  std::string fontName = "Red";

  // Shows `score` at `position`; without a pooled popup nothing shows.
  static ScoreEffect* SetScoreEffect(int32_t score, engine::Vec3 position, int colorId);
  void StartScoreEffect(int32_t score, int colorId);
  static std::string FontOf(int colorId);
};
