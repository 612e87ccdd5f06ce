#pragma once
// Where the game's picture sits in a window. The picture keeps the
// reference aspect ratio (1080:1920, portrait): it is the largest such
// rectangle that fits the drawable area, centred, and the rest is black
// bars. Screen (and so the canvases) is the picture's size, so the canvas is
// the reference resolution at any window size.
//
// Three spaces meet here: window units (what mouse and touch events report;
// on HiDPI displays smaller than pixels), device pixels of the drawable
// area, and the picture's pixels (origin at its top-left, y down, as
// Canvas::ScreenToReference expects).
#include "Platform/Core/Math.h"

namespace Platform {

class ScreenFit {
 public:
  // Window of `drawableWidth` x `drawableHeight` device pixels and
  // `windowWidth` x `windowHeight` window units (0: the same as the pixels).
  static ScreenFit For(int drawableWidth, int drawableHeight, int windowWidth = 0, int windowHeight = 0);

  int drawableWidth = 1;
  int drawableHeight = 1;
  int windowWidth = 1;
  int windowHeight = 1;
  // The picture, in device pixels of the drawable area.
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;

  // Window units to picture pixels (may lie outside the picture, in a bar).
  Vector2 WindowToScreen(Vector2 window) const;
  // Window units to reference space, through the current canvases' scale.
  Vector2 WindowToReference(Vector2 window) const;
  // Reference space to device pixels of the drawable area.
  Vector2 ReferenceToDrawable(Vector2 reference) const;
  // Makes Screen the picture's size.
  void ApplyToScreen() const;

  bool operator==(const ScreenFit&) const = default;
};

}  // namespace Platform
