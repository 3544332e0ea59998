#pragma once
// Integer 2D vector. Float operands are truncated toward zero before use.
#include <cstdint>

struct IntVector2 {
  // Two float components; the engine has no float vector type of its own yet.
  struct FloatPair {
    float x = 0.0f;
    float y = 0.0f;
  };

  int32_t x = 0;
  int32_t y = 0;

  friend IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend IntVector2 operator-(IntVector2 a, IntVector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend IntVector2 operator+(IntVector2 a, FloatPair b) {
    return {a.x + static_cast<int32_t>(b.x), a.y + static_cast<int32_t>(b.y)};
  }
  friend IntVector2 operator-(IntVector2 a, FloatPair b) {
    return {a.x - static_cast<int32_t>(b.x), a.y - static_cast<int32_t>(b.y)};
  }
  friend IntVector2 operator*(IntVector2 a, int k) { return {a.x * k, a.y * k}; }
};
