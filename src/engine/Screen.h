#pragma once
// The size of the drawing surface in pixels. Screen points have their origin
// at the bottom left and y growing upward, like world space.
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Set by the backend (window resize, headless frame size).
  static void SetSize(int width, int height);
  // The game is laid out for a portrait phone screen of this size.
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;
};

}  // namespace engine
