/*
 * Values from code and from the pointer meet in Set, which limits the value, stores it, moves the
 * rectangles and then tells the listeners. A press or drag becomes a fraction of the slider's
 * length in UpdateDrag and reaches Set through SetNormalizedValue. The range setters run the
 * current value through Set again to bring it inside the new limits.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place has moved: 5 lies at 0.5 in 0 to
  // 10, but at 0.25 in 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue_, maxValue_, Clamp01(t))); }

void Slider::Set(float v, bool sendCallback) {
  // The limits may be given in reverse, and std::clamp needs the lower one first.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  // An unchanged value stops here, so a listener that sets the same value again does not loop.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    float& lo = vertical ? min.y : min.x;
    float& hi = vertical ? max.y : max.x;
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed) {
      lo = 1 - t;
    } else {
      hi = t;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    const float at = reversed ? 1 - t : t;
    if (vertical) {
      min.y = max.y = at;
    } else {
      min.x = max.x = at;
    }
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateDrag(Vec2 screen) {
  RectTransform* rt = RectTransform::Of(gameObject());
  Vec2 local;
  if (!rt->ScreenPointToLocal(screen, local)) return;
  const engine::Rect r = rt->Rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = vertical ? r.height : r.width;
  if (length <= 0) return;
  // Subtracting the rectangle's origin measures from its edge wherever the local zero lies; points
  // beyond either end are held at 0 or 1.
  float t = Clamp01(vertical ? (local.y - r.y) / length : (local.x - r.x) / length);
  if (reversed) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data.position);
}

// The value follows the pointer from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
