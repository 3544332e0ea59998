#pragma once
// A value between minValue and maxValue, set by code or by pressing and
// dragging along the slider's rectangle (a press jumps to the point).
// The fill rectangle stretches from the start to the value and the handle
// sits at the value, both by their anchors.
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UiEvent<float> onValueChanged;
  SliderDirection direction = SliderDirection::LeftToRight;
  WeakRef<RectTransform> fillRect;
  WeakRef<RectTransform> handleRect;

  float MinValue() const { return minValue_; }
  void SetMinValue(float v);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  // Clamped to the range and, with whole numbers, rounded.
  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(Vec2 screen);
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
