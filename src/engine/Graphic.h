#pragma once
// Base of the drawn UI elements (Image, Text). A graphic is drawn by its
// root Canvas, never by a camera on its own; it draws its RectTransform's
// rectangle with colour × tint × the alpha of the CanvasGroups above it.
// The tint belongs to the widgets (button states); the colour to the game,
// so a fade tween and a button tint never overwrite each other.
#include <cstdint>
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
  // Whether pointer raycasts hit it (and UI hit tests count it): reads and
  // writes as a bool; a write of another value counts it in or out of the
  // hit targets above it.
  class RaycastFlag {
   public:
    explicit RaycastFlag(Graphic* owner) : owner_(owner) {}
    RaycastFlag(const RaycastFlag&) = delete;
    RaycastFlag& operator=(const RaycastFlag& other) { return *this = other.value_; }
    RaycastFlag& operator=(bool value) {
      if (value != value_) {
        value_ = value;
        owner_->CountAsTarget();
      }
      return *this;
    }
    operator bool() const { return value_; }  // NOLINT: reads as a bool

   private:
    Graphic* owner_;
    bool value_ = true;
  };
  RaycastFlag raycastTarget{this};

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
  // Raycast, for the hit lists: a point outside the element's kept screen
  // bounds on its root canvas `canvas` is refused without the exact test.
  bool HitBy(Vec2 screen, Canvas& canvas);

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
  // Counts this graphic among the hit targets of its object while it is
  // enabled and takes rays, and marks the hit lists when that changed.
  void CountAsTarget();
  // The screen bounds of the element's corners, a little grown, and what
  // they were worked out at.
  struct HitBounds {
    engine::Rect rect{};
    bool anywhere = false;  // degenerate (a flat axis, an empty view): every point takes the exact test
    uint64_t rects = 0, moves = 0, cameraMoves = 0;
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    float cameraSize = 0;
    engine::Rect cameraView{};
    bool known = false;
  };
  bool MayHit(Vec2 screen, Canvas& canvas);
  bool enabledForHits_ = false;
  bool targetCounted_ = false;
  HitBounds hitBounds_;
  Color tintFrom_{};
  Color tintTo_{};
  double tintStart_ = 0;
  double tintDuration_ = 0;
};

}  // namespace engine
