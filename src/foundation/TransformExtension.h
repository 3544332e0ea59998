#pragma once
// Placement shortcuts on an object: for Position, LocalPosition, LocalScale,
// EulerAngles and LocalEulerAngles, Set<P>(x, y, z), Set<P>X/Y/Z(v) (one
// axis replaced), Add<P>(x, y, z) and Add<P>X/Y/Z(v) (one axis added to).
// The object must not be null.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

#define TRANSFORM_EXTENSION_DECLARE(P)                                      \
  static void Set##P(engine::GameObject* t, float x, float y, float z);    \
  static void Set##P##X(engine::GameObject* t, float x);                   \
  static void Set##P##Y(engine::GameObject* t, float y);                   \
  static void Set##P##Z(engine::GameObject* t, float z);                   \
  static void Add##P(engine::GameObject* t, float x, float y, float z);    \
  static void Add##P##X(engine::GameObject* t, float x);                   \
  static void Add##P##Y(engine::GameObject* t, float y);                   \
  static void Add##P##Z(engine::GameObject* t, float z);

class TransformExtension {
 public:
  TRANSFORM_EXTENSION_DECLARE(Position)
  TRANSFORM_EXTENSION_DECLARE(LocalPosition)
  TRANSFORM_EXTENSION_DECLARE(LocalScale)
  TRANSFORM_EXTENSION_DECLARE(EulerAngles)
  TRANSFORM_EXTENSION_DECLARE(LocalEulerAngles)

  // Scratch value of every call: the new value is built here and assigned once.
  inline static engine::Vec3 pos;
};

#undef TRANSFORM_EXTENSION_DECLARE
