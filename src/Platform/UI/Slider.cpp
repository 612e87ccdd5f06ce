/*
 * Turns a pointer position or a number from code into a limited value, and shows it by moving the
 * anchors of the fill and the handle. Value changes pass through Set, which clamps, stores,
 * redraws and then notifies; a new limit or rounding mode reruns it on the stored value. Pointer
 * input goes from a screen point to a fraction of the area and on to SetNormalizedValue.
 * OnPointerDown has to run before OnDrag, because it fixes the handleOffset_ that the drag then
 * subtracts.
 */
#include "Platform/UI/Slider.h"

#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

REGISTER_TYPE(Slider) {
  // The value is written through the silent setter, so restoring it fires no listeners. It is
  // clamped to the limits in force at that moment: 50 written while the range is still 0..1 is
  // stored as 1.
  type.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Property(
          "direction", [](const Slider& s) { return s.direction(); },
          [](Slider& s, SliderDirection d) { s.SetDirection(d); })
      .Property(
          "minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, float v) { s.SetMinValue(v); })
      .Property(
          "maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, float v) { s.SetMaxValue(v); })
      .Property(
          "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
          [](Slider& s, bool v) { s.SetWholeNumbers(v); })
      .Property(
          "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::Clamp(float v) const {
  // The limits may be given in reverse, as 10 and 0, so they are sorted before clamping.
  float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value_;
  value_ = v;
  // Redraws even when the value is unchanged, since a limit may have moved: value 1 with the
  // maximum raised from 1 to 2 goes from full to half.
  UpdateVisuals();
  if (!changed || !notify) return;
  // The new value is already stored here, so a listener that reads value() sees it. Code listeners
  // run before scene callbacks.
  valueChanged.Invoke(v);
  onValueChanged.Invoke(Argument(v));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}
void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed limits need no special case: value 8 between 10
  // and 0 gives -2 / -10 = 0.2.
  if (maxValue_ == minValue_) return 0;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, Mathf::Clamp01(v))); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value inside the limits and places the rects, without telling listeners.
  Set(value_, false);
}

// Only anchors along the slider's axis change; the other axis keeps its layout. For RightToLeft at
// 0.3 the fill spans 0.7..1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
  int axis = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  float n = normalizedValue();
  auto set = [axis](Vector2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    if (reversed) {
      lo = set(lo, 1 - n);
      hi = set(hi, 1);
    } else {
      lo = set(lo, 0);
      hi = set(hi, n);
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - n : n;
    handle->SetAnchorMin(set(handle->anchorMin(), at));
    handle->SetAnchorMax(set(handle->anchorMax(), at));
  }
}

// A rect that is unset, or whose parent is no RectTransform, passes the choice on to the next
// candidate.
RectTransform* Slider::Area() const {
  for (RectTransform* r : {handleRect.get(), fillRect.get()})
    if (r)
      if (auto* parent = dynamic_cast<RectTransform*>(r->parent())) return parent;
  return dynamic_cast<RectTransform*>(transform());
}

void Slider::SetFromPointer(Vector2 point) {
  RectTransform* area = Area();
  if (!area) return;
  Rect r = area->rect();
  Vector2 local = area->InverseTransformPoint(point) - handleOffset_;
  bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  float length = horizontal ? r.width : r.height;
  if (length <= 0) return;
  // Measured from the low edge of the area: with r.x = -100 and a width of 200, local x 50 gives
  // 0.75, or 0.25 when reversed. Points outside the area are clamped by SetNormalizedValue.
  float n = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  // Drops the offset of the previous press, so a press beside the handle moves the value to the
  // pointer itself.
  handleOffset_ = {};
  // A press on the handle keeps the handle where the finger holds it.
  if (RectTransform* handle = handleRect.get()) {
    if (handle->rect().Contains(handle->InverseTransformPoint(data.position))) {
      if (RectTransform* area = Area()) {
        Vector2 center = handle->TransformPoint(handle->rect().center());
        // Both points are taken into the area's space, the one SetFromPointer subtracts in. The
        // value stays as it is until the pointer is dragged.
        handleOffset_ = area->InverseTransformPoint(data.position) - area->InverseTransformPoint(center);
      }
      return;
    }
  }
  SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace Platform
