#pragma once
// The root of a piece of UI. A root canvas in screen-space mode lays out its
// own RectTransform: pivot and anchors at the bottom-left, at the world
// origin, unscaled, sized Screen / scale factor. So its world space is the
// reference space that the EventSystem and automation use:
//   x from 0 (left) to the canvas width (1080 with a 1080-wide reference),
//   y from 0 (bottom) to the canvas height (1920), upwards.
// The scale factor comes from a CanvasScaler on the same object, or the
// scaler defaults when there is none.
//
// Canvases draw in sortingOrder (higher on top; equal orders in hierarchy
// order). A canvas inside another draws as part of it unless it has
// overrideSorting. A disabled canvas hides its subtree.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Reflection/FieldCodec.h"

namespace Platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
  PLATFORM_OBJECT(Canvas, Behaviour)

 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Device pixels per reference unit.
  float scaleFactor() const;
  // The canvas size in reference units.
  Vector2 size() const;
  // Places a root screen-space canvas as described above; other canvases
  // are left alone. Runs on enable and whenever the UI is walked.
  void ApplyScreenLayout();

  // Device pixels (origin top-left, y down, as windows report them) to
  // reference space and back, with the scale of the root screen-space
  // canvases.
  static Vector2 ScreenToReference(Vector2 pixel);
  static Vector2 ReferenceToScreen(Vector2 reference);
  static float ScreenScaleFactor();

  void OnEnable() override;

 private:
  int sortingOrder_ = 0;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting_ = false;
  bool reportedTransform_ = false;
};

}  // namespace Platform

REFLECT_ENUM(Platform::RenderMode, {"ScreenSpaceOverlay", 0}, {"WorldSpace", 1})
