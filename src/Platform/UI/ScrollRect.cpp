/*
 * Scrolls by shifting the content's anchored position, with all measuring done in the viewport's
 * local space. Bounds supplies both rects, ClampOffset derives the correction from them, and
 * MoveContent converts an offset into the space of the content's parent. A drag restarts from its
 * saved beginning at every event and clamps at once; outside a drag, LateUpdate clamps each frame,
 * which also catches content that was resized.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

REGISTER_TYPE(ScrollRect) {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Property(
          "horizontal", [](const ScrollRect& s) { return s.horizontal(); },
          [](ScrollRect& s, bool v) { s.SetHorizontal(v); })
      .Property(
          "vertical", [](const ScrollRect& s) { return s.vertical(); }, [](ScrollRect& s, bool v) { s.SetVertical(v); })
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  viewBounds = view->rect();
  Affine2D toView = view->WorldToLocal();
  auto corners = c->GetWorldCorners();
  // Seeded with a real corner rather than zero, so content lying away from the origin doesn't get
  // bounds stretched to it.
  Vector2 lo = toView.Apply(corners[0]), hi = lo;
  for (const Vector2& w : corners) {
    Vector2 p = toView.Apply(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

void ScrollRect::MoveContent(Vector2 offset) {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!view || !c || (offset.x == 0 && offset.y == 0)) return;
  // Goes through world space because viewport and content parent may differ in scale or rotation.
  Vector2 world = view->LocalToWorld().ApplyVector(offset);
  Vector2 local = c->parent() ? c->parent()->WorldToLocal().ApplyVector(world) : world;
  c->SetAnchoredPosition(c->anchoredPosition() + local);
}

Vector2 ScrollRect::ClampOffset() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  Vector2 offset;
  RectTransform* c = content.get();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    float cMin = Axis(cb.min(), axis), cMax = Axis(cb.max(), axis);
    float vMin = Axis(vb.min(), axis), vMax = Axis(vb.max(), axis);
    // Content smaller than the view keeps to its pivot's side.
    float excess = (vMax - vMin) - (cMax - cMin);
    // Widens the content's range to the view's size, split by the pivot. With a view of 0..100,
    // content at -10..50 and pivot 1, the excess of 40 goes below, giving -50..50; the gap of 50
    // above then moves the content to 40..100, against the top.
    if (excess > 0) {
      float pivot = Axis(c->pivot(), axis);
      cMin -= excess * pivot;
      cMax += excess * (1 - pivot);
    }
    float o = 0;
    if (vMin - cMin < -0.001f)
      o = vMin - cMin;  // a gap below / left
    else if (vMax - cMax > 0.001f)
      o = vMax - cMax;  // a gap above / right
    (axis == 0 ? offset.x : offset.y) = o;
  }
  return offset;
}

void ScrollRect::Clamp() { MoveContent(ClampOffset()); }

float ScrollRect::NormalizedPosition(int axis) const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return 0;
  float hidden = Axis(cb.size(), axis) - Axis(vb.size(), axis);
  float fromMin = Axis(vb.min(), axis) - Axis(cb.min(), axis);
  // With nothing to scroll there is no ratio to form, so the answer is one of the two ends.
  if (hidden <= 0.001f) return fromMin > 0.001f ? 1.0f : 0.0f;
  // Content 300 long in a view of 100 hides 200; with 50 of it below the view this gives 0.25.
  return fromMin / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return;
  float hidden = Axis(cb.size(), axis) - Axis(vb.size(), axis);
  if (hidden <= 0) return;  // nothing to scroll
  value = Mathf::Clamp01(value);
  // The inverse of NormalizedPosition: with 200 hidden, 0.25 puts the content's lower edge 50
  // before the view's. The axis flags are not consulted, so code can scroll an axis that dragging
  // leaves alone.
  float wantedMin = Axis(vb.min(), axis) - value * hidden;
  float delta = wantedMin - Axis(cb.min(), axis);
  MoveContent(axis == 0 ? Vector2{delta, 0} : Vector2{0, delta});
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = View();
  // Without content dragging_ stays false, and the OnDrag calls that follow are ignored.
  if (!view || !content) return;
  dragging_ = true;
  // From the press, so the content follows the finger from where it went
  // down (one long move scrolls its whole length).
  pointerStart_ = view->InverseTransformPoint(data.pressPosition);
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!dragging_ || !view || !c) return;
  Vector2 moved = view->InverseTransformPoint(data.position) - pointerStart_;
  if (!horizontal_) moved.x = 0;
  if (!vertical_) moved.y = 0;
  // Measured from the start of the drag, so clamping never accumulates.
  c->SetAnchoredPosition(contentStart_);
  // Must come after the reset to contentStart_, since moved is the whole distance since the press,
  // not a step.
  MoveContent(moved);
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (!dragging_) Clamp();
}

}  // namespace Platform
