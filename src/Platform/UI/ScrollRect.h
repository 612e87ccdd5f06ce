#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rect
// when unset) along the enabled axes, and the content is kept covering the
// viewport (clamped, no elasticity or inertia). The normalized positions
// run from 0 (bottom / left) to 1 (top / right).
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/PointerHandlers.h"

namespace Platform {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  PLATFORM_OBJECT(ScrollRect, Behaviour)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;

  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }

  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }

  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // Content that changed size is brought back inside.
  void LateUpdate() override;
  void OnDisable() override { dragging_ = false; }

  // Moves the content back so that it covers the viewport.
  void Clamp();

 private:
  RectTransform* View() const;
  // Content and viewport bounds in viewport space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  // Moves the content by `offset` given in viewport space.
  void MoveContent(Vector2 offset);
  Vector2 ClampOffset() const;

  bool vertical_ = true;
  bool horizontal_ = false;
  bool dragging_ = false;
  Vector2 pointerStart_;  // in viewport space
  Vector2 contentStart_;  // anchored position at the start of the drag
};

}  // namespace Platform
