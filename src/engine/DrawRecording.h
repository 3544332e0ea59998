#pragma once
// A frame's draw list kept as data: the window records each frame here,
// compares it with the frame it showed last and replays it onto the screen
// only when they differ, so a still screen is not drawn again. Recording
// into a list used before reuses its storage (a still frame allocates
// nothing once the lists have grown).
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class DrawRecording : public DrawList {
 public:
  // Empties the list for the next frame.
  void Clear();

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

  // The same draws with the same values, in the same order.
  bool SameAs(const DrawRecording& other) const;
  // Draws the recorded frame onto `out`.
  void Replay(DrawList& out);
  size_t Size() const { return commands_.size(); }

 private:
  enum class Kind : uint8_t { BeginCamera, EndCamera, Sprite, Polyline, GradientPolyline, Text, FillRect, Mesh, PushClip, PopClip };
  struct Command {
    Kind kind;
    bool clear = false;
    float width = 0;
    Rect rect;
    Color color;
    uint32_t first = 0;  // into the list of its kind's data
    uint32_t count = 0;
    bool operator==(const Command&) const = default;
  };
  void Add(Kind kind, const Rect& rect = {}, Color color = {}, bool clear = false, float width = 0, uint32_t first = 0,
           uint32_t count = 0);

  std::vector<Command> commands_;
  // Sprites and texts stay in place between frames so their strings keep
  // their storage; only the first `spriteCount_` / `textCount_` are this frame's.
  std::vector<SpriteDraw> sprites_;
  std::vector<TextDraw> texts_;
  size_t spriteCount_ = 0;
  size_t textCount_ = 0;
  std::vector<Vec2> points_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  std::vector<UIVertex> vertices_;
  // Replay's scratch lists for the draw calls that take whole vectors.
  std::vector<Vec2> scratchPoints_;
  std::vector<float> scratchWidths_;
  std::vector<Color> scratchColors_;
  std::vector<UIVertex> scratchVertices_;
};

}  // namespace engine
