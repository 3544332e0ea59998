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
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/UiChanges.h"

namespace engine {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Renderer {
 public:
  Canvas();
  ~Canvas() override;

  HitSetting<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
  HitSetting<WeakRef<Camera>> worldCamera;
  // Distance of the canvas plane in front of its camera (z only).
  float planeDistance = 100;
  // Used when there is no enabled CanvasScaler on the object.
  float scaleFactor = 1;
  // A canvas that is not raycast takes no pointer input; its elements are
  // not counted by hit tests.
  HitSetting<bool> raycastTarget = true;
  // A root canvas laid over the whole window (a backdrop) instead of the
  // reference canvas: its layout follows the window, so nothing the game
  // reads or taps belongs on it.
  bool coverWindow = false;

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
  // elements when the size changed. Drawing, hit tests and rectangle
  // queries call it; so can code that reads UI positions right after a
  // screen change.
  void RefreshLayout();
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Render(DrawList& out, const Camera& camera) override;
  void RenderOverlay(DrawList& out) override;
  bool DrawnBy(const Camera& camera) const override;
  bool IsScreenOverlay() const override;

 protected:
  void SortingChanged() override { UiChanges::Reordered(); }

 private:
  void Draw(DrawList& out);
  Vec2 lastSize_{-1, -1};
};

}  // namespace engine
