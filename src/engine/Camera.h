#pragma once
// Orthographic camera. Its object's world position is the centre of the
// view; orthographicSize is half the view's height in world units. Several
// cameras draw one after another by depth (board, effects, UI, popups).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectSetting.h"
#include "engine/UiChanges.h"

namespace engine {

enum class CameraClearFlags : int { SolidColor = 0, Nothing = 1 };

class Camera : public Component {
 public:
  // Canvases drawn through the camera are scaled by it.
  RectSetting<float> orthographicSize = 5.0f;
  // These three order and choose the canvases a pointer ray meets.
  HitSetting<float> depth = 0.0f;
  HitSetting<Rect> viewport{Rect{0, 0, 1, 1}};    // normalised, bottom-left origin
  HitSetting<uint32_t> cullingMask = 0xFFFFFFFFu;  // bit n draws objects whose Layer() is n
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.12f, 0.1f, 0.18f, 1};

  // The viewport in screen points: points of the reference canvas (see
  // engine/Screen.h), the same in every window.
  Rect PixelRect() const;
  float Aspect() const;  // width / height of the pixel rect
  // What the camera draws over: its viewport of the whole window, in
  // canvas points (more than PixelRect on a window of another shape).
  Rect DrawRect() const;

  // Screen points are canvas points, bottom-left origin; z passes through.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
  // World units per screen point.
  float WorldPerPixel() const;

  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask.Value() >> layer) & 1u; }

  // Active, enabled cameras by depth (equal depths in creation order).
  static std::vector<Camera*> AllByDepth();
  // The camera on the object named "Main Camera", else the first by depth; nullptr when none.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
