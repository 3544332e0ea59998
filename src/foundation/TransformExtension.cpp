/*
 * Generates the setters and adders of five placement properties from one macro, so all five behave
 * alike. The single-axis forms and the adders read the current value into the shared static pos,
 * change it there and write the whole vector back; the three-axis setters skip the read. Since
 * every call overwrites pos, two threads must not use these methods at once, and what pos holds
 * after a call lasts only until the next one.
 */
#include "foundation/TransformExtension.h"

#include "engine/GameObject.h"

// P is pasted into both accessor names: for Position the value is read with t->Position() and
// written with t->SetPosition(pos), so GameObject must offer both for each property listed below.
// With a position of (1, 2, 3), AddPositionY(t, 5) makes y 7 and writes (1, 7, 3). Do not put a
// double-slash comment inside the body: lines are joined at the backslashes before comments are
// removed, so it would swallow the rest of the macro.
#define TRANSFORM_EXTENSION_DEFINE(P)                                                       \
  void TransformExtension::Set##P(engine::GameObject* t, float x, float y, float z) {      \
    pos = {x, y, z};                                                                       \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Set##P##X(engine::GameObject* t, float x) {                     \
    pos = t->P();                                                                          \
    pos.x = x;                                                                             \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Set##P##Y(engine::GameObject* t, float y) {                     \
    pos = t->P();                                                                          \
    pos.y = y;                                                                             \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Set##P##Z(engine::GameObject* t, float z) {                     \
    pos = t->P();                                                                          \
    pos.z = z;                                                                             \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Add##P(engine::GameObject* t, float x, float y, float z) {      \
    pos = t->P();                                                                          \
    pos += engine::Vec3{x, y, z};                                                          \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Add##P##X(engine::GameObject* t, float x) {                     \
    pos = t->P();                                                                          \
    pos.x += x;                                                                            \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Add##P##Y(engine::GameObject* t, float y) {                     \
    pos = t->P();                                                                          \
    pos.y += y;                                                                            \
    t->Set##P(pos);                                                                        \
  }                                                                                        \
  void TransformExtension::Add##P##Z(engine::GameObject* t, float z) {                     \
    pos = t->P();                                                                          \
    pos.z += z;                                                                            \
    t->Set##P(pos);                                                                        \
  }

// Each use defines eight methods and needs its twin in the header's list: a definition without a
// declaration does not compile, and a declaration without a definition fails at link time once it
// is called.
TRANSFORM_EXTENSION_DEFINE(Position)
TRANSFORM_EXTENSION_DEFINE(LocalPosition)
TRANSFORM_EXTENSION_DEFINE(LocalScale)
TRANSFORM_EXTENSION_DEFINE(EulerAngles)
TRANSFORM_EXTENSION_DEFINE(LocalEulerAngles)

#undef TRANSFORM_EXTENSION_DEFINE
