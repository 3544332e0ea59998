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
  explicit SdlDrawList(SDL_Renderer* renderer, size_t spriteBudgetBytes = kSpriteBudgetBytes,
                       size_t textBudgetBytes = kTextBudgetBytes);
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
  // bytes each (four a pixel), dropping the least recently used first.
  static constexpr size_t kSpriteBudgetBytes = 32u << 20;
  static constexpr size_t kTextBudgetBytes = 32u << 20;
  size_t CachedTextCount() const;
  size_t CachedTextBytes() const;
  size_t CachedSpriteBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
