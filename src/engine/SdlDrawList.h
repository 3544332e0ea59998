#pragma once
// The DrawList over an SDL renderer, shared by the window and the headless
// PNG backend: sprites from the procedural sprite set as cached textures,
// polylines as anti-aliased triangle strips, rich text through SDL2_ttf with
// the DejaVu font, filled rectangles, and camera rectangles as clip areas.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlDrawList : public DrawList {
 public:
  // The renderer stays owned by the caller and must outlive this list.
  // Without `keepSpriteImages`, a sprite's image is let go from the sprite
  // set once it is a texture (a window's list, which keeps its textures);
  // with it, lists made one after another share the images drawn.
  explicit SdlDrawList(SDL_Renderer* renderer, bool keepSpriteImages = true);
  ~SdlDrawList() override;
  SdlDrawList(const SdlDrawList&) = delete;
  SdlDrawList& operator=(const SdlDrawList&) = delete;

  // Starts a frame on an output of this many pixels and clears it to black.
  // Draws come in canvas points (engine/Screen.h), fitted into the output.
  void BeginFrame(int width, int height);

  void BeginCamera(const Rect& pixelRect, bool clear, Color clearColor) override;
  void EndCamera() override;
  void Sprite(const SpriteDraw& draw) override;
  void Polyline(const std::vector<Vec2>& points, float widthPx, Color color) override;
  void GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                        const std::vector<Color>& colors) override;
  void Text(const TextDraw& draw) override;
  void FillRect(const Rect& rect, Color color) override;
  void Mesh(const std::vector<UIVertex>& triangles) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;

  // Textures of sprites and of glyph runs stay cached within a budget of
  // bytes each (four a pixel), dropping the least recently used first. The
  // budgets are screens' worth of the output's pixels (a phone's 720x1280
  // screen is 3.5 MB): a scene's sprites fit a few screens, the texts shown
  // at once about one. Glyph runs not drawn for `kTextKeepFrames` rendered
  // frames are dropped too: their texts are no longer shown.
  static constexpr int kSpriteBudgetScreens = 4;
  static constexpr int kTextBudgetScreens = 2;
  static constexpr int kTextKeepFrames = 60;
  size_t CachedTextCount() const;
  size_t CachedTextBytes() const;
  size_t CachedSpriteBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
