#pragma once
// A setting that rectangles and canvas placements stand on (a scaler's
// reference and match, a canvas's scale, a camera's size): reads as its
// value, and a write of another value counts as a rectangle change
// (RectTransform::NoteRectChange) and a new hit order (UiChanges), the
// counts that kept rectangles and canvases' scales, roots and placements
// are checked against, so they are worked out again when next asked.
#include "engine/CountedSetting.h"

namespace engine {

namespace detail {
// Both counts; also what the window's size and a scaler switched on or off count as.
void NoteSettingChange();
}

template <class T>
using RectSetting = CountedSetting<T, &detail::NoteSettingChange>;

}  // namespace engine
