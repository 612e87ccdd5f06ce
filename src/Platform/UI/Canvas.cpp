/*
 * Finds the root of a tree of canvases, works out its scale and lays it out so that its world
 * units are reference units. The scale is taken from the outermost enabled canvas, so nested
 * canvases share it. Layout runs on enable and again in the render list's walk, which is how a
 * changed screen size reaches the transform. The static conversions belong to no canvas, so they
 * use the first root screen-space one in hierarchy order.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/CanvasRenderList.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Screen.h"

namespace Platform {

REGISTER_TYPE(Canvas) {
  type.Property(
          "sortingOrder", [](const Canvas& c) { return c.sortingOrder(); },
          [](Canvas& c, int v) { c.SetSortingOrder(v); })
      .Property(
          "renderMode", [](const Canvas& c) { return c.renderMode(); },
          [](Canvas& c, RenderMode v) { c.SetRenderMode(v); })
      .Property(
          "overrideSorting", [](const Canvas& c) { return c.overrideSorting(); },
          [](Canvas& c, bool v) { c.SetOverrideSorting(v); })
      .Method("SetSortingOrder", &Canvas::SetSortingOrder);
}

// Enabling again is harmless: Track keeps one entry per canvas, and the layout is simply computed
// anew.
void Canvas::OnEnable() {
  CanvasRenderList::Track(*this);
  ApplyScreenLayout();
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) return false;
  return true;
}

// The loop does not stop at the first canvas it meets: root is overwritten on the way up, so the
// outermost enabled one wins. With none above, the result is this canvas, even if it is disabled
// itself.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

// The scaler is looked up on the root's object, so one on a nested canvas has no effect here. With
// the defaults, a screen 540 wide gives 540 / 1080 = 0.5.
float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
  if (scaler && scaler->enabled()) return scaler->scaleFactor();
  return CanvasScaler::ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                      CanvasScaler::kDefaultReference, CanvasScaler::kDefaultMatch);
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::ApplyScreenLayout() {
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) {
    // Layout runs again whenever the UI is walked, so the flag limits the error to one line per
    // canvas.
    if (!reportedTransform_) {
      reportedTransform_ = true;
      Log::Error("Canvas on {0} needs a RectTransform", gameObject()->Path());
    }
    return;
  }
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  // Both anchors sit on one point, so the size delta is the full size: a 540 x 1200 screen at
  // scale 0.5 gives 1080 x 2400.
  rt->SetSizeDelta(size());
  rt->SetLocalRotation(0);
  rt->SetLocalScale({1, 1, 1});
  // A root's local position is its world position; keep its z.
  rt->SetAnchoredPosition({0, 0});
}

float Canvas::ScreenScaleFactor() {
  // ActiveCanvases also lists disabled canvases on active objects, hence the enabled test. The
  // first match decides for the whole screen; root canvases with another scale are not consulted.
  for (Canvas* c : CanvasRenderList::ActiveCanvases())
    if (c->enabled() && c->renderMode() == RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) return c->scaleFactor();
  return CanvasScaler::ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                      CanvasScaler::kDefaultReference, CanvasScaler::kDefaultMatch);
}

Vector2 Canvas::ScreenToReference(Vector2 pixel) {
  float s = ScreenScaleFactor();
  // The flip happens in pixels, before the division. On a 540 x 960 screen at scale 0.5, pixel
  // (270, 240) becomes (540, 1440).
  return {pixel.x / s, (static_cast<float>(Screen::height()) - pixel.y) / s};
}

Vector2 Canvas::ReferenceToScreen(Vector2 reference) {
  float s = ScreenScaleFactor();
  // The exact inverse, so it must change together with ScreenToReference: (540, 1440) goes back to
  // (270, 960 - 720 = 240).
  return {reference.x * s, static_cast<float>(Screen::height()) - reference.y * s};
}

}  // namespace Platform
