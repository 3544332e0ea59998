#pragma once
// The clip areas of the UI masks (RectMask2D, Mask), shared by drawing and
// hit testing. Rectangles are screen pixels, bottom-left origin.
#include <optional>

#include "engine/Camera.h"

namespace engine {

class GameObject;

class UiClip {
 public:
  // The area `go` clips its children to, when an active, enabled mask on
  // it clips.
  static std::optional<Rect> OwnClip(GameObject* go);
  // Whether an active, enabled mask on `go` clips (OwnClip has an area).
  static bool Clips(GameObject* go);
  // The part of `a` inside `b` (empty width or height when apart).
  static Rect Intersect(const Rect& a, const Rect& b);
  // The clip an element drawn under `go`'s children gets: `outer`
  // narrowed by the mask on `go`, if any.
  static std::optional<Rect> Narrow(const std::optional<Rect>& outer, GameObject* go);
  // Whether a graphic on `go` is drawn (a Mask may hide its own graphic).
  static bool DrawsOwnGraphic(GameObject* go);
};

}  // namespace engine
