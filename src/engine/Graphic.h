#pragma once
// Base of the drawn UI elements (Image, Text). A graphic is drawn by its
// root Canvas, never by a camera on its own; it draws its RectTransform's
// rectangle with colour × tint × the alpha of the CanvasGroups above it.
// The tint belongs to the widgets (button states); the colour to the game,
// so a fade tween and a button tint never overwrite each other.
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/UiChanges.h"
#include "engine/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Renderer, public IColorable {
 public:
  // Hit by pointer raycasts (and counted by UI hit tests).
  HitSetting<bool> raycastTarget = true;

  Color GetColor() const override { return color_; }
  void SetColor(const Color& color) override { color_ = color; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the root canvas; nullptr when on none

  // Moves the tint to `target` over `duration` unscaled seconds (0: at once).
  void CrossFadeColor(Color target, double duration);
  Color TintColor() const;

  // The colour it draws with, before group alpha.
  Color DrawColor() const;

  // Whether the screen point falls inside the element.
  virtual bool Raycast(Vec2 screen);

  // Called by its canvas, in hierarchy order.
  virtual void DrawUi(DrawList& out, const Canvas& canvas, float groupAlpha) = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Render(DrawList& out, const Camera& camera) override;
  bool DrawnBy(const Camera& camera) const override;

 protected:
  // The element's rectangle on screen.
  struct ScreenQuad {
    Vec2 center;
    Vec2 size;            // pixels, along the element's own axes
    float angle = 0;      // degrees
    engine::Rect bounds;  // axis-aligned
    Vec2 bottomLeft, topLeft, topRight, bottomRight;
    float pixelsPerUnit = 1;
    bool flipX = false, flipY = false;
  };
  bool ScreenQuadOf(const Canvas& canvas, ScreenQuad& quad) const;
  // The quad as a triangle stream of one colour, run through the mesh
  // modifiers on this object; false when it has none (draw it plainly).
  bool ModifiedMesh(const ScreenQuad& quad, Color color, std::vector<UIVertex>& stream) const;

  Color color_{};

 private:
  Color tintFrom_{};
  Color tintTo_{};
  double tintStart_ = 0;
  double tintDuration_ = 0;
};

}  // namespace engine
