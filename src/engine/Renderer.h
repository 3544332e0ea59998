#pragma once
// Drawing. Renderers are components that draw their object through a
// DrawList; the RenderPipeline walks the cameras by depth and, for each, the
// renderers it sees in sorting order. The window backend and the headless
// PNG renderer implement DrawList, so both draw the same tree.
//
// All DrawList coordinates are screen pixels with the origin at the bottom
// left and y upward; angles are degrees counter-clockwise.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/VertexHelper.h"

namespace engine {

struct SpriteDraw {
  std::string sprite;
  Vec2 center;
  Vec2 size;  // pixels
  float angle = 0;
  Color color;
  bool flipX = false;
  bool flipY = false;
};

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

struct TextDraw {
  std::string text;  // may hold <color=...>...</color> tags
  Vec2 position;     // the anchor point given by the alignments
  float sizePx = 24;
  Color color;
  TextAlign align = TextAlign::Center;
  TextAlign verticalAlign = TextAlign::Center;  // Left = bottom, Right = top
  float maxWidth = 0;  // 0: no wrapping
  std::string font;    // a font file's resource or file path; empty: DejaVu
};

class DrawList {
 public:
  virtual ~DrawList() = default;
  virtual void BeginCamera(const Rect& pixelRect, bool clear, Color clearColor) = 0;
  virtual void EndCamera() {}
  virtual void Sprite(const SpriteDraw& draw) = 0;
  virtual void Polyline(const std::vector<Vec2>& points, float widthPx, Color color) = 0;
  // A polyline whose width and colour change along it (trails, fading
  // lines): one width and one colour per point. The default draws one
  // Polyline per segment with the segment's mean width and colour.
  virtual void GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                                const std::vector<Color>& colors);
  virtual void Text(const TextDraw& draw) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Triangles with a colour per corner, three vertices each (UI elements
  // whose mesh was changed). The default fills the triangles' bounds with
  // their mean colour.
  virtual void Mesh(const std::vector<UIVertex>& triangles);
  // UI masks: until the matching PopClip, draws land only inside `rect`
  // and inside every clip pushed before it. The default clips nothing.
  virtual void PushClip(const Rect& rect) { (void)rect; }
  virtual void PopClip() {}
};

class Renderer : public Component {
 public:
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string layer) {
    sortingLayerName_ = std::move(layer);
    layerIdOf_ = 0;
    SortingChanged();
  }
  // The sorting layer's place (SortingLayers::IndexOf), looked up again
  // only after a new name or a new list of layers.
  int SortingLayerId() const;
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    SortingChanged();
  }

  // Draws this renderer as seen by `camera`.
  virtual void Render(DrawList& out, const Camera& camera) = 0;

  // False for renderers that another one draws (UI elements are drawn by
  // their canvas, in hierarchy order) or that belong to another camera.
  virtual bool DrawnBy(const Camera& camera) const {
    (void)camera;
    return true;
  }
  // Screen overlays (overlay canvases) draw after every camera, straight in
  // screen pixels, through RenderOverlay instead of Render.
  virtual bool IsScreenOverlay() const { return false; }
  virtual void RenderOverlay(DrawList& out) { (void)out; }

 protected:
  // After a new sorting layer or order (a canvas orders the hit lists).
  virtual void SortingChanged() {}

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  mutable int layerId_ = 0;
  mutable uint64_t layerIdOf_ = 0;  // the SortingLayers generation it was looked up in; 0: none
};

class RenderPipeline {
 public:
  // One frame: every active camera by depth, and within each the renderers
  // on layers it draws, by sorting layer, then sorting order, then tree order;
  // then, when there are any, the screen overlays in one full-screen pass
  // that does not clear.
  static void Render(DrawList& out);
  // The renderers one camera draws, in drawing order.
  static std::vector<Renderer*> Visible(const Camera& camera);
  // The active screen overlays, in drawing order (sorting layer, sorting
  // order, tree order); no camera culls them.
  static std::vector<Renderer*> Overlays();
};

}  // namespace engine
