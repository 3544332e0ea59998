#pragma once
// A setting that rectangles and canvas placements stand on (a scaler's
// reference and match, a canvas's scale, a camera's size): reads as its
// value, and a write of another value counts as a rectangle change
// (RectTransform::NoteRectChange) and a new hit order (UiChanges), the
// counts that kept rectangles and canvases' scales, roots and placements
// are checked against, so they are worked out again when next asked.
#include <utility>

namespace engine {

namespace detail {
// Both counts; also what the window's size and a scaler switched on or off count as.
void NoteSettingChange();
}

template <class T>
class RectSetting {
 public:
  RectSetting() = default;
  RectSetting(T value) : value_(std::move(value)) {}  // NOLINT: reads and writes as a T
  RectSetting(const RectSetting&) = default;
  RectSetting& operator=(const RectSetting& other) { return *this = other.value_; }
  RectSetting& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      detail::NoteSettingChange();
    }
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT
  const T& Value() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace engine
