#pragma once
// The root of a UI: it lays out and draws the UI elements (Graphics) below
// it in hierarchy order, parents first and later siblings on top.
//
// A canvas in ScreenSpaceCamera mode draws through worldCamera, among that
// camera's other renderers by the canvas's sorting layer and order; it fills
// the camera's view and moves with it. A canvas in ScreenSpaceOverlay mode,
// or in camera mode without a camera, draws on top of every camera, ordered
// by its sorting order. In both, world units of the canvas's objects map to
// the screen through the canvas, so their world positions can be turned
// into screen or viewport points through its camera.
//
// The canvas's size in canvas units is its pixel size divided by the scale
// factor (from a CanvasScaler on the same object, else scaleFactor).
// A canvas below another canvas is part of the outer one: it is drawn,
// hit and ordered with it.
//
// What a canvas works out is kept until something it stands on changes:
// its root until a new hit order (UiChanges: a canvas made or gone) or a
// move of its object (a new parent above included); its pixel rect and
// scale until a new hit order (its mode or camera, the camera's viewport,
// the window's size, a scaler's or its own RectSetting); its placement
// also until its camera or its object moves.
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RectSetting.h"
#include "engine/Renderer.h"
#include "engine/UiChanges.h"

namespace engine {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Renderer {
 public:
  // A canvas made or gone may drive its object's rectangle: kept ones are stale.
  Canvas();
  ~Canvas() override;

  HitSetting<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
  HitSetting<WeakRef<Camera>> worldCamera;
  // Distance of the canvas plane in front of its camera (z only).
  RectSetting<float> planeDistance = 100.0f;
  // Used when there is no enabled CanvasScaler on the object.
  RectSetting<float> scaleFactor = 1.0f;
  // A canvas that is not raycast takes no pointer input; its elements are
  // not counted by hit tests.
  HitSetting<bool> raycastTarget = true;
  // A root canvas laid over the whole window (a backdrop) instead of the
  // reference canvas: its layout follows the window, so nothing the game
  // reads or taps belongs on it.
  RectSetting<bool> coverWindow = false;

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The camera this canvas draws through; nullptr for an overlay.
  Camera* RenderCamera() const;
  bool IsOverlay() const { return RenderCamera() == nullptr; }

  // Screen points per canvas unit.
  float ScaleFactor() const;
  // The drawn area in screen points and its size in canvas units.
  engine::Rect PixelRect() const;
  Vec2 Size() const;

  // World <-> screen points for objects on this canvas.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;

  // Places the root canvas over its camera or the screen and moves its
  // elements when the size changed, if anything it stands on changed since
  // it was last placed. Drawing, hit tests and rectangle queries call it;
  // so can code that reads UI positions right after a screen change.
  void RefreshLayout();
  // Places the enabled root canvases; a frame in which nothing they stand
  // on changed compares two counts and returns.
  static void ForceUpdateCanvases();
  // Placements worked out since the reset (a test seam: a still frame makes none).
  static uint64_t PlacementCount();
  static void ResetClassState();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Render(DrawList& out, const Camera& camera) override;
  void RenderOverlay(DrawList& out) override;
  bool DrawnBy(const Camera& camera) const override;
  bool IsScreenOverlay() const override;

 protected:
  void SortingChanged() override { UiChanges::Reordered(); }
  // A move of its camera or its object woke it: the next frame places it.
  void Woken() override;

 private:
  void Draw(DrawList& out);
  static constexpr uint64_t kNever = ~uint64_t{0};
  Canvas* KeptRoot() const;
  // The pixel rect and scale factor, kept.
  void KeepMetrics() const;
  Vec2 lastSize_{-1, -1};

  mutable Canvas* root_ = nullptr;
  mutable uint64_t rootOrder_ = kNever, rootMoves_ = 0;
  mutable engine::Rect pixelRect_{};
  mutable float scale_ = 1;
  mutable uint64_t metricsOrder_ = kNever;
  mutable const Camera* metricsCamera_ = nullptr;
  // What the last placement stood on.
  struct Placed {
    uint64_t order = 0, moves = 0, cameraMoves = 0;
    const Camera* camera = nullptr;
    bool done = false;
    bool operator==(const Placed&) const = default;
  };
  Placed placed_{};
  struct Metrics {
    engine::Rect pixels{};
    float scale = 0, worldPerUnit = 0, plane = 0;
    bool operator==(const Metrics&) const = default;
  };
  Metrics placedAs_{};
};

}  // namespace engine
