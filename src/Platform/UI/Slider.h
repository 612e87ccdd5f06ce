#pragma once
// A value between minValue and maxValue, set by code or by the pointer
// (press or drag along the slider's area: the handle's parent rect, else the
// fill's parent rect, else its own). The fill and the handle follow the
// value through their anchors.
#include "Platform/Core/Event.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  PLATFORM_OBJECT(Slider, Selectable)

 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Scene callbacks; entries without an argument get the new value.
  EventList onValueChanged;
  // Code listeners of the value.
  Event<float> valueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); notifies when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  RectTransform* Area() const;
  void SetFromPointer(Vector2 point);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Vector2 handleOffset_;  // where on the handle the press landed
};

}  // namespace Platform

REFLECT_ENUM(Platform::SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3})
